/*
 * Checks how the level dictionary is filled from the packed bundle and what happens when that
 * bundle is damaged or absent. LevelManager::LoadLevels fills dicLevel and applies the stored use
 * counters, and LevelSelector then picks the current layout. A bundle in the data folder is tried
 * before the packaged one, so the tests steer loading by redirecting the application's paths and
 * writing files there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "../../TempFolder.h"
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
        engine::Application::SetPersistentDataPath(folder);
    }
    // Runs before the fixture's members are destroyed, so pending saves are finished while the
    // temporary folder still exists.
    void TearDown() override {
        FileSaver::Instance().Flush();
    }
    // Must stay declared above folder, whose initializer uses it.
    testsupport::TempFolder temp{"morvanta-bundle"};
    std::filesystem::path folder = temp / "data";  // a folder below, so what lies beside it is the test's too
};

TEST_F(LevelBundle, StartUpBuildsTheDictionaryOfAllShippedLayoutsAndAppliesStoredCounters) {
    auto& levels = LevelManager::Instance();
    levels.LoadLevels();
    ASSERT_EQ(levels.dicLevel.size(), 415u) << "is " << engine::Application::StreamingAssetsPath()
                                            << "leveldatafile built?";
    EXPECT_TRUE(ABManager::IsLoaded("leveldatafile"));
    EXPECT_EQ(levels.dicLevel.at(1).cardDataList.size(), 9u);

    // The second LoadLevels must bring the 3 back from the saved file, so the save is flushed
    // first. Level 21 staying at 0 shows that a counter reaches its own level only.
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

// Binary mode and stream-buffer iterators keep each byte as it is, whitespace included. A file
// that cannot be opened gives an empty string, which the size check on the packaged bundle
// catches.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(LevelBundle, ADamagedBundleInTheDataFolderGivesWayToThePackagedOneWithOneLine) {
    const std::string packaged = Bytes(engine::Application::StreamingAssetsPath() + "leveldatafile");
    ASSERT_GT(packaged.size(), 1000u);
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(7);
    std::string noise(packaged.size(), '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // A readable archive whose one layout is not a layout.
    const auto tree = folder.string() + "-tree";
    std::filesystem::create_directories(tree + "/Assets/DataFile");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // archive is made. This one bad layout and the 414 absent ones add up to the 415 faults
    // expected below.
    std::ofstream(tree + "/Assets/DataFile/LEVEL_1.txt") << "not a layout";
    const std::string zip = tree + ".zip";
    // Changing into the tree first makes the entry names start at Assets instead of carrying the
    // temporary path. The step needs cmake on the search path.
    ASSERT_EQ(std::system(("cd '" + tree + "' && cmake -E tar cf '" + zip + "' --format=zip Assets").c_str()), 0);
    const std::string wrongZip = Bytes(zip);
    std::filesystem::remove_all(tree);
    std::filesystem::remove(zip);
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "cannot be read: the file is empty"},
        {"truncated", packaged.substr(0, packaged.size() / 2), "cannot be read: not a readable zip archive"},
        {"random", noise, "cannot be read: not a readable zip archive"},
        {"a zip without layouts", wrongZip, "has no usable layout (415 faults, the first: layout 1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the bundle loaded by the case before, so that LoadLevels has to open the file
        // written here.
        ABManager::UnloadAll();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "leveldatafile", std::ios::binary) << c.bytes;
        // A new recorder for each case, started just before loading, makes the count of one line
        // cover this load alone.
        levels_test::LogRecorder log;
        LevelManager::Instance().LoadLevels();
        EXPECT_EQ(LevelManager::Instance().dicLevel.size(), 415u);
        ASSERT_EQ(log.Texts().size(), 1u) << ::testing::PrintToString(log.Texts());
        EXPECT_TRUE(log.Contains(c.why)) << log.Texts().front();
        EXPECT_TRUE(log.Contains("; using the packaged one")) << log.Texts().front();
        EXPECT_FALSE(ABManager::IsFromDataFolder("leveldatafile"));
    }
}

}  // namespace

namespace {

TEST(LevelBundleMissing, OneLineAndAnEmptyDictionary) {
    // The assets path is shared by the whole process, so it is kept here and put back right after
    // the load, ahead of the checks.
    const auto assets = engine::Application::AssetsPath();
    const testsupport::TempFolder temp("morvanta-nobundle");
    const auto& empty = temp.Path();
    engine::Application::SetPersistentDataPath(empty / "data");
    engine::Application::SetAssetsPath(empty);
    levels_test::LogRecorder log;
    // The planted entry proves that a failed load empties the dictionary; without it, an untouched
    // empty one would pass too.
    LevelManager::Instance().dicLevel[1] = LevelUseData{};
    LevelManager::Instance().LoadLevels();
    engine::Application::SetAssetsPath(assets);
    EXPECT_TRUE(LevelManager::Instance().dicLevel.empty());
    EXPECT_TRUE(log.Contains("the level bundle \"leveldatafile\" cannot be loaded"));
    // The failure is reported for the bundle as a whole, not again for each layout in it.
    EXPECT_FALSE(log.Contains("LEVEL_1.txt"));
}

}  // namespace
