// The board's automation scripts (tests/scripts/board) against the real start scene,
// headless with the SDL presentation, as `morvanta --script` runs them, each on a fresh
// data folder; win_then_quit and resume_level share one, as two launches.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/ABManager.h"
#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScriptRunner.h"
#include "engine/Template.h"
#include "engine/widgets/SdlPresentation.h"
#include "game/BoardComponents.h"
#include "game/BoardHooks.h"
#include "game/BoardScriptSteps.h"
#include "screens/GameStartup.h"
#include "screens/UIMainAllButton.h"
#include "sdk/ScriptedSdk.h"
#include "sdk/SdkAutomationSteps.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "board";

struct Launch {
    int failures = -1;
    bool quit = false;
};

Launch RunScript(const fs::path& data, const std::string& script) {
    DataManager::Instance() = DataManager();
    EventManager::RemoveAllEvents();
    EventManager::ClearQueues();
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetNetworkOverride(std::nullopt);
    Launch launch;
    {
        engine::Engine engine({.headless = true, .frameStep = 1.0 / 60.0});
        auto presentation = engine::SdlPresentation::Create(engine, {.window = false, .renderHeadless = false});
        if (!presentation) return launch;
        engine.SetPresentation(presentation.get());
        GameStartup::RegisterComponents();
        RegisterBoardComponents();
        RegisterBoardScriptSteps();
        VoreloSDK::RegisterAutomationSteps();
        BoardHooks::changeBtnPos = [](engine::Component& overlay, int position) {
            if (auto* buttons = dynamic_cast<UIMainAllButton*>(&overlay)) buttons->ChangeBtnPos(position);
        };
        GameStartup::BuildScene(engine.GetScene());
        engine::ScriptRunner runner(engine);
        if (!runner.Load(kScripts / script)) return launch;
        for (int frames = 0; frames < 60 * 150 && !engine.QuitRequested(); ++frames) {
            runner.Tick();
            if (runner.Finished()) break;
            engine.Step();
        }
        launch.quit = engine.QuitRequested();
        launch.failures = runner.Failures();
        engine.Shutdown();
        engine.SetPresentation(nullptr);
    }
    FileSaver::Instance().Flush();
    engine::Application::SetNetworkOverride(std::nullopt);
    return launch;
}

class BoardScript : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        data_ = fs::temp_directory_path() / ("morvanta-board-script-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        engine::Template::ClearCache();
        previous_ = VoreloSDK::VoreloApp::UseGate(std::make_shared<VoreloSDK::ScriptedSdk>());
    }
    void TearDown() override {
        VoreloSDK::VoreloApp::UseGate(previous_);
        engine::Template::ClearCache();
        engine::Log::SetStderrLevel(engine::LogLevel::Info);
        fs::remove_all(data_);
    }
    fs::path data_;
    std::shared_ptr<VoreloSDK::VoreloGate> previous_;
};

TEST_P(BoardScript, Passes) { EXPECT_EQ(RunScript(data_, GetParam()).failures, 0) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(Scripts, BoardScript,
                         ::testing::Values("level1_guide.txt", "no_network.txt", "lose_revive_win.txt", "buy_prop.txt",
                                           "pause_restart.txt", "pause_home.txt", "give_up.txt",
                                           "rate_at_level5.txt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(BoardScript, AWinSavedAtQuitResumesAtTheNextLevel) {
    Launch first = RunScript(data_, "win_then_quit.txt");
    EXPECT_EQ(first.failures, 0);
    EXPECT_TRUE(first.quit);
    EXPECT_TRUE(fs::exists(data_ / "PlayerData.txt"));
    Launch second = RunScript(data_, "resume_level.txt");
    EXPECT_EQ(second.failures, 0);
    EXPECT_EQ(DataManager::Instance().playerData.level, 2);
}

TEST_F(BoardScript, WithoutAnyLayoutTheBoardSaysSoAndPauseAndHomeStayReachable) {
    // An installation that lost its level bundle: the resources, and nothing else.
    const fs::path assets = engine::Application::AssetsPath();
    const fs::path bare = data_.string() + "-assets";
    fs::create_directories(bare);
    fs::create_directory_symlink(assets / "Resources", bare / "Resources");
    engine::Application::SetAssetsPath(bare);
    ABManager::UnloadAll();  // loaded bundles outlive a launch in this process
    const Launch launch = RunScript(data_, "no_layouts.txt");
    ABManager::UnloadAll();
    engine::Application::SetAssetsPath(assets);
    fs::remove_all(bare);
    EXPECT_EQ(launch.failures, 0);
}

}  // namespace
