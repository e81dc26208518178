/*
 * Checks the text, date, list and shuffle helpers. The fixture gives each test its own engine, so
 * a clock set or a generator seeded in one test belongs to that engine. The address checks run two
 * implementations against one table and compare the first with a plain regex search written here.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <regex>

#include "data/CashOutData.h"
#include "data/Tool.h"
#include "data/Tools.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

namespace {

// Dereferences the parse result unchecked, so the text must be a valid date in the clock's format.
engine::LocalTime At(const char* text) { return *engine::Clock::Parse(text); }

class ToolsTest : public ::testing::Test {
protected:
    engine::Engine world_;  // the clock each test sets is this engine's
};

TEST_F(ToolsTest, IsTodayComparesTheCalendarDayOfTheClock) {
    // From noon, both ends of the same day lie within twelve hours, and so does 23:59:59 of the
    // day before. A comparison by elapsed hours would therefore fail the table.
    engine::Clock::Set(At("2026-12-29-12:00:00"));
    struct Case {
        const char* text;
        bool today;
    } cases[] = {
        {"", false},
        {"2026-12-28-23:59:59", false},
        {"2026-12-29-00:00:00", true},
        {"2026-12-29-23:59:59", true},
        {"2026-12-30-00:00:00", false},
        {"2025-12-29-12:00:00", false},
        {"2026-12-29 12:00:00", false},   // another format
        {"2026-12-29-12:00", false},      // cut short
        {"2026-02-30-12:00:00", false},   // no such day
        {"garbage", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::IsToday(c.text), c.today) << c.text;
}

// The same pattern run by a backtracking matcher, the way the pattern is meant.
bool CheckEmailByBacktracking(const std::string& text) {
    static const std::regex pattern(std::string(Tools::kEmailPattern));
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string::npos) return false;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        if (it->str() == text) return true;
    return false;
}

TEST_F(ToolsTest, CheckEmailGivesThePatternsResults) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"a@b.cd", true},
        {"first.last-name_1@mail.example.co.uk", true},
        {"x@sub-domain.example.com", true},
        {"a@b.c", false},              // one-character ending
        {"a@bcd", false},              // no dot after the at sign
        {" a@b.cd", false},            // leading blank
        {"a@b.cd ", false},            // trailing blank
        {"", false},
        {"   ", false},
        {"a@b.cd@e.fg", false},        // two addresses
        {"a@b.abcdef", false},         // the pattern's greedy ending stops at five
        {"a@b.abcdefg", true},         // five then two
        {"a@b.cd.", false},
        {"@b.cd", false},
        {"a@.cd", false},
        {"a+b@c.de", false},
        {"ü@b.cd", false},
        {"a@b.c-d", false},
        {"a..b@c.de", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tools::CheckEmail(c.text), c.valid) << c.text;
        // Compares with the search above rather than the table, so a wrong table entry can be told
        // from a wrong matcher.
        EXPECT_EQ(Tools::CheckEmail(c.text), CheckEmailByBacktracking(c.text)) << c.text;
        EXPECT_EQ(Tools::CheckEmailStdRegex(c.text), c.valid) << c.text;
    }
}

TEST_F(ToolsTest, CheckEmailRefusesTextsLongerThanAnAddress) {
    std::string local(240, 'a');
    std::string fits = local + "@bc.de.fg";  // 249 characters
    EXPECT_TRUE(Tools::CheckEmail(fits));
    // "@b.cde" has 6 characters, so 248 letters before it make 254. Adding an f gives 255 with an
    // ending of four letters, which is within the pattern's five, so only the length can refuse
    // it.
    std::string longest = std::string(254 - 6, 'a') + "@b.cde";
    ASSERT_EQ(longest.size(), 254u);
    EXPECT_TRUE(Tools::CheckEmail(longest));
    EXPECT_FALSE(Tools::CheckEmail(longest + "f"));
    EXPECT_TRUE(Tools::CheckEmailStdRegex(longest));
    EXPECT_FALSE(Tools::CheckEmailStdRegex(longest + "f"));
    // A pasted wall of text returns at once instead of driving the matcher deep.
    EXPECT_FALSE(Tools::CheckEmail(std::string(1'000'000, 'a') + "@"));
}

TEST_F(ToolsTest, GetPathPointFindsEveryMatchInOrder) {
    auto matches = Tools::GetPathPoint("a1 b22 c333", "[0-9]+");
    ASSERT_TRUE(matches);
    EXPECT_EQ(*matches, (std::vector<std::string>{"1", "22", "333"}));
    EXPECT_FALSE(Tools::GetPathPoint("abc", "[0-9]+"));
    // The pattern would match this text, so the result shows that a blank text is turned down
    // whatever the pattern is.
    EXPECT_FALSE(Tools::GetPathPoint(" \t ", "\\s+"));
    EXPECT_FALSE(Tools::GetPathPoint("", ".*"));
    EXPECT_FALSE(Tools::GetPathPoint("abc", "("));  // invalid pattern: nothing, one error line
}

TEST_F(ToolsTest, ListJsonWrapsTheListInTarget) {
    EXPECT_EQ(Tool::ListToJson(std::vector<CashOutData>{}), R"({"target":[]})");
    std::vector<CashOutData> list = {{"Brazil", "BR", 1.5, 300, 2, 3}};
    auto text = Tool::ListToJson(list);
    EXPECT_EQ(text, R"({"target":[{"country":"Brazil","abbr":"BR","amount":1.5,"gold":300,"days":2,"watch":3}]})");
    // An empty optional never equals a list, so this comparison also fails if parsing gives
    // nothing.
    EXPECT_EQ(Tool::ListFromJson<CashOutData>(text), list);
    EXPECT_FALSE(Tool::ListFromJson<CashOutData>("not json"));
    // One member of the wrong type refuses the whole list instead of leaving that member at its
    // default.
    EXPECT_FALSE(Tool::ListFromJson<CashOutData>(R"({"target":[{"gold":"many"}]})"));
}

TEST_F(ToolsTest, RandomSortListKeepsTheElementsAndTheInput) {
    // A fixed seed makes the shuffle repeatable, so the check below that the order changed cannot
    // fail by chance on some runs.
    engine::Random::SeedShared(7);
    std::vector<int> input(30);
    std::iota(input.begin(), input.end(), 1);
    auto copy = input;
    auto sorted = Tools::RandomSortList(input);
    EXPECT_EQ(input, copy);
    EXPECT_NE(sorted, input);
    // The input runs from 1 to 30 in order, so sorting the shuffled list must give it back
    // exactly. A lost or doubled element would show.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, input);
    EXPECT_TRUE(Tools::RandomSortList(std::vector<int>{}).empty());
}

TEST_F(ToolsTest, RandomSortListPlacesEachElementUniformly) {
    engine::Random::SeedShared(11);
    int firstAtFront = 0;
    constexpr int kRuns = 3000;
    for (int i = 0; i < kRuns; ++i) firstAtFront += Tools::RandomSortList(std::vector<int>{1, 2, 3})[0] == 1;
    // About 1000 of the 3000 runs should keep the 1 in front. The tolerance allows roughly 880 to
    // 1120, more than four standard deviations of about 26 each way.
    EXPECT_NEAR(firstAtFront / double(kRuns), 1.0 / 3, 0.04);
}

}  // namespace
