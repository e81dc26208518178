/*
 * Number conversions meet in web_compat: the from_chars overloads go through strtod and the
 * to_chars overloads through snprintf, and the overloads themselves settle little more than type,
 * notation and precision. Results keep the charconv contract: a pointer past the text read or
 * written plus an errc, with the value left untouched when reading fails. bit_cast and
 * ranges::find stand apart from these. Without __EMSCRIPTEN__ the header defines nothing.
 */
#pragma once
// Included first in every source of the browser build: the few C++20 library pieces the
// browser's compiler (clang 14's libc++) lacks, with the standard names and meanings, so that
// the sources stay the same as on desktop. The floating-point conversions work in the
// "C" locale, which is the only one in the browser.

#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
// Equal sizes and trivially copyable types are what make the byte copy valid. To must also be
// default constructible, since it is declared before it is filled.
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    memcpy(&to, &from, sizeof(To));
    return to;
}
#endif

namespace web_compat {

template <class F>
from_chars_result FloatFromChars(const char* first, const char* last, F& value, chars_format format) {
    // from_chars takes no leading blank nor '+', and no hexadecimal without chars_format::hex.
    if (first == last || *first == '+' || isspace(static_cast<unsigned char>(*first))) return {first, errc::invalid_argument};
    string text(first, last);
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    // strtod would read a hexadecimal number here. Cutting the copy after the zero makes "0x1F"
    // yield 0 with the result pointing at the x; the new length counts a leading minus, so "-0x1F"
    // becomes "-0".
    if (format != chars_format::hex && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        text.resize(static_cast<size_t>(digits - text.c_str()) + 1);  // "0" is all that reads
    }
    // strtod sets errno on a range error but does not reset it on success, so an older ERANGE
    // would count against this call.
    errno = 0;
    char* end = nullptr;
    double parsed = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // 1e39 is a finite double and raises no ERANGE, yet no float holds it, hence the separate
    // limit for float.
    if (errno == ERANGE || (is_same_v<F, float> && isfinite(parsed) && fabs(parsed) > 3.4028234663852886e38))
        return {stop, errc::result_out_of_range};
    value = static_cast<F>(parsed);
    return {stop, errc{}};
}

template <class F>
to_chars_result FloatToChars(char* first, char* last, F value, const char* spec, int precision) {
    char buffer[400];
    int n = snprintf(buffer, sizeof buffer, spec, precision, static_cast<double>(value));
    // Text that exactly fills the range is accepted, because the terminating NUL is not copied.
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(n));
    return {first + n, errc{}};
}

// The shortest text that reads back as the same value, in the chosen notation.
template <class F>
to_chars_result FloatToCharsShortest(char* first, char* last, F value, chars_format format) {
    const char* spec = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    if (format == chars_format::fixed) {
        for (int p = 0; p <= 330; ++p) {
            char buffer[400];
            snprintf(buffer, sizeof buffer, spec, p, static_cast<double>(value));
            if (static_cast<F>(strtod(buffer, nullptr)) == value) return FloatToChars(first, last, value, spec, p);
        }
    }
    // %e counts digits after the point and so starts at 0; %g counts significant digits and starts
    // at 1. Seventeen significant digits identify any double, so in these two notations only a
    // NaN, which never compares equal, gets past the loop.
    for (int p = format == chars_format::scientific ? 0 : 1; p <= 17; ++p) {
        char buffer[64];
        snprintf(buffer, sizeof buffer, spec, p, static_cast<double>(value));
        if (static_cast<F>(strtod(buffer, nullptr)) == value) return FloatToChars(first, last, value, spec, p);
    }
    return FloatToChars(first, last, value, spec, 17);
}

}  // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return web_compat::FloatFromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return web_compat::FloatFromChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_compat::FloatToCharsShortest(first, last, value, chars_format::general);
}
// Kept apart from double so that the search compares as float: 0.1f comes out as "0.1", where its
// exact double value would need 0.10000000149011612.
inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_compat::FloatToCharsShortest(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return web_compat::FloatToCharsShortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return web_compat::FloatToCharsShortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    const char* spec = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    return web_compat::FloatToChars(first, last, value, spec, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return to_chars(first, last, static_cast<double>(value), format, precision);
}

namespace ranges {
// Returns the end iterator when nothing matches; the range must outlive the result.
template <class Range, class T>
auto find(Range&& range, const T& value) {
    return std::find(std::begin(range), std::end(range), value);
}
}  // namespace ranges

}  // namespace std
#endif
