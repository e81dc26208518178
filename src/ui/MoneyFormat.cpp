#include "ui/MoneyFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace MoneyFormat {
namespace {

template <class Number>
std::string ToChars(Number amount, std::chars_format format, int precision = -1) {
    std::array<char, 400> buffer{};
    auto result = precision < 0 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount, format)
                                : std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount, format, precision);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer.data(), result.ptr);
}

template <class Number>
Number Finite(Number amount) { return std::isfinite(amount) ? amount : Number(0); }

template <class Number>
std::string PlainOf(Number amount) {
    amount = Finite(amount);
    if (amount == 0) amount = 0;  // no "-0"
    return ToChars(amount, std::chars_format::fixed);
}

template <class Number>
std::string FormatOf(std::string_view pattern, Number amount) {
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern.substr(i, 3) == "{0}") {
            out += PlainOf(amount);
            i += 3;
        } else if (pattern.substr(i, 6) == "{0:N2}") {
            out += Grouped2(amount);
            i += 6;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace

std::string Plain(double amount) { return PlainOf(amount); }

std::string Grouped2(double amount) {
    amount = Finite(amount);
    std::string digits = ToChars(std::abs(amount), std::chars_format::fixed, 2);
    const bool negative = amount < 0 && digits != "0.00";
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + digits.substr(point);
}

std::string Format(std::string_view pattern, double amount) { return FormatOf(pattern, amount); }

std::string Format(std::string_view pattern, float amount) { return FormatOf(pattern, amount); }

}  // namespace MoneyFormat
