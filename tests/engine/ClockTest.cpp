/*
 * Checks the clock's date text in both directions, the refusal of malformed dates, and a set clock
 * moved by frames and by hand.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"

using engine::Clock;

TEST(Clock, FormatsAndParsesTheGameDateText) {
    auto t = Clock::Parse("2026-02-28-23:59:30");
    ASSERT_TRUE(t);
    EXPECT_EQ(Clock::Format(*t), "2026-02-28-23:59:30");
    // 2026 is no leap year, so 31 seconds after 23:59:30 on February 28 falls in March.
    EXPECT_EQ(Clock::Format(*t + std::chrono::seconds(31)), "2026-03-01-00:00:01");
}

TEST(Clock, RejectsMalformedDates) {
    for (const char* text : {"", "2026-02-30-10:00:00", "2026-1-01-10:00:00", "2026-01-01 10:00:00",
                             "2026-01-01-24:00:00", "abcd-01-01-10:00:00", "2026-01-01-10:00:00x"})
        EXPECT_FALSE(Clock::Parse(text)) << text;
}

TEST(Clock, SetClockAdvancesWithFramesAndByHand) {
    Clock::Set(*Clock::Parse("2026-12-31-23:59:59"));
    Clock::AdvanceFrame(0.6);
    EXPECT_EQ(Clock::NowText(), "2026-12-31-23:59:59");
    // The fractions add up: 59.6 still shows 59, then 60.2 rolls over into the new year.
    Clock::AdvanceFrame(0.6);
    EXPECT_EQ(Clock::NowText(), "2027-01-01-00:00:00");
    Clock::Advance(std::chrono::hours(24));
    EXPECT_EQ(Clock::NowText(), "2027-01-02-00:00:00");
    Clock::FollowSystem();
    EXPECT_FALSE(Clock::IsSet());
}
