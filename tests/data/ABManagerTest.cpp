/*
 * Runs ABManager on real files in a scratch folder, so that lookup, caching, unloading and the
 * fallback to built-in resources are checked end to end. The fixture points the engine's assets
 * and data paths at that folder and puts two built-in resources in it. Tests build zip bundles
 * there, load them by name, then ask for assets by path and compare the bytes. Captured log lines
 * show whether a failed request was reported as an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../TempFolder.h"
#include "../engine/EngineFixture.h"
#include "engine/Application.h"
#include "data/ABManager.h"

namespace fs = std::filesystem;

namespace {

// A scratch install: <root>/assets (packaged, with Resources) and <root>/data.
class Bundles : public ::testing::Test {
protected:
    Bundles() {
        fs::create_directories(root / "assets/Resources/Image");
        fs::create_directories(root / "data");
        // The paths are global to the engine, so they must be read before the calls below replace
        // them; the destructor puts these values back.
        savedAssets = engine::Application::AssetsPath();
        savedData = engine::Application::PersistentDataPath();
        engine::Application::SetAssetsPath(root / "assets");
        engine::Application::SetPersistentDataPath(root / "data");
        Write(root / "assets/Resources/Image/icon.png", "builtin-png");
        Write(root / "assets/Resources/notes.txt", "builtin-notes");
    }
    ~Bundles() override {
        // This body runs before the members are destroyed, so the engine stops pointing at the
        // scratch folder before `temp` goes.
        engine::Application::SetAssetsPath(savedAssets);
        engine::Application::SetPersistentDataPath(savedData);
    }
    static void Write(const fs::path& file, const std::string& text) {
        // An ofstream does not create folders. The stream below is a temporary that closes at the
        // end of its statement, so the file is complete when the next step reads or zips it.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Zips the folder `tree` (its top-level entries) into `zip`, as the build does.
    static void Zip(const fs::path& tree, const fs::path& zip) {
        // The cd makes entry names start at "Assets/" rather than at the scratch path. The shell
        // splits the output of ls at spaces, so top-level names must have none.
        std::string cmd = "cd '" + tree.string() + "' && cmake -E tar cf '" + zip.string() + "' --format=zip " +
                          "$(ls -A) > /dev/null 2>&1";
        // A failed ASSERT returns from this helper only; the calling test goes on and fails at its
        // own checks.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void MakeLevelBundle(const fs::path& zip, const std::string& level7) {
        // The tree is named after the zip, so "leveldatafile" is built from
        // root/tree-leveldatafile.
        fs::path tree = root / ("tree-" + zip.filename().string());
        Write(tree / "Assets/DataFile/LEVEL_7.txt", level7);
        Write(tree / "Assets/Resources/Image/star.png", "bundle-png");
        Zip(tree, zip);
    }

    testsupport::LogCapture log;
    testsupport::TempFolder temp{"morvanta-ab"};
    // Members are initialised in the order of declaration, so `temp` has to stand before `root`.
    fs::path root = temp.Path(), savedAssets, savedData;
};

}  // namespace

TEST_F(Bundles, LevelTextIsFoundInTheLoadedBundleByItsLowerCasePath) {
    MakeLevelBundle(root / "assets/leveldatafile", R"({"id": 7})");
    EXPECT_EQ(ABManager::GetStreamingAssetsPath(), (root / "assets").string() + "/");
    auto bundle = ABManager::LoadAssetBundle("leveldatafile");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(ABManager::LoadAssetBundle("leveldatafile"), bundle);  // cached
    auto level = ABManager::LoadResource("Assets/DataFile/LEVEL_7.txt");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text, R"({"id": 7})");
    EXPECT_EQ(ABManager::BundleOf("assets/datafile/level_7.txt"), "leveldatafile");
    auto byBundle = ABManager::LoadResource("Assets/DataFile/LEVEL_7.txt", "leveldatafile");
    ASSERT_TRUE(byBundle);
    EXPECT_FALSE(ABManager::LoadResource("Assets/DataFile/LEVEL_7.txt", ""));
}

TEST_F(Bundles, PathsStartingWithAssetsNeverFallBackToBuiltIns) {
    EXPECT_FALSE(ABManager::LoadResource("Assets/DataFile/LEVEL_1.txt"));
    // The fixture does hold a built-in notes.txt, which the plain path "notes" finds in the next
    // test; only the Assets prefix rules it out here.
    EXPECT_FALSE(ABManager::LoadResourceBytes("Assets/notes", AssetKind::TextAsset));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // asked and not found: no built-in load tried
}

TEST_F(Bundles, SpriteLookUpAddsTheExtensionAndTriesTheAssetsPrefixes) {
    MakeLevelBundle(root / "assets/leveldatafile", "{}");
    // The returned handle is not needed: loading is what makes the bundle's paths known to the
    // look-ups below.
    ABManager::LoadAssetBundle("leveldatafile");
    // "Image/star" -> "image/star.png" -> "assets/image/star.png" -> "assets/resources/image/star.png"
    EXPECT_EQ(ABManager::LoadResourceBytes("Image/star", AssetKind::Sprite), "bundle-png");
    // not in a bundle: the unchanged path from the built-in resources
    EXPECT_EQ(ABManager::LoadResourceBytes("Image/icon", AssetKind::Sprite), "builtin-png");
    EXPECT_EQ(ABManager::LoadResource("notes")->text, "builtin-notes");
    // listed, but of another kind than requested
    EXPECT_FALSE(ABManager::LoadResourceBytes("Image/star.png", AssetKind::TextAsset));
}

TEST_F(Bundles, BundleInTheDataFolderTakesPrecedence) {
    MakeLevelBundle(root / "assets/leveldatafile", "packaged");
    // Both calls share one tree folder. The first archive is finished before LEVEL_7.txt is
    // overwritten, so the two bundles differ in their text and show which folder was read.
    MakeLevelBundle(root / "data/leveldatafile", "downloaded");
    ABManager::LoadAssetBundle("leveldatafile");
    EXPECT_EQ(ABManager::LoadResource("Assets/DataFile/LEVEL_7.txt")->text, "downloaded");
}

TEST_F(Bundles, UnloadForgetsItsPathsAndKeepsWhatWasTaken) {
    MakeLevelBundle(root / "assets/leveldatafile", "seven");
    ABManager::LoadAssetBundle("leveldatafile");
    // Held across the unload and read again below: its text must stay "seven" although the path
    // can no longer be found.
    auto taken = ABManager::LoadResource("Assets/DataFile/LEVEL_7.txt");
    ABManager::UnLoadResource("leveldatafile");
    ABManager::UnLoadResource("leveldatafile");  // twice: nothing
    EXPECT_FALSE(ABManager::IsLoaded("leveldatafile"));
    EXPECT_FALSE(ABManager::BundleOf("assets/datafile/level_7.txt"));
    EXPECT_FALSE(ABManager::LoadResource("Assets/DataFile/LEVEL_7.txt"));
    EXPECT_EQ(taken->text, "seven");
    EXPECT_TRUE(ABManager::LoadAssetBundle("leveldatafile"));  // and it loads again
}

TEST_F(Bundles, MissingOrCorruptBundleYieldsNothingAndIsRetriedLater) {
    EXPECT_FALSE(ABManager::LoadAssetBundle("leveldatafile"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "leveldatafile\": no such file"));
    Write(root / "assets/leveldatafile", "this is not a zip archive");
    EXPECT_FALSE(ABManager::LoadAssetBundle("leveldatafile"));
    // The count runs over the whole test: one error for the missing file and one for the corrupt
    // archive.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_FALSE(ABManager::IsLoaded("leveldatafile"));
    // Replaces the corrupt file. A load that failed must leave nothing cached, or this second try
    // would not reach the new archive.
    MakeLevelBundle(root / "assets/leveldatafile", "ok");
    EXPECT_TRUE(ABManager::LoadAssetBundle("leveldatafile"));
    EXPECT_FALSE(ABManager::LoadAssetBundle("../escape"));
}

TEST_F(Bundles, DefaultExtensions) {
    // These complete a path given without an extension: "Image/star" asked for as a Sprite is
    // sought as "image/star.png".
    EXPECT_EQ(ABManager::DefaultExtension(AssetKind::Template), ".prefab");
    EXPECT_EQ(ABManager::DefaultExtension(AssetKind::Sprite), ".png");
    EXPECT_EQ(ABManager::DefaultExtension(AssetKind::AudioClip), ".mp3");
    EXPECT_EQ(ABManager::DefaultExtension(AssetKind::AnimationClip), ".anim");
    EXPECT_EQ(ABManager::DefaultExtension(AssetKind::TextAsset), ".json");
    EXPECT_EQ(ABManager::DefaultExtension(AssetKind::Other), "");
}
