#include <gtest/gtest.h>

#include <filesystem>

#include "LevelTestSupport.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "data/ABManager.h"
#include "game/LevelSelector.h"

namespace {

// The bundle the build packs beside the executables (build/bin/assets/leveldatafile).
class LevelBundle : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("morvanta-bundle-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::Application::SetPersistentDataPath(folder);
        ABManager::UnloadAll();
    }
    void TearDown() override {
        FileSaver::Instance().Flush();
        ABManager::UnloadAll();
        LevelManager::Instance().dicLevel.clear();
        DataManager::Instance().playerData = PlayerData{};
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(LevelBundle, StartUpBuildsTheDictionaryOfAllShippedLayoutsAndAppliesStoredCounters) {
    auto& levels = LevelManager::Instance();
    levels.LoadLevels();
    ASSERT_EQ(levels.dicLevel.size(), 415u) << "is " << engine::Application::StreamingAssetsPath()
                                            << "leveldatafile built?";
    EXPECT_TRUE(ABManager::IsLoaded("leveldatafile"));
    EXPECT_EQ(levels.dicLevel.at(1).cardDataList.size(), 9u);

    levels.dicLevel.at(20).lvUsedTimes = 3;
    levels.SaveLevelUseData();
    FileSaver::Instance().Flush();
    levels.LoadLevels();
    EXPECT_EQ(levels.dicLevel.at(20).lvUsedTimes, 3);
    EXPECT_EQ(levels.dicLevel.at(21).lvUsedTimes, 0);
}

TEST_F(LevelBundle, TheBoardReadsTheCurrentLayoutFromTheBundle) {
    LevelManager::Instance().LoadLevels();
    DataManager::Instance().playerData.level = 7;
    LevelSelector selector;
    auto layout = selector.ChooseLevel();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 7);
    EXPECT_EQ(layout->lstCD.size(), LevelManager::Instance().dicLevel.at(7).cardDataList.size());
}

}  // namespace

namespace {

TEST(LevelBundleMissing, OneLineAndAnEmptyDictionary) {
    const auto assets = engine::Application::AssetsPath();
    const auto empty = std::filesystem::temp_directory_path() / ("morvanta-nobundle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    engine::Application::SetPersistentDataPath(empty / "data");
    engine::Application::SetAssetsPath(empty);
    ABManager::UnloadAll();
    levels_test::LogRecorder log;
    LevelManager::Instance().dicLevel[1] = LevelUseData{};
    LevelManager::Instance().LoadLevels();
    engine::Application::SetAssetsPath(assets);
    EXPECT_TRUE(LevelManager::Instance().dicLevel.empty());
    EXPECT_TRUE(log.Contains("the level bundle \"leveldatafile\" cannot be loaded"));
    EXPECT_FALSE(log.Contains("LEVEL_1.txt"));
    std::filesystem::remove_all(empty);
}

}  // namespace
