// Amounts in the screens' own patterns, the same whatever the process locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "ui/MoneyFormat.h"

namespace {

TEST(MoneyFormat, PatternsShowAmountsWithAPointAndNoExponentInAnyLocale) {
    struct Case {
        const char* pattern;
        double amount;
        const char* shown;
    };
    const Case cases[] = {
        {"${0}", 0.5, "$0.5"},         {"{0}$", 200, "200$"},           {"USD ${0}", 9.99, "USD $9.99"},
        {"${0}", 1234.5, "$1234.5"},   {"{0}", 1e6, "1000000"},         {"{0:N2}", 1234.5, "1,234.50"},
        {"{0:N2}", 1e6, "1,000,000.00"}, {"{0:N2}", 0.5, "0.50"},       {"{0:N2}", -0.001, "0.00"},
        {"{0}", -0.0, "0"},            {"no amount", 3, "no amount"},
    };
    // A locale with a decimal comma, where one is installed, must not change the texts.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        for (const Case& c : cases) EXPECT_EQ(MoneyFormat::Format(c.pattern, c.amount), c.shown) << c.pattern << " " << c.amount;
    }
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(MoneyFormat, ABalanceHeldAsAFloatShowsAsTheShortTextOfThatFloat) {
    EXPECT_EQ(MoneyFormat::Format("${0}", 149.99f), "$149.99");
    EXPECT_EQ(MoneyFormat::Format("${0}", 0.5f), "$0.5");
    EXPECT_EQ(MoneyFormat::Format("${0}", 1234.5f), "$1234.5");
    EXPECT_EQ(MoneyFormat::Format("{0}", 1e6f), "1000000");
    EXPECT_EQ(MoneyFormat::Format("{0:N2}", 1234.5f), "1,234.50");
}

}  // namespace
