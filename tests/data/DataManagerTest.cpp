/*
 * Drives the DataManager singleton through tasks, online rewards, skins and props, and checks its
 * lists in memory and, for the first three, the files it saves. A test fills a list with a GetAll
 * call or assigns it directly, makes a change, then compares. Saves are written in the background,
 * so FileSaver must be flushed before a file is read back through SaveFormat.
 */
#include <gtest/gtest.h>

#include <map>

#include "DataTestSupport.h"
#include "data/PropId.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "engine/Random.h"

namespace {

class DataManagerTest : public DataFolderTest {
protected:
    // Bound while the fixture is constructed, before SetUp sets the data folder, so lists are
    // loaded only later, in the test bodies.
    DataManager& data = DataManager::Instance();

    std::vector<TaskInfo> TaskFile() {
        FileSaver::Instance().Flush();
        // An unreadable file gives an empty list, which makes the caller's comparison fail instead
        // of dereferencing nothing.
        return SaveFormat::ReadTaskData(ReadBytes(File("TaskData.txt"))).value.value_or(std::vector<TaskInfo>{});
    }
};

TEST_F(DataManagerTest, WinningALevelCountsTheLevelTasks) {
    data.GetAllTask();
    data.TaskProgressChange(2);
    EXPECT_EQ(data.allTaskInfo[4].state, 1);  // "complete 1 level"
    // One win adds 1 to tasks 4 to 7 alike. Task 4 needs just that one and moves to state 1; these
    // need more and stay at 0.
    for (int i = 5; i <= 7; ++i) {
        EXPECT_EQ(data.allTaskInfo[i].progress, 1);
        EXPECT_EQ(data.allTaskInfo[i].state, 0);
    }
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(data.allTaskInfo[i].progress, 0);
    EXPECT_EQ(TaskFile(), data.allTaskInfo);
}

TEST_F(DataManagerTest, TaskProgressStopsAtTheTargetAndClaimedTasksStayClaimed) {
    data.GetAllTask();
    // 10 is this task's target, so one more step would give 11 if progress were not capped.
    data.allTaskInfo[1].progress = 10;
    data.allTaskInfo[1].state = 1;
    data.allTaskInfo[0].state = 2;  // claimed before its count was reached
    data.TaskProgressChange(0);
    EXPECT_EQ(data.allTaskInfo[1].progress, 10);
    EXPECT_EQ(data.allTaskInfo[1].state, 1);
    // A claimed task still counts, from 0 to 1, but its state must not fall back from 2.
    EXPECT_EQ(data.allTaskInfo[0].progress, 1);
    EXPECT_EQ(data.allTaskInfo[0].state, 2);
}

TEST_F(DataManagerTest, AnUnknownTaskTypeChangesNothingButStillSaves) {
    data.GetAllTask();
    auto before = data.allTaskInfo;
    data.TaskProgressChange(5);
    EXPECT_EQ(data.allTaskInfo, before);
    EXPECT_EQ(TaskFile(), before);
}

TEST_F(DataManagerTest, OnlineRewardsAndTheSignIn) {
    // The sign-in check compares dates, so the clock is fixed: 08:00 on the 29th is the same day,
    // on the 28th the day before.
    engine::Clock::Set(*engine::Clock::Parse("2026-12-29-12:00:00"));
    data.GetAllOnlineReward();
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "GetAllOnlineReward"), 1);
    data.playerData.lastReciveSignDate = "2026-12-29-08:00:00";
    EXPECT_FALSE(data.GetOnlineRewardCanReceive());
    data.playerData.lastReciveSignDate = "2026-12-28-08:00:00";
    EXPECT_TRUE(data.GetOnlineRewardCanReceive());  // sign-in still to claim

    // With today's sign-in claimed, the answer rests on the rewards alone: state 2 throughout
    // gives false, and a single entry at state 1 turns it to true.
    data.playerData.lastReciveSignDate = "2026-12-29-08:00:00";
    for (auto& reward : data.allOnlineRewardInfo) reward.state = 2;
    EXPECT_FALSE(data.GetOnlineRewardCanReceive());
    data.OnlineProgressChange(2);
    EXPECT_EQ(data.allOnlineRewardInfo[2].state, 1);
    EXPECT_TRUE(data.GetOnlineRewardCanReceive());
    FileSaver::Instance().Flush();
    auto file = SaveFormat::ReadOnlineRewardData(ReadBytes(File("OnlineRewardData.txt")));
    ASSERT_TRUE(file.value);
    EXPECT_EQ(*file.value, data.allOnlineRewardInfo);
}

TEST_F(DataManagerTest, PuttingASkinInUseDropsTheOldOneToOwned) {
    data.GetAllSkinInfo();
    data.playerData.isTryOutSkin = true;
    data.CheckSkinByID(3);
    // State 4 is the skin in use and 3 an owned one. Skin 0 starts in use, so it drops to 3 as
    // skin 3 takes its place.
    EXPECT_EQ(data.allSkinInfo[0].state, 3);
    EXPECT_EQ(data.allSkinInfo[3].state, 4);
    EXPECT_EQ(data.playerData.skinID, 3);
    EXPECT_FALSE(data.playerData.isTryOutSkin);
    data.ChangeSkinState(5, 2);
    EXPECT_EQ(data.allSkinInfo[5].state, 2);
    FileSaver::Instance().Flush();
    auto file = SaveFormat::ReadSkinData(ReadBytes(File("SkinData.txt")));
    ASSERT_TRUE(file.value);
    EXPECT_EQ(*file.value, data.allSkinInfo);
}

TEST_F(DataManagerTest, TryOutSkinPrefersLockedThenBuyableThenNone) {
    // A fixed seed makes the draws repeatable.
    engine::Random::SeedShared(3);
    // The second number is the state. Only skins 2 and 3, with states 1 and 0, may be drawn, about
    // 200 times each in 400 draws.
    data.allSkinInfo = {{0, 4, 0, 0}, {1, 2, 1, 1}, {2, 1, 1, 1}, {3, 0, 1, 1}, {4, 3, 1, 1}};
    std::map<int, int> picks;
    for (int i = 0; i < 400; ++i) ++picks[data.GetTryoutSkinId()];
    // Checked before picks is indexed, because operator[] would insert a missing id and raise the
    // size.
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_GT(picks[2], 150);
    EXPECT_GT(picks[3], 150);

    // Nothing is left in state 0 or 1, so the skin in state 2 is the next choice.
    data.allSkinInfo = {{0, 4, 0, 0}, {1, 2, 1, 1}, {2, 3, 1, 1}};
    EXPECT_EQ(data.GetTryoutSkinId(), 1);
    data.allSkinInfo = {{0, 4, 0, 0}, {1, 3, 1, 1}};
    EXPECT_EQ(data.GetTryoutSkinId(), -1);
}

TEST_F(DataManagerTest, PropCatalogue) {
    data.GetAllChest();
    ASSERT_EQ(data.allPropItem.size(), 3u);
    EXPECT_EQ(data.GetPropById(2).propName, "Prompt");
    EXPECT_EQ(data.GetPropById(1).spendCoin, 250);
    // An unknown id yields a default PropInfo rather than an error.
    EXPECT_EQ(data.GetPropById(9), PropInfo{});
}

// Each prop's help says what that prop does: the hint and the undo once had each other's.
TEST_F(DataManagerTest, EachPropIsDescribedByWhatItDoes) {
    data.GetAllChest();
    const struct {
        int id;
        const char* description;
    } props[] = {{PropId::Refresh, "refresh the elements"},
                 {PropId::Prompt, "match one set of three"},
                 {PropId::Return, "recall the last one"}};
    for (const auto& prop : props) EXPECT_EQ(data.GetPropById(prop.id).propDescription, prop.description) << prop.id;
}

}  // namespace
