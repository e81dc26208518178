// The days already paid, counted or renewed: their file of the data folder, its bound and
// the dates of the player record that older installs bring.

#include <gtest/gtest.h>

#include <chrono>

#include "DataTestSupport.h"
#include "SaveSamples.h"
#include "data/PlayDays.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"

namespace {

using namespace std::chrono_literals;
using Kind = PlayDays::Kind;

// Parse is given a date with a time, so midnight is added: "2026-12-28" becomes
// "2026-12-28-00:00:00". The result is used unchecked, so the date must be a valid one.
std::chrono::local_days D(const char* date) {
    return engine::Clock::Day(*engine::Clock::Parse(std::string(date) + "-00:00:00"));
}

// Holds the clock at midday of 29 December 2026, which makes that day "today" in these tests.
class PlayDaysTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        engine::Clock::Set(*engine::Clock::Parse("2026-12-29-12:30:45"));
    }
    // The set clock outlives the test object, so it is handed back to the system, in the reverse
    // order of SetUp.
    void TearDown() override {
        engine::Clock::FollowSystem();
        DataFolderTest::TearDown();
    }
};

TEST_F(PlayDaysTest, EachKindKeepsItsOwnDaysThroughTheFile) {
    PlayDays days;
    EXPECT_TRUE(days.Mark(Kind::SignIn, D("2026-12-28")));
    // Mark answers whether the day was new, so a second call for the same kind and day gives
    // false.
    EXPECT_FALSE(days.Mark(Kind::SignIn, D("2026-12-28")));
    EXPECT_TRUE(days.Mark(Kind::Active, D("2026-12-29")));
    EXPECT_TRUE(days.Mark(Kind::TaskRenewal, D("2026-12-27")));
    EXPECT_FALSE(days.Seen(Kind::Active, D("2026-12-28")));
    days.Save();
    // Save goes through FileSaver, so the file is compared only after a flush.
    FileSaver::Instance().Flush();
    EXPECT_EQ(ReadBytes(File("GameDays.json")), days.ToJson());

    PlayDays read = PlayDays::Load();
    EXPECT_EQ(read.ToJson(), days.ToJson());
    EXPECT_TRUE(read.Seen(Kind::SignIn, D("2026-12-28")));
    EXPECT_TRUE(read.Seen(Kind::Active, D("2026-12-29")));
    EXPECT_TRUE(read.Seen(Kind::TaskRenewal, D("2026-12-27")));
    EXPECT_FALSE(read.Seen(Kind::SignIn, D("2026-12-29")));
    EXPECT_TRUE(FilesStartingWith("GameDays.json.").empty()) << "no temporary file left";
}

TEST_F(PlayDaysTest, AFullSetForgetsItsOldestDaysButNeverReopensThem) {
    PlayDays days;
    const auto first = D("2024-01-01");
    // Ten days more than are kept push out the ten oldest, first to first + 9. The last one marked
    // is first + kKept + 9.
    for (size_t i = 0; i < PlayDays::kKept + 10; ++i) days.Mark(Kind::Active, first + std::chrono::days(i));
    std::string error;
    auto read = PlayDays::FromJson(days.ToJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->Seen(Kind::Active, first)) << "older than all it keeps: seen";
    // first + 3 is among the days pushed out, yet it must not count as new again; first + kKept +
    // 20 lies after all marked days and does.
    EXPECT_FALSE(read->Mark(Kind::Active, first + std::chrono::days(3)));
    EXPECT_TRUE(read->Mark(Kind::Active, first + std::chrono::days(PlayDays::kKept + 20)));
    EXPECT_LT(days.ToJson().size(), 20 * 3 * PlayDays::kKept) << "bounded";
    EXPECT_FALSE(days.Seen(Kind::SignIn, first)) << "another kind is not full";
}

// The five texts are a list cut short, a root that is no object, a text where a list belongs, a
// month 13 and a number in place of a date text.
TEST_F(PlayDaysTest, ADamagedFileIsNamedKeptAsideAndGivesNoDaySeen) {
    for (const char* text : {"{\"signInPaid\": [\"2026-12-28\"", "[1, 2]", R"({"signInPaid": "2026-12-28"})",
                             R"({"activeCounted": ["2026-13-01"]})", R"({"tasksRenewed": [20261228]})"}) {
        SCOPED_TRACE(text);
        WriteBytes(File("GameDays.json"), text);
        // Lines of earlier rounds are still counted, so each round compares with the count it
        // started from.
        const int before = CountLogs(engine::LogLevel::Error, "PlayDays: cannot read");
        PlayDays days = PlayDays::Load();
        EXPECT_FALSE(days.Seen(Kind::SignIn, D("2026-12-28")));
        EXPECT_EQ(CountLogs(engine::LogLevel::Error, "PlayDays: cannot read"), before + 1);
        EXPECT_FALSE(std::filesystem::exists(File("GameDays.json")));
    }
    // The clock stands still through all rounds, so five files show that none replaced another.
    EXPECT_EQ(FilesStartingWith("GameDays.json.corrupt-").size(), 5u);
}

// Installs from before the file: the record's last claim and last active day count as seen,
// so the first start with it pays and renews nothing twice.
TEST_F(PlayDaysTest, TheRecordsDatesStandForDaysSeenWhenTheFileIsNew) {
    PlayerData player = SamplePlayer();
    // The two dates lie a day apart to show which one feeds which kind: this one gives the sign-in
    // day, lastSignDate the active day and the task renewal.
    player.lastReciveSignDate = "2026-12-29-08:00:00";
    player.lastSignDate = "2026-12-28-21:00:00";
    // Only the player record is stored. With no GameDays.json beside it, the load has to take the
    // days from the record.
    WriteBytes(File("PlayerData.txt"), SaveFormat::Write(player));
    SaveData::LoadAtCreation();
    const PlayDays& days = DataManager::Instance().playDays;
    EXPECT_TRUE(days.Seen(Kind::SignIn, D("2026-12-29")));
    EXPECT_TRUE(days.Seen(Kind::Active, D("2026-12-28")));
    EXPECT_TRUE(days.Seen(Kind::TaskRenewal, D("2026-12-28")));
    EXPECT_FALSE(days.Seen(Kind::TaskRenewal, D("2026-12-29")));
    // The claim was made on the day the clock shows, so today's reward is already taken.
    EXPECT_FALSE(DataManager::Instance().SignInClaimableToday());
}

}  // namespace
