/*
 * Turns amounts into text by rounding once to two decimals and then shaping the resulting digits.
 * The plain and the grouped shape both start from the string that Cents returns, and FormatOf
 * copies a pattern through while putting those shapes in place of its placeholders. No state is
 * kept between calls, so they can come in any order.
 */
#include "ui/MoneyFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace MoneyFormat {
namespace {

std::string ToChars(double amount, std::chars_format format, int precision) {
    // The largest double has 309 digits before the point, so with the point and two decimals it
    // takes 312 characters and fits.
    std::array<char, 400> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount, format, precision);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer.data(), result.ptr);
}

double Finite(double amount) { return std::isfinite(amount) ? amount : 0.0; }

// The amount rounded to cents from its exact binary value, so that every pattern of one
// amount agrees: 0.005f (just under half a cent) is "0" here and "0.00" in {0:N2}.
std::string Cents(double amount, bool& negative) {
    amount = Finite(amount);
    std::string digits = ToChars(std::abs(amount), std::chars_format::fixed, 2);
    // The sign is judged after rounding: -0.004 becomes "0.00" and loses its minus, so "-0" is
    // never shown.
    negative = amount < 0 && digits != "0.00";
    return digits;
}

std::string PlainOf(double amount) {
    bool negative = false;
    std::string digits = Cents(amount, negative);
    while (digits.back() == '0') digits.pop_back();
    // The point stops the loop above, which keeps the zeros of the whole part: "100.00" shrinks to
    // "100." and then to "100".
    if (digits.back() == '.') digits.pop_back();
    return (negative ? "-" : "") + digits;
}

std::string FormatOf(std::string_view pattern, double amount) {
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
    bool negative = false;
    const std::string digits = Cents(amount, negative);
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in "1234" that
        // is at i = 1, giving "1,234".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + digits.substr(point);
}

std::string Format(std::string_view pattern, double amount) { return FormatOf(pattern, amount); }

std::string Format(std::string_view pattern, float amount) { return FormatOf(pattern, static_cast<double>(amount)); }

}  // namespace MoneyFormat
