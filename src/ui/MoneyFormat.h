#pragma once
// Amounts of money as the screens show them, whatever the device's locale: "." as the
// decimal point, no exponent, rounded to cents (the stored amount is never changed). A
// pattern holds "{0}" (the cents without trailing zeros: 0.5, 12.5, 1000000) or "{0:N2}"
// (two decimals, thousands grouped with ","; 1,234.50); the rest of the pattern is kept
// ("USD ${0}", "{0}$"). Every money text of the game goes through here.

#include <string>
#include <string_view>

namespace MoneyFormat {

std::string Plain(double amount);     // {0}
std::string Grouped2(double amount);  // {0:N2}
std::string Format(std::string_view pattern, double amount);
// A single-precision amount (the balances), rounded from the float's own value.
std::string Format(std::string_view pattern, float amount);

}  // namespace MoneyFormat
