/*
 * Covers the dictionary of layouts that LevelManager builds from the bundle, and the win counters
 * stored apart from it. A test starts from 415 sound texts, may spoil a few, and calls
 * BuildLevels, which makes the entries anew with counters at 0. ApplyLevelUse or LoadLevelUseData
 * then puts counters back, so either has to come after the build. The manager is a single shared
 * instance, which is why each test builds before it looks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../TempFolder.h"
#include "LevelTestSupport.h"
#include "data/FileSaver.h"
#include "data/SaveData.h"
#include "engine/Application.h"

namespace {

using levels_test::FakeBundle;
using levels_test::FlatLayout;

// The bundle is new for each test but `levels` outlives them; BuildLevels, not SetUp, clears what
// an earlier test left in the dictionary.
class LevelDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        // Six positions are a multiple of 3 and enough for two faces three times over, so no file
        // is refused until a test changes it.
        for (int n = 1; n <= LevelManager::LevelFileCount; ++n) bundle.files[n] = FlatLayout(6, 2, n).ToJson();
    }

    FakeBundle bundle;
    LevelManager& levels = LevelManager::Instance();
};

TEST_F(LevelDictionary, BuildsOneEntryPerLayoutInKeyOrder) {
    levels.BuildLevels(bundle.Source());
    ASSERT_EQ(levels.dicLevel.size(), 415u);
    EXPECT_EQ(levels.dicLevel.begin()->first, 1);
    const auto& entry = levels.dicLevel.at(7);
    EXPECT_EQ(entry.id, 7);
    EXPECT_EQ(entry.lvUsedTimes, 0);
    EXPECT_EQ(entry.cardDataList.size(), 6u);
}

TEST_F(LevelDictionary, BadFilesAreLeftOutAndLowerTheCount) {
    bundle.files[31] = FlatLayout(31, 3, 31).ToJson();  // silently: not a multiple of 3
    bundle.files[40] = "not json";
    bundle.files[41] = R"({"id":41,"lstCD":[{"id":1,"ids":[9]}]})";
    // 99 is a multiple of 3 and more than the 93 tiles that 31 faces need, so only the limit of 30
    // faces can refuse this file.
    bundle.files[42] = FlatLayout(99, 31, 42).ToJson();
    bundle.files.erase(43);
    // Has to exist before the build, as it records only what is logged while it lives.
    levels_test::LogRecorder log;
    levels.BuildLevels(bundle.Source());
    EXPECT_EQ(levels.dicLevel.size(), 410u);
    for (int key : {31, 40, 41, 42, 43}) EXPECT_FALSE(levels.dicLevel.contains(key)) << key;
    // Five files are dropped but only four lines appear, because number 31 goes without one.
    ASSERT_EQ(log.Texts().size(), 4u);
    EXPECT_TRUE(log.Contains("layout 40 \"Assets/DataFile/LEVEL_40.txt\": not JSON"));
    EXPECT_TRUE(log.Contains("layout 41 \"Assets/DataFile/LEVEL_41.txt\": lstCD[0].ids names unknown position 9"));
    EXPECT_TRUE(log.Contains("layout 42 \"Assets/DataFile/LEVEL_42.txt\": typeCount 31 outside 1 to 30"));
    EXPECT_TRUE(log.Contains("layout 43 \"Assets/DataFile/LEVEL_43.txt\": missing from the level bundle"));
}

TEST_F(LevelDictionary, LevelUseFileKeepsKeyIdAndCounterOnly) {
    levels.BuildLevels(bundle.Source());
    levels.dicLevel[3].lvUsedTimes = 2;
    const std::string json = levels.LevelUseJson();
    // Keys must come in number order; sorted as strings, "10" would follow "1".
    EXPECT_TRUE(json.starts_with(R"({"1":{"id":1,"lvUsedTimes":0},"2":{"id":2,"lvUsedTimes":0},)")) << json.substr(0, 80);
    EXPECT_EQ(json.find("cardDataList"), std::string::npos);
    // The rebuild sets the counter of key 3 back to 0, so the 2 found below can only come from the
    // text.
    levels.BuildLevels(bundle.Source());
    ASSERT_TRUE(levels.ApplyLevelUse(json));
    EXPECT_EQ(levels.dicLevel[3].lvUsedTimes, 2);
}

TEST_F(LevelDictionary, LevelUseFileFormsAndFaults) {
    // `counterOf5` is what key 5 holds afterwards; a refused text leaves it at the 0 from the
    // build. Accepted counters are held between 0 and 1000000, so -4 gives 0 and 4000000000 gives
    // the upper end.
    struct Case {
        std::string text;
        bool readable;
        int counterOf5;
    } cases[] = {
        {"{}", true, 0},
        {R"({"5":{"id":5,"lvUsedTimes":3,"cardDataList":[{"id":1,"vc":{"x":0,"y":0,"z":0},"layer":0,"ids":[]}]}})", true, 3},
        {R"({"5":{"lvUsedTimes":-4},"999":{"lvUsedTimes":7}})", true, 0},  // clamped; unknown key ignored
        {R"({"5":{"lvUsedTimes":4000000000}})", true, 1000000},
        {R"({"5":{"id":5}})", true, 0},
        {"", false, 0},
        {"[]", false, 0},
        {R"({"five":{"lvUsedTimes":1}})", false, 0},
        {R"({"5":3})", false, 0},
        {R"({"5":{"lvUsedTimes":"3"}})", false, 0},
    };
    for (const auto& c : cases) {
        levels.BuildLevels(bundle.Source());
        std::string error;
        EXPECT_EQ(levels.ApplyLevelUse(c.text, &error), c.readable) << c.text << ": " << error;
        EXPECT_EQ(levels.dicLevel[5].lvUsedTimes, c.counterOf5) << c.text;
        // Key 999 stands in one of the texts but has no layout, and must not gain an entry.
        EXPECT_EQ(levels.dicLevel.size(), 415u);
    }
}

TEST_F(LevelDictionary, SavedCountersSurviveARestartAndACorruptFileIsKeptAside) {
    const testsupport::TempFolder folder("morvanta-levels");
    engine::Application::SetPersistentDataPath(folder / "data");
    levels.BuildLevels(bundle.Source());
    levels.dicLevel[9].lvUsedTimes = 4;
    levels.SaveLevelUseData();
    // The load below reads the file, so the save must be finished first.
    FileSaver::Instance().Flush();

    levels.BuildLevels(bundle.Source());
    levels.LoadLevelUseData();
    EXPECT_EQ(levels.dicLevel[9].lvUsedTimes, 4);

    const auto file = SaveData::FilePath("/LevelUseData.txt");
    // The text stops after the key and cannot be parsed. The temporary stream closes at the end of
    // this statement, so the file is complete before it is loaded.
    std::ofstream(file) << "{\"9\":";
    levels_test::LogRecorder log;
    levels.BuildLevels(bundle.Source());
    levels.LoadLevelUseData();
    EXPECT_EQ(levels.dicLevel[9].lvUsedTimes, 0);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_TRUE(log.Contains("kept as \"LevelUseData.txt.corrupt-"));
    // The damaged file now has another name, so the next save cannot write over it.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
