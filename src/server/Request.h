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
inline bool WithinWindow(std::int64_t time, std::int64_t offset, std::int64_t window, std::int64_t now) {
    auto skew = time - offset - now;
    return skew <= window && skew >= -window;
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
    // The first of the named fields longer than its limit, or empty when none is.
    std::string_view TooLong(std::initializer_list<std::pair<std::string_view, std::size_t>> limits) const {
        for (auto [name, limit] : limits)
            if (Text(name).size() > limit) return name;
        return {};
    }
};

}  // namespace server
