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

// What the screens once showed after sums of cents: every pattern rounds to cents, and the
// pill ({0:N2}) and the balance ({0}) of one amount agree.
TEST(MoneyFormat, AmountsShowRoundedToCentsInEachPattern) {
    EXPECT_EQ(MoneyFormat::Format("${0}", 200.01f - 200.0f), "$0.01");  // 0.009994507...
    EXPECT_EQ(MoneyFormat::Format("{0}$", 0.1 + 0.2), "0.3$");          // 0.30000000000000004
    EXPECT_EQ(MoneyFormat::Format("${0}", 0.005f), "$0");               // just under half a cent
    EXPECT_EQ(MoneyFormat::Format("${0:N2}", 0.005f), "$0.00");
    EXPECT_EQ(MoneyFormat::Format("${0}", 12.504), "$12.5");
    EXPECT_EQ(MoneyFormat::Format("${0}", 12.499), "$12.5");
    EXPECT_EQ(MoneyFormat::Format("${0}", 4.396), "$4.4");
    EXPECT_EQ(MoneyFormat::Format("{0}$", 199.999), "200$");
    EXPECT_EQ(MoneyFormat::Format("${0}", -0.004), "$0");
    EXPECT_EQ(MoneyFormat::Format("${0}", -2.5), "$-2.5");
    EXPECT_EQ(MoneyFormat::Format("${0:N2}", 999999.996), "$1,000,000.00");
}

}  // namespace
