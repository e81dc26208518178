/*
 * Starts the Mono peer as a child process and turns records into the text it understands and back.
 * A caller asks Unavailable first, then gives Run a command line; ToText and FromText carry whole
 * lists of records, with Token and FromToken doing one value at a time. Both directions walk the
 * members through ForEachField, so names and types come from the same layouts in both. Failures
 * are reported to gtest as well as in the results, so these functions belong inside a running
 * test.
 */
#pragma once
// Drives Mono's BinaryFormatter (tests/data/mono/Peer.cs) as the peer of our save
// format. Values travel as text: "record" before each record, then "name token" lines.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "data/SaveLayouts.h"

namespace monopeer {

// Single quotes make the shell take spaces and special characters literally, so the text itself
// must hold no single quote.
inline std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Why the peer cannot run here, or empty when it can.
inline std::string Unavailable() {
#if defined(MORVANTA_MONO) && defined(MORVANTA_MONO_PEER)
    if (!std::filesystem::exists(MORVANTA_MONO_PEER)) return "the Mono peer was not built";
    // The path was fixed when the build was configured, so mono is started once to see that it
    // runs here. Its output is thrown away; only the exit status counts.
    if (std::system((Quote(MORVANTA_MONO) + " --version > /dev/null 2>&1").c_str()) != 0) return "mono does not run";
    return {};
#else
    return "mono or mcs was not found when the build was configured";
#endif
}

// Runs the peer with `arguments`; its standard output, or nothing when it failed.
inline std::optional<std::string> Run(const std::string& arguments) {
#if defined(MORVANTA_MONO) && defined(MORVANTA_MONO_PEER)
    // The arguments go in unquoted, so a caller quotes any path among them. Error output joins the
    // same pipe, which lets the failure message below show it; on success it is part of the result
    // too.
    std::string command = Quote(MORVANTA_MONO) + " " + Quote(MORVANTA_MONO_PEER) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    // pclose waits for the child and gives its exit status, so this decides success only after all
    // output has been read.
    if (::pclose(pipe) != 0) {
        ADD_FAILURE() << "mono peer " << arguments << " failed:\n" << output;
        return std::nullopt;
    }
    return output;
#else
    (void)arguments;
    return std::nullopt;
#endif
}

template <class T>
std::string Token(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        static const char* digits = "0123456789abcdef";
        std::string hex = "s:";
        // Bytes are taken as unsigned, since a negative char would index before the start of the
        // digits.
        for (unsigned char c : value) {
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        return hex;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "b:1" : "b:0";
    } else if constexpr (std::is_same_v<T, float>) {
        return "f:" + std::to_string(std::bit_cast<std::uint32_t>(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return "d:" + std::to_string(std::bit_cast<std::int64_t>(value));
    } else {
        return "i:" + std::to_string(value);
    }
}

// Reads a token by the type of `out`; the letter before the colon is not compared. False means the
// "x:" shape is missing, while text that is no number makes the std::sto... calls throw.
template <class T>
bool FromToken(const std::string& token, T& out) {
    if (token.size() < 2 || token[1] != ':') return false;
    std::string v = token.substr(2);
    if constexpr (std::is_same_v<T, std::string>) {
        out.clear();
        for (size_t i = 0; i + 1 < v.size(); i += 2) out += static_cast<char>(std::stoi(v.substr(i, 2), nullptr, 16));
    } else if constexpr (std::is_same_v<T, bool>) {
        out = v == "1";
    } else if constexpr (std::is_same_v<T, float>) {
        // The bits of a negative float exceed an int: -1.0f is 3212836864, hence the unsigned
        // conversion.
        out = std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(v)));
    } else if constexpr (std::is_same_v<T, double>) {
        out = std::bit_cast<double>(static_cast<std::int64_t>(std::stoll(v)));
    } else {
        out = std::stoi(v);
    }
    return true;
}

template <class R>
std::string ToText(const std::vector<R>& records) {
    std::string text;
    for (const R& record : records) {
        text += "record\n";
        ForEachField<R>([&](const auto& field) {
            text += std::string(field.name) + " " + Token(record.*(field.member)) + "\n";
        });
    }
    return text;
}

template <class R>
std::vector<R> FromText(const std::string& text) {
    std::vector<R> records;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "record") {
            records.emplace_back();
            continue;
        }
        auto space = line.find(' ');
        // A value line needs a record to go into, so one that comes before the first "record" is
        // reported and skipped.
        if (records.empty() || space == std::string::npos) {
            ADD_FAILURE() << "unexpected peer line: " << line;
            continue;
        }
        std::string name = line.substr(0, space), token = line.substr(space + 1);
        // Looks the member up by name, so the peer may send members in any order; one it leaves
        // out keeps the value of a new record.
        ForEachField<R>([&](const auto& field) {
            if (field.name == name) {
                EXPECT_TRUE(FromToken(token, records.back().*(field.member))) << line;
            }
        });
    }
    return records;
}

}  // namespace monopeer
