// The board's automation scripts (tests/scripts/board) against the real start scene,
// headless with the SDL presentation and the desktop SDK, as `morvanta --script` runs
// them, each on a fresh data folder and under each of the scripts' seeds; win_then_quit
// and resume_level share one, as two launches.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../LogCapture.h"
#include "../ScriptSeeds.h"
#include "ScriptLaunch.h"

#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "sdk/VoreloApp.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "board";

struct Launch {
    int failures = -1;
    bool quit = false;
};

// One launch: `script` is a file of tests/scripts/board or, with `text`, the script itself.
Launch RunScript(const fs::path& data, std::uint64_t seed, const std::string& script, const std::string& text = "") {
    const scripttest::LaunchOptions options{
        .sdk = scripttest::SdkSetup::DesktopLaunch, .frameLimit = 60 * 150, .mustFinish = false, .network = std::nullopt};
    const auto result =
        scripttest::LaunchGameScript(data, text.empty() ? kScripts / script : fs::path(script), seed, options, text);
    return {result.failures, result.quit};
}

using Seed = std::optional<std::uint64_t>;

class BoardScriptFixture {
protected:
    void Begin(Seed seed) {
        folder_.Begin("board");
        seed_ = scripttest::PickSeed(seed);
        errors_.emplace(testsupport::LogCaptureOptions{
            .console = std::nullopt, .least = engine::LogLevel::Error, .observer = {}});
    }
    void End() {
        errors_.reset();
        folder_.End();
    }
    bool LoggedError(const std::string& part) { return errors_->Contains(part); }
    scripttest::ScriptFolder folder_;
    const fs::path& data_ = folder_.Data();
    std::uint64_t seed_ = 0;
    std::optional<testsupport::LogCapture> errors_;
};

class BoardScript : public BoardScriptFixture, public ::testing::TestWithParam<std::tuple<const char*, Seed>> {
protected:
    void SetUp() override { Begin(std::get<1>(GetParam())); }
    void TearDown() override { End(); }
};

TEST_P(BoardScript, Passes) {
    const char* script = std::get<0>(GetParam());
    EXPECT_EQ(RunScript(data_, seed_, script).failures, 0) << script << " under seed " << seed_;
}

INSTANTIATE_TEST_SUITE_P(Scripts, BoardScript,
                         ::testing::Combine(::testing::Values("level1_guide.txt", "no_network.txt",
                                                              "lose_revive_win.txt", "buy_prop.txt",
                                                              "pause_restart.txt", "pause_home.txt", "give_up.txt",
                                                              "rate_at_level5.txt", "coin_bonus_after_win.txt",
                                                              "desktop_keys.txt", "no_network_keys.txt"),
                                            ::testing::ValuesIn(scripttest::kSeeds)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_" + scripttest::SeedName(std::get<1>(info.param));
                         });

class BoardLaunches : public BoardScriptFixture, public ::testing::TestWithParam<Seed> {
protected:
    void SetUp() override { Begin(GetParam()); }
    void TearDown() override { End(); }
};

TEST_P(BoardLaunches, AWinSavedAtQuitResumesAtTheNextLevel) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    Launch first = RunScript(data_, seed_, "win_then_quit.txt");
    EXPECT_EQ(first.failures, 0);
    EXPECT_TRUE(first.quit);
    EXPECT_TRUE(fs::exists(data_ / "PlayerData.txt"));
    Launch second = RunScript(data_, seed_, "resume_level.txt");
    EXPECT_EQ(second.failures, 0);
    EXPECT_EQ(DataManager::Instance().playerData.level, 2);
}

TEST_P(BoardLaunches, WithoutAnyLayoutTheBoardSaysSoAndPauseAndHomeStayReachable) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    // An installation that lost its level bundle: the resources, and nothing else.
    const fs::path assets = engine::Application::AssetsPath();
    const fs::path bare = data_.string() + "-assets";
    fs::create_directories(bare);
    fs::create_directory_symlink(assets / "Resources", bare / "Resources");
    engine::Application::SetAssetsPath(bare);
    const Launch launch = RunScript(data_, seed_, "no_layouts.txt");
    engine::Application::SetAssetsPath(assets);
    fs::remove_all(bare);
    EXPECT_EQ(launch.failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoardLaunches, ::testing::ValuesIn(scripttest::kSeeds),
                         [](const auto& info) { return scripttest::SeedName(info.param); });

// With the win screen's rewarded advert open, a tap on the board's pause button must not
// reach the advert's close button (which would close it and pay): it fails, naming the
// advert's node, and the advert stays open and unpaid.
class BoardSteps : public BoardScriptFixture, public ::testing::Test {
protected:
    void SetUp() override { Begin(7); }
    void TearDown() override { End(); }
};

TEST_F(BoardSteps, ATapUnderTheOpenAdvertFailsNamingItAndPressesNothing) {
    Launch launch = RunScript(data_, seed_, "win screen advert", R"(
        wait-active Canvas/UIManager/UILogin 7
        wait 0.5
        tap UINotice/BG/btnOk
        wait 0.5
        tap UILogin/Bottom/BtnPlay
        board-wait-dealt 5
        board-play 60
        wait-active Canvas/UIManager/UILevelUpTip 2
        wait 0.5
        tap UILevelUpTip/Content/BG/BtnGet
        frames 2
        expect-sdk-panel rewarded
        wait 5.2
        tap UIMain/TOP/btnPause
        frames 2
        wait 0.5
        expect-sdk-panel rewarded
        expect-player coin 0
        expect-active Canvas/UIManager/UILevelUpTip
    )");
    EXPECT_EQ(launch.failures, 1);
    EXPECT_TRUE(LoggedError("line 15: cannot tap \"UIMain/TOP/btnPause\": \"DesktopSdk/Panel/btnClose\" covers its centre"));
    EXPECT_FALSE(LoggedError("no pointer input"));
}

// Board steps given words where numbers belong fail on their line: "tray x" must not
// read as "tray 0" and pass on an empty tray.
TEST_F(BoardSteps, WordsForNumbersFailOnTheirLine) {
    Launch launch = RunScript(data_, seed_, "bad numbers", R"(
        wait-active Canvas/UIManager/UILogin 7
        wait 0.5
        tap UINotice/BG/btnOk
        wait 0.5
        board-set coin lots
        expect-player coin lots
        tap UILogin/Bottom/BtnPlay
        board-wait-dealt soon
        board-wait-dealt 5
        expect-board tray x
        board-play 60 more
    )");
    EXPECT_EQ(launch.failures, 5);
    for (const char* error : {"line 6: board-set coin needs a number", "line 7: expect-player coin needs a number",
                              "line 9: board-wait-dealt needs seconds", "line 11: expect-board tray needs a number",
                              "line 12: board-play needs seconds"})
        EXPECT_TRUE(LoggedError(error)) << error;
}

}  // namespace
