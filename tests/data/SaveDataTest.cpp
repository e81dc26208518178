/*
 * Tests the way from the data folder into DataManager and back through SaveData's loads and saves.
 * LoadAtCreation and LoadAtStart fill the shared DataManager from files or defaults, and the Save
 * calls pass its content to FileSaver, which must be flushed before a test looks at the disk.
 * Damaged files, unsafe values and ill-formed texts are written beforehand to see what is loaded,
 * logged and left in the folder. The last tests cover the life-cycle hooks and the note text they
 * send.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "SaveSamples.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"

namespace {

// Reaches the life-cycle hooks that the scene would call.
struct TestSaveData : SaveData {
    using SaveData::OnApplicationFocus;
    using SaveData::OnApplicationPause;
    using SaveData::OnApplicationQuit;
    using SaveData::OnDestroy;
};

// The clock is fixed because the names of files kept aside carry its time: 12:30:45 becomes the
// ending 2026-12-29-123045.
class SaveDataTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        engine::Clock::Set(*engine::Clock::Parse("2026-12-29-12:30:45"));
    }
};

TEST_F(SaveDataTest, FirstLaunchHasTheNewPlayerAndDefaultLists) {
    SaveData::LoadAtCreation();
    SaveData::LoadAtStart();
    auto& data = DataManager::Instance();
    const PlayerData& p = data.playerData;
    EXPECT_EQ(p, PlayerData{});
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.promptNum + p.returnNum + p.refreshNum, 9);
    EXPECT_EQ(p.truntableTimes, 1);
    EXPECT_TRUE(p.isOnSound && p.isOnMusic && p.isOrganic);
    EXPECT_EQ(data.allTaskInfo.size(), 8u);
    EXPECT_EQ(data.allOnlineRewardInfo.size(), 4u);
    EXPECT_EQ(data.allSkinInfo.size(), 7u);
    EXPECT_EQ(data.allPropItem.size(), 3u);
    EXPECT_TRUE(data.allWithdrawalRecordInfo.empty());
    // A write still waiting would be missed by the next check, so the queue is emptied first.
    FileSaver::Instance().Flush();
    EXPECT_TRUE(FilesStartingWith("").empty()) << "defaults are not written until the next save";
    // A missing file is the normal state of a first launch and must not be logged as an error.
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "SaveData"), 0);
}

TEST_F(SaveDataTest, SavedFilesAreLoadedBack) {
    auto& data = DataManager::Instance();
    data.playerData = SamplePlayer();
    data.allTaskInfo = SampleTasks();
    data.allOnlineRewardInfo = SampleOnlineRewards();
    data.allWithdrawalRecordInfo = SampleWithdrawals(20);
    data.allSkinInfo = SampleSkins();
    SaveData::SavePlayerData();
    SaveData::SaveTaskData();
    SaveData::SaveOnlineRewardData();
    SaveData::SaveWithdrawalRecordData();
    SaveData::SaveSkinData();
    FileSaver::Instance().Flush();
    // One line for each of the five saves; the next check looks for the player's own.
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "write data：path："), 5);
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "PlayerData.txt , data: PlayerData"), 1);

    // Assigning a new DataManager empties the shared one in place, so `data` still refers to it,
    // and whatever it holds after the loads came from the files.
    DataManager::Instance() = DataManager();
    SaveData::LoadAtCreation();
    SaveData::LoadAtStart();
    EXPECT_EQ(data.playerData, SamplePlayer());
    EXPECT_EQ(data.allTaskInfo, SampleTasks());
    EXPECT_EQ(data.allOnlineRewardInfo, SampleOnlineRewards());
    EXPECT_EQ(data.allWithdrawalRecordInfo, SampleWithdrawals(20));
    EXPECT_EQ(data.allSkinInfo, SampleSkins());
}

TEST_F(SaveDataTest, AnUnreadableFileIsKeptAsideAndTheDefaultsAreUsed) {
    std::string truncated = SaveFormat::Write(SamplePlayer());
    // Half a file starts like a valid one, so it fails by running out of data, while the task file
    // below is wrong from its first bytes.
    truncated.resize(truncated.size() / 2);
    WriteBytes(File("PlayerData.txt"), truncated);
    WriteBytes(File("TaskData.txt"), "not a save file at all");

    SaveData::LoadAtCreation();
    SaveData::LoadAtStart();
    auto& data = DataManager::Instance();
    EXPECT_EQ(data.playerData, PlayerData{});
    EXPECT_EQ(data.allTaskInfo.size(), 8u);

    EXPECT_EQ(ReadBytes(File("PlayerData.txt.corrupt-2026-12-29-123045")), truncated);
    EXPECT_FALSE(std::filesystem::exists(File("PlayerData.txt")));
    EXPECT_EQ(FilesStartingWith("TaskData.txt.corrupt-").size(), 1u);
    std::vector<std::string> errors;  // the level loading may log its own, about the bundle
    for (auto& text : LogTexts(engine::LogLevel::Error))
        if (text.starts_with("SaveData:")) errors.push_back(text);
    // The order is fixed by the calls: the player is read in LoadAtCreation, the tasks in
    // LoadAtStart.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("PlayerData.txt\": unexpected end of data"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("TaskData.txt"), std::string::npos) << errors[1];

    // The next save writes a fresh file and leaves the kept copy alone.
    SaveData::SavePlayerData();
    FileSaver::Instance().Flush();
    EXPECT_EQ(ReadBytes(File("PlayerData.txt.corrupt-2026-12-29-123045")), truncated);
    EXPECT_TRUE(SaveFormat::ReadPlayerData(ReadBytes(File("PlayerData.txt"))).value);

    // A second corrupt file in the same second gets its own name.
    WriteBytes(File("PlayerData.txt"), "garbage");
    // The clock has not moved, so the plain time-stamped name is already taken by the first copy.
    SaveData::LoadPlayerData();
    EXPECT_EQ(FilesStartingWith("PlayerData.txt.corrupt-").size(), 2u);
}

TEST_F(SaveDataTest, UnsafeValuesAreClampedWithOneLogLine) {
    PlayerData player = SamplePlayer();
    // Both values are unsafe, yet the warning must come once for the file and not once per value;
    // coin is the first it names.
    player.coin = std::nanf("");
    player.refreshNum = -2;
    WriteBytes(File("PlayerData.txt"), SaveFormat::Write(player));
    PlayerData loaded = SaveData::LoadPlayerData();
    EXPECT_EQ(loaded.coin, 0);
    EXPECT_EQ(loaded.refreshNum, 0);
    EXPECT_EQ(loaded.level, player.level);
    EXPECT_EQ(CountLogs(engine::LogLevel::Warning, "clamped unsafe values: coin"), 1);
    // Clamping repairs the values in memory, so the file is still good enough to stay and is not
    // moved aside.
    EXPECT_TRUE(std::filesystem::exists(File("PlayerData.txt")));
}

TEST_F(SaveDataTest, AnIllFormedTextIsReadAsReplacementCharactersWithOneWarning) {
    PlayerData player = SamplePlayer();
    // The byte ff occurs nowhere in UTF-8. The load must give U+FFFD in its place, which is ef bf
    // bd.
    player.lastSignDate = "2026-12-29\xff";
    WriteBytes(File("PlayerData.txt"), SaveFormat::Write(player));
    EXPECT_EQ(SaveData::LoadPlayerData().lastSignDate, "2026-12-29\xef\xbf\xbd");
    auto warnings = LogTexts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("PlayerData.txt\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("lastSignDate of PlayerData"), std::string::npos) << warnings[0];
}

TEST_F(SaveDataTest, AnEmptyListFileMeansTheDefaultList) {
    // The file is valid and holds a list of no items, so this is not the path for damaged files:
    // the seven defaults replace the empty list.
    WriteBytes(File("SkinData.txt"), SaveFormat::Write(std::vector<SkinInfo>{}));
    SaveData::LoadAtStart();
    EXPECT_EQ(DataManager::Instance().allSkinInfo.size(), 7u);
    EXPECT_EQ(DataManager::Instance().allSkinInfo[0].state, 4);
}

TEST_F(SaveDataTest, LosingFocusWritesThePlayerFileThenSendsTheSnapshot) {
    std::vector<std::pair<std::string, PlayerData>> sent;
    // The sender looks at the disk at the moment it is called. The flush completes writes already
    // asked for, so finding the new level there shows that the save came before the send.
    SaveData::SetNoteDataSender([&](const NoteData& note) {
        FileSaver::Instance().Flush();
        auto onDisk = SaveFormat::ReadPlayerData(ReadBytes(File("PlayerData.txt")));
        // An unreadable or missing file becomes a new player of level 1, which fails the check for
        // level 2 below.
        sent.emplace_back(note.ToString(), onDisk.value.value_or(PlayerData{}));
    });
    auto& player = DataManager::Instance().playerData;
    player.level = 2;  // a level just won
    player.passLv = 1;
    player.refreshAdViews = 4;
    TestSaveData component;
    // Gaining focus must send nothing; only losing it does.
    component.OnApplicationFocus(true);
    EXPECT_TRUE(sent.empty());
    component.OnApplicationFocus(false);
    ASSERT_EQ(sent.size(), 1u);
    // `lv` comes from passLv, which is 1 here, and not from level, which is 2. The four refresh
    // views come out as `fad`.
    EXPECT_EQ(sent[0].first, "lv=1&cad=0&pad=0&scad=0&spad=0&tad=0&wad=0&fad=4&pcdAd=0");
    EXPECT_EQ(sent[0].second.level, 2);
    EXPECT_EQ(DataManager::Instance().noteData.fiveCardAdViews, 4);

    // These three calls add three sends to the one from losing focus.
    component.OnApplicationPause(true);
    component.OnApplicationPause(false);
    component.OnApplicationQuit();
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "OnApplicationQuit"), 1);
}

// The keys do not resemble the member names, so the members get different numbers and a swapped
// pair would show: pad is paypalCardAdViews, tad turntableAdViews, wad promptAdViews and pcdAd
// passRewardDoubleAdViews. A new player has `lv=0` although its level is 1.
TEST(NoteDataTest, TextFormOfANewPlayer) {
    EXPECT_EQ(NoteData::From(PlayerData{}).ToString(), "lv=0&cad=0&pad=0&scad=0&spad=0&tad=0&wad=0&fad=0&pcdAd=0");
    PlayerData p;
    p.passLv = 4;
    p.paypalCardAdViews = 1;
    p.turntableAdViews = 2;
    p.promptAdViews = 5;
    p.passRewardDoubleAdViews = 3;
    EXPECT_EQ(NoteData::From(p).ToString(), "lv=4&cad=0&pad=1&scad=0&spad=0&tad=2&wad=5&fad=0&pcdAd=3");
}

}  // namespace
