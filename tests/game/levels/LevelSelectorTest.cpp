/*
 * Follows LevelSelector as it picks the layout for a level, moves on after a win and draws replays
 * when the layouts run out. ChooseLevel and AdvanceAfterWin work on shared state: the dictionary
 * and LevelId in LevelManager, and level and realLv in the player data. Tests set that state, make
 * the call and look at what it became. Level 35 still plays the layout of its own number, while
 * from 36 on LevelId decides.
 */
#include <gtest/gtest.h>

#include <set>

#include "LevelTestSupport.h"
#include "engine/Random.h"
#include "game/LevelSelector.h"

namespace {

using levels_test::FillDictionary;

// Every file number n has a usable layout whose own id is n.
std::optional<std::string> AnyLayout(int n) { return levels_test::FlatLayout(9, 3, n).ToJson(); }

// The dictionary and the source of layout texts are set up separately, so a test can list a key
// whose file cannot be read.
class LevelChoice : public ::testing::Test {
protected:
    void SetUp() override {
        // Replays are drawn at random; the fixed seed gives a test the same draws on each run.
        engine::Random::SeedShared(5);
        FillDictionary(415);
        // The player's fields are not reset here, so a test whose result depends on `level` sets
        // it itself.
        levels.LevelId = 1;
    }

    LevelManager& levels = LevelManager::Instance();
    PlayerData& player = DataManager::Instance().playerData;
    LevelSelector selector{AnyLayout};
};

TEST_F(LevelChoice, FixedLevelsPlayTheirOwnLayoutThenLevelIdTakesOver) {
    levels.LevelId = 50;
    player.level = 35;
    auto layout = selector.ChooseLevel();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 35);
    player.level = 36;
    layout = selector.ChooseLevel();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 50);
    EXPECT_EQ(selector.FileNumberPlayed(), 50);
}

TEST_F(LevelChoice, WinningMovesLevelIdOnAndCountsTheWin) {
    player.level = 415;  // level 414 was just won
    levels.LevelId = 414;
    selector.AdvanceAfterWin();
    EXPECT_EQ(levels.LevelId, 415);
    EXPECT_EQ(player.realLv, 415);
    // The win is booked on 414, the value LevelId had before it moved on.
    EXPECT_EQ(levels.dicLevel[414].lvUsedTimes, 1);
}

TEST_F(LevelChoice, TheLayoutCounterStopsAtTheHighestLevelRatherThanWrap) {
    player.level = 1;
    levels.LevelId = PlayerData::kMaxLevel;
    selector.AdvanceAfterWin();
    // One more would pass the limit, so both LevelId and realLv stay on it.
    EXPECT_EQ(levels.LevelId, PlayerData::kMaxLevel);
    EXPECT_EQ(player.realLv, PlayerData::kMaxLevel);
}

TEST_F(LevelChoice, AfterTheLastLayoutTheNextLevelReplaysOneBeyondTheFirst36) {
    std::set<int> seen;
    for (int round = 0; round < 200; ++round) {
        // Refilled each round because the win raises the counter of 415; without this the second
        // round would find 2.
        FillDictionary(415);
        player.level = 416;  // level 415 was just won
        levels.LevelId = 415;
        selector.AdvanceAfterWin();
        EXPECT_EQ(levels.dicLevel[415].lvUsedTimes, 1);
        // Keys 1 to 414 have no wins yet. Leaving out the first 36 of them makes the range 37 to
        // 414, which is 378 keys.
        EXPECT_GE(levels.LevelId, 37);
        EXPECT_LE(levels.LevelId, 414) << "415 was won once and no longer qualifies";
        EXPECT_EQ(player.realLv, levels.LevelId);
        seen.insert(levels.LevelId);
    }
    // 200 even draws from 378 keys would give about 155 different ones, so 100 leaves room for
    // chance while still catching a draw stuck on a few keys.
    EXPECT_GT(seen.size(), 100u);
}

TEST_F(LevelChoice, ChoosingPastTheDictionaryPicksAReplay) {
    player.level = 500;
    // One past the last key, so there is no layout to play; the drawn key is stored in LevelId and
    // realLv as well.
    levels.LevelId = 416;
    auto layout = selector.ChooseLevel();
    ASSERT_TRUE(layout);
    EXPECT_GE(levels.LevelId, 37);
    EXPECT_EQ(layout->id, levels.LevelId);
    EXPECT_EQ(player.realLv, levels.LevelId);
}

TEST_F(LevelChoice, ReplayRaisesItsLimitWhenEveryLayoutHasBeenWon) {
    for (auto& [key, entry] : levels.dicLevel) entry.lvUsedTimes = (key <= 36 || key == 100) ? 1 : 2;
    EXPECT_EQ(selector.PickReplayLevel(), 100) << "37 keys won once; only index 36 lies past the first 36";
    EXPECT_EQ(selector.replayUseLimit, 1);
    // With 5 wins everywhere the limit has to climb from the 1 kept by the last call up to 5. Then
    // all 415 keys qualify and the first 36 are left out again.
    for (auto& [key, entry] : levels.dicLevel) entry.lvUsedTimes = 5;
    const int key = selector.PickReplayLevel();
    EXPECT_EQ(selector.replayUseLimit, 5);
    EXPECT_GE(key, 37);
}

TEST_F(LevelChoice, ReplayDrawsFromAllWhenAtMost36Qualify) {
    // With 20 keys, leaving out 36 would leave nothing to draw from, so the whole set is used. In
    // 400 even draws the chance of missing a given key is about one in a billion.
    FillDictionary(20);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(selector.PickReplayLevel());
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(*seen.begin(), 1);
}

TEST_F(LevelChoice, AGapPlaysTheNextUsableLayoutWrappingToTheFirst) {
    FillDictionary(415, {10, 300, 415});
    player.level = 10;
    auto layout = selector.ChooseLevel();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 11);
    EXPECT_EQ(levels.LevelId, 1) << "fixed levels leave LevelId alone";

    player.level = 100;
    levels.LevelId = 300;
    layout = selector.ChooseLevel();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 301);
    EXPECT_EQ(levels.LevelId, 301);
    EXPECT_EQ(player.realLv, 301);

    // Files 413 to 415 are listed but cannot be read: the search wraps to the first key.
    LevelSelector tail([](int n) { return n >= 413 ? std::optional<std::string>() : AnyLayout(n); });
    FillDictionary(415);
    // `level` is still 100, so LevelId sets where the search starts: 414 fails, 415 fails, then
    // key 1 is tried.
    levels.LevelId = 414;
    layout = tail.ChooseLevel();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 1);
    EXPECT_EQ(levels.LevelId, 1);
}

TEST_F(LevelChoice, AnUnreadableFileIsSkippedWithALogLine) {
    // The return type is spelled out because the branches return a string in some cases and an
    // optional in the other.
    LevelSelector broken([](int n) -> std::optional<std::string> {
        if (n == 5) return std::string("{not json");
        if (n == 6) return levels_test::FlatLayout(9, 4, 6).ToJson();  // too few positions for 4 faces
        return AnyLayout(n);
    });
    levels_test::LogRecorder log;
    player.level = 5;
    auto layout = broken.ChooseLevel();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 7);
    EXPECT_TRUE(log.Contains("layout 5 \"Assets/DataFile/LEVEL_5.txt\": not JSON"));
    EXPECT_TRUE(log.Contains("level 5 plays layout 7 in place of 5"));
    EXPECT_EQ(log.Texts().size(), 2u) << "the layouts tried on the way are not logged";
    // Now 6 is the layout asked for, so its fault is logged, although it was passed over without a
    // line on the way from 5 to 7.
    player.level = 6;
    ASSERT_TRUE(broken.ChooseLevel());
    EXPECT_TRUE(log.Contains("layout 6 \"Assets/DataFile/LEVEL_6.txt\": 9 positions with typeCount 4 cannot be dealt"));
}

TEST_F(LevelChoice, NothingUsableDealsNothingAndSaysSo) {
    LevelSelector empty([](int) { return std::optional<std::string>(); });
    levels_test::LogRecorder log;
    EXPECT_FALSE(empty.ChooseLevel());
    EXPECT_TRUE(log.Contains("no usable layout"));
    levels.dicLevel.clear();
    // With no keys to draw from, the pick falls back to 1.
    EXPECT_EQ(selector.PickReplayLevel(), 1);
}

TEST_F(LevelChoice, AnEmptyDictionaryLeavesTheStoredLayoutCounterAlone) {
    levels.dicLevel.clear();
    player.level = 300;
    player.realLv = levels.LevelId = 280;
    levels_test::LogRecorder log;
    EXPECT_FALSE(selector.ChooseLevel());
    selector.AdvanceAfterWin();
    EXPECT_EQ(levels.LevelId, 280);
    EXPECT_EQ(player.realLv, 280);
    // One line in all: choosing reports the empty dictionary, and advancing adds nothing.
    EXPECT_EQ(log.Texts().size(), 1u);
}

TEST_F(LevelChoice, AWinOnAMissingKeyDoesNotGrowTheDictionary) {
    FillDictionary(415, {200});
    player.level = 100;
    levels.LevelId = 200;
    selector.AdvanceAfterWin();
    // Counting the win through the map's operator[] would insert key 200 and make this 415.
    EXPECT_EQ(levels.dicLevel.size(), 414u);
    EXPECT_EQ(levels.LevelId, 201);
}

}  // namespace
