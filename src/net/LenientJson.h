#pragma once
// A JSON reader that also takes single-quoted names and strings ({ 'errorcode': -1 }), as
// the SDK server's replies and the client's own failure object are written. Anything else
// must be strict JSON.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace net {

// The parsed value, or none when the text is not (lenient) JSON.
std::optional<nlohmann::json> ParseLenientJson(std::string_view text);
// The same, but only an object counts.
std::optional<nlohmann::json> ParseLenientObject(std::string_view text);

}  // namespace net
