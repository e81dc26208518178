#pragma once
// The SDK server protocol's signatures, shared by the game's client and the reference
// server. Both sides hold the same key; it never travels.
//
// A request's query: the fields sorted by name, each "&name=value" (form-encoded), then
// "&sign=" + MD5(the raw values in that order + key). A field may be left out of the
// query and still be signed (the server must then know its value some other way).
//
// A reply (and a cache file): payload + "|&&|" + MD5(payload + time + key), time being
// the request's "time" field in decimal, or 0 for cached replies.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "net/FormEncoding.h"

namespace net {

inline constexpr std::string_view SignedTextSeparator = "|&&|";

using SignedForm = std::map<std::string, std::string>;  // sorted by name, as the signature wants

std::string SignQuery(const SignedForm& form, std::string_view key, const std::set<std::string>& exclude = {});

// The server's check of a request's fields: every field except "sign" and those named in
// unsigned (the endpoint's own selector, "act"), sorted by name, must give "sign". A
// field that appears twice is refused: its order would be ambiguous.
bool VerifyFields(const FormFields& fields, std::string_view key, const std::set<std::string>& unsignedFields = {"act"});

std::string SignText(std::string_view payload, std::int64_t time, std::string_view key);
// The payload of a signed text, or none when it is not exactly one payload and one
// signature (empty pieces between separators are dropped) or the signature differs.
std::optional<std::string> OpenSignedText(std::string_view text, std::int64_t time, std::string_view key);

}  // namespace net
