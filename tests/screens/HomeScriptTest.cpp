// The automation scripts of tests/scripts run against the real start scene, headless
// with the SDL presentation, as `morvanta --script` runs them: two starts of the game on
// one data folder, the second as a fresh process would see it; under each of the scripts'
// seeds.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "../ScriptSeeds.h"

#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScriptRunner.h"
#include "engine/Template.h"
#include "engine/widgets/SdlPresentation.h"
#include "screens/GameStartup.h"
#include "sdk/ScriptedSdk.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts";

struct GameRun {
    int failures = -1;
    bool quitByGame = false;
};

// One start of the game: a new engine, scene and in-memory state over `data`.
GameRun StartGame(const fs::path& data, const fs::path& script, std::uint64_t seed) {
    DataManager::Instance() = DataManager();
    EventManager::RemoveAllEvents();
    EventManager::ClearQueues();
    engine::Application::SetPersistentDataPath(data);
    GameRun run;
    {
        engine::Engine engine({.headless = true, .frameStep = 1.0 / 60.0});
        engine::Random::SeedShared(seed);
        auto presentation = engine::SdlPresentation::Create(engine, {.window = false, .renderHeadless = false});
        if (!presentation) return run;
        engine.SetPresentation(presentation.get());
        GameStartup::RegisterComponents();
        GameStartup::BuildScene(engine.GetScene());
        engine::ScriptRunner runner(engine);
        if (!runner.Load(script)) return run;
        for (int frames = 0; frames < 60 * 60 && !engine.QuitRequested(); ++frames) {
            runner.Tick();
            if (runner.Finished()) break;
            engine.Step();
        }
        run.quitByGame = engine.QuitRequested();
        run.failures = runner.Failures();
        engine.Shutdown();
        engine.SetPresentation(nullptr);
    }
    FileSaver::Instance().Flush();
    return run;
}

class HomeScript : public ::testing::TestWithParam<std::optional<std::uint64_t>> {};

TEST_P(HomeScript, FirstStartTurnsMusicOffAndTheSecondKeepsItOffWithoutTheNotice) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const std::uint64_t seed = scripttest::PickSeed(GetParam());
    SCOPED_TRACE("seed " + std::to_string(seed));
    const fs::path data = fs::temp_directory_path() / ("morvanta-script-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::Template::ClearCache();  // the packaged assets beside the test, with the level bundle
    auto previous = VoreloSDK::VoreloApp::UseGate(std::make_shared<VoreloSDK::ScriptedSdk>());

    GameRun first = StartGame(data, kScripts / "home_first_start.txt", seed);
    EXPECT_EQ(first.failures, 0);
    EXPECT_TRUE(first.quitByGame) << "the second back press within a second quits";
    EXPECT_FALSE(DataManager::Instance().playerData.isOnMusic);
    EXPECT_TRUE(fs::exists(data / "PlayerData.txt"));

    GameRun second = StartGame(data, kScripts / "home_second_start.txt", seed);
    EXPECT_EQ(second.failures, 0);
    EXPECT_TRUE(second.quitByGame);
    EXPECT_FALSE(DataManager::Instance().playerData.isFirstLogin);

    VoreloSDK::VoreloApp::UseGate(previous);
    engine::Template::ClearCache();
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HomeScript, ::testing::ValuesIn(scripttest::kSeeds),
                         [](const auto& info) { return scripttest::SeedName(info.param); });

}  // namespace
