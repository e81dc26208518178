#pragma once
// Form encoding (application/x-www-form-urlencoded) of query and body fields.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// Letters, digits and "-_.~" stay; a space becomes "+"; every other byte is %XX.
std::string UrlEncode(std::string_view text);
// "+" becomes a space and %XX its byte; a "%" not followed by two hex digits stays as it is.
std::string UrlDecode(std::string_view text);

using FormFields = std::vector<std::pair<std::string, std::string>>;
// "a=1&b=x+y" -> {a, 1}, {b, "x y"}; empty pieces are skipped, a piece without "=" has an empty value.
FormFields ParseForm(std::string_view text);
std::string EncodeForm(const FormFields& fields);

}  // namespace net
