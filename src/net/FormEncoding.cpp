/*
 * Turns name-value fields into form text and back. EncodeForm and ParseForm handle the "&" and "="
 * structure and leave the bytes of names and values to UrlEncode and UrlDecode. Encoding escapes
 * both separators, so splitting before decoding is unambiguous.
 */
#include "net/FormEncoding.h"

namespace net {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // A plain char may be negative for bytes above 0x7F, and the shift below would then give a
        // negative index. As unsigned, 0xC3 becomes "%C3".
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            // A real plus sign arrives as "%2B", since UrlEncode escapes it.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

FormFields ParseForm(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        // Splitting comes before decoding, so a "%26" inside a value becomes "&" without ending
        // the field. Order and repeated names are kept.
        auto end = text.find('&');
        auto piece = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (piece.empty()) continue;
        // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c".
        auto eq = piece.find('=');
        if (eq == std::string_view::npos)
            fields.emplace_back(UrlDecode(piece), std::string{});
        else
            fields.emplace_back(UrlDecode(piece.substr(0, eq)), UrlDecode(piece.substr(eq + 1)));
    }
    return fields;
}

std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += UrlEncode(name);
        out += '=';
        out += UrlEncode(value);
    }
    return out;
}

}  // namespace net
