#pragma once
// A request's fields as the endpoints read them, and the answer they give.

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace server {

struct Answer {
    Answer() = default;
    Answer(int status, std::string body, std::string what, std::string note = {})
        : status(status), body(std::move(body)), what(std::move(what)), note(std::move(note)) {}
    int status = 200;
    std::string body;
    std::string what;  // the operation, for the log
    std::string note;  // why a request was refused, for the log; never a field's value
};

inline std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Whether a request's "time" (the client's clock plus the protocol's offset) lies within
// the window around the server's clock.
// Any time the client sends is taken, so the difference is computed without overflow.
inline bool WithinWindow(std::int64_t time, std::int64_t offset, std::int64_t window, std::int64_t now) {
    std::int64_t skew = 0;
    if (__builtin_sub_overflow(time, offset, &skew) || __builtin_sub_overflow(skew, now, &skew)) return false;
    return window >= 0 && skew <= window && skew >= -window;
}

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF):
// replies are JSON, which holds nothing else.
inline bool ValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xe ? 3 : (byte >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t point = length == 1 ? byte : byte & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            point = point << 6 | (next & 0x3f);
        }
        constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

using Fields = std::map<std::string, std::string, std::less<>>;

// The request's fields; a field's value, or a fallback when absent.
struct Request {
    Fields fields;
    Fields body;  // the form body's fields
    std::string Text(std::string_view name) const {
        auto found = fields.find(name);
        return found == fields.end() ? std::string{} : found->second;
    }
    std::string BodyText(std::string_view name) const {
        auto found = body.find(name);
        return found == body.end() ? std::string{} : found->second;
    }
    std::optional<std::int64_t> Int(std::string_view name, std::optional<std::int64_t> fallback = std::nullopt) const {
        auto found = fields.find(name);
        if (found == fields.end() || found->second.empty()) return fallback;
        return ParseInt(found->second);
    }
    // The name of the first field, of the query or the body, that is not UTF-8; empty when all are.
    std::string NotUtf8() const {
        for (const auto* map : {&fields, &body})
            for (const auto& [name, value] : *map)
                if (!ValidUtf8(value) || !ValidUtf8(name)) return ValidUtf8(name) ? name : "?";
        return {};
    }
    // The bytes of every field, of the query and the body: what a client sends for storing.
    std::int64_t Bytes() const {
        std::size_t total = 0;
        for (const auto* map : {&fields, &body})
            for (const auto& [name, value] : *map) total += name.size() + value.size();
        return static_cast<std::int64_t>(total);
    }
    // The first of the named fields longer than its limit, or empty when none is.
    std::string_view TooLong(std::initializer_list<std::pair<std::string_view, std::size_t>> limits) const {
        for (auto [name, limit] : limits)
            if (Text(name).size() > limit) return name;
        return {};
    }
};

}  // namespace server
