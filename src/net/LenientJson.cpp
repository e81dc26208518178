/*
 * Reads JSON in two passes: ToStrictJson rewrites the quoting, then nlohmann::json parses the
 * result and judges everything else. Failures of either pass come back as an empty optional, not
 * as an exception.
 */
#include "net/LenientJson.h"

#include <string>

namespace net {
namespace {

// Rewrites single-quoted strings as double-quoted ones; false on an unterminated string.
bool ToStrictJson(std::string_view text, std::string& out) {
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // Double-quoted strings are copied whole, so an apostrophe inside one opens no string.
            // Escaped characters are skipped in pairs, so \" does not end it.
            std::size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j)
                if (text[j] == '\\') ++j;
            if (j >= text.size()) return false;
            out.append(text.substr(i, j - i + 1));
            i = j;
        } else if (c == '\'') {
            out += '"';
            std::size_t j = i + 1;
            for (; j < text.size() && text[j] != '\''; ++j) {
                if (text[j] == '\\' && j + 1 < text.size()) {
                    // JSON has no \' escape, so the backslash is dropped. Other escapes keep
                    // theirs, copied as a pair.
                    if (text[j + 1] == '\'') {
                        out += '\'';
                    } else {
                        out += '\\';
                        out += text[j + 1];
                    }
                    ++j;
                } else if (text[j] == '"') {
                    // A bare double quote would end the rewritten string early: 'say "hi"' becomes
                    // "say \"hi\"".
                    out += "\\\"";
                } else {
                    out += text[j];
                }
            }
            if (j >= text.size()) return false;
            out += '"';
            i = j;
        } else {
            out += c;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> ParseLenientJson(std::string_view text) {
    std::string strict;
    if (!ToStrictJson(text, strict)) return std::nullopt;
    // The false turns exceptions off; bad input gives a discarded value instead.
    auto value = nlohmann::json::parse(strict, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<nlohmann::json> ParseLenientObject(std::string_view text) {
    auto value = ParseLenientJson(text);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

}  // namespace net
