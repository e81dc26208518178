/*
 * Signs and checks both directions of the protocol with MD5 over the content followed by the key.
 * SignQuery and VerifyFields are a pair for requests, SignText and OpenSignedText for replies;
 * each pair must build the same source string, byte for byte.
 */
#include "net/Signing.h"

#include <algorithm>
#include <vector>

#include "net/Md5.h"

namespace net {

// The form {b: "x y", a: "1"} gives "&a=1&b=x+y&sign=" and the MD5 of "1x y" + key. Names are
// written as they are; only values are encoded.
std::string SignQuery(const SignedForm& form, std::string_view key, const std::set<std::string>& exclude) {
    std::string query, source;
    for (const auto& [name, value] : form) {
        if (!exclude.contains(name)) {
            query += '&';
            query += name;
            query += '=';
            query += UrlEncode(value);
        }
        source += value;
    }
    source += key;
    query += "&sign=";
    query += Md5Hex(source);
    return query;
}

// Expects decoded values, as ParseForm returns them, because the signature covers the raw ones.
bool VerifyFields(const FormFields& fields, std::string_view key, const std::set<std::string>& unsignedFields) {
    std::vector<const std::pair<std::string, std::string>*> signedFields;
    const std::string* sign = nullptr;
    for (const auto& field : fields) {
        if (field.first == "sign") {
            if (sign) return false;
            sign = &field.second;
        } else if (!unsignedFields.contains(field.first)) {
            signedFields.push_back(&field);
        }
    }
    if (!sign) return false;
    // The same order as the std::map in SignQuery; it also puts equal names side by side for the
    // duplicate check.
    std::sort(signedFields.begin(), signedFields.end(), [](auto* a, auto* b) { return a->first < b->first; });
    if (std::adjacent_find(signedFields.begin(), signedFields.end(),
                           [](auto* a, auto* b) { return a->first == b->first; }) != signedFields.end())
        return false;
    std::string source;
    for (const auto* field : signedFields) source += field->second;
    source += key;
    return Md5Hex(source) == *sign;
}

// The payload must be non-empty and free of the separator, or OpenSignedText will not give it
// back.
std::string SignText(std::string_view payload, std::int64_t time, std::string_view key) {
    std::string text(payload);
    std::string source(payload);
    source += std::to_string(time);
    source += key;
    text += SignedTextSeparator;
    text += Md5Hex(source);
    return text;
}

std::optional<std::string> OpenSignedText(std::string_view text, std::int64_t time, std::string_view key) {
    std::vector<std::string_view> pieces;
    while (true) {
        auto at = text.find(SignedTextSeparator);
        auto piece = text.substr(0, at);
        if (!piece.empty()) {
            // A third non-empty piece makes it unclear which one is the payload, so the text is
            // refused.
            if (pieces.size() == 2) return std::nullopt;
            pieces.push_back(piece);
        }
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + SignedTextSeparator.size());
    }
    if (pieces.size() != 2) return std::nullopt;
    std::string source(pieces[0]);
    source += std::to_string(time);
    source += key;
    if (Md5Hex(source) != pieces[1]) return std::nullopt;
    return std::string(pieces[0]);
}

}  // namespace net
