// The automation scripts of tests/scripts run against the real start scene, headless
// with the SDL presentation, as `morvanta --script` runs them: two starts of the game on
// one data folder, the second as a fresh process would see it; under each of the scripts'
// seeds.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "../ScriptSeeds.h"

#include "ScriptLaunch.h"
#include "data/DataManager.h"
#include "sdk/ScriptedSdk.h"
#include "sdk/VoreloApp.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts";

class HomeScript : public scripttest::ScriptSuite<std::optional<std::uint64_t>> {
protected:
    HomeScript() : ScriptSuite("home", std::make_shared<VoreloSDK::ScriptedSdk>()) {}
};

TEST_P(HomeScript, FirstStartTurnsMusicOffAndTheSecondKeepsItOffWithoutTheNotice) {
    const std::uint64_t seed = scripttest::PickSeed(GetParam());
    SCOPED_TRACE("seed " + std::to_string(seed));
    const fs::path& data = folder_.Data();
    scripttest::LaunchOptions options;
    options.frameLimit = 60 * 60;

    scripttest::LaunchResult first =
        scripttest::LaunchGameScript(data, kScripts / "home_first_start.txt", seed, options);
    EXPECT_EQ(first.failures, 0);
    EXPECT_TRUE(first.quit) << "the second back press within a second quits";
    EXPECT_FALSE(DataManager::Instance().playerData.isOnMusic);
    EXPECT_TRUE(fs::exists(data / "PlayerData.txt"));

    scripttest::LaunchResult second =
        scripttest::LaunchGameScript(data, kScripts / "home_second_start.txt", seed, options);
    EXPECT_EQ(second.failures, 0);
    EXPECT_TRUE(second.quit);
    EXPECT_FALSE(DataManager::Instance().playerData.isFirstLogin);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HomeScript, ::testing::ValuesIn(scripttest::kSeeds),
                         [](const auto& info) { return scripttest::SeedName(info.param); });

}  // namespace
