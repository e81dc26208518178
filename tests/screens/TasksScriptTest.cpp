// The daily task scripts (tests/scripts/tasks) against the real start scene, headless with
// the SDL presentation, as `morvanta --seed N --script` runs them: each on a fresh data
// folder under each of the scripts' seeds, so that no script leans on one deal of the levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "../ScriptSeeds.h"
#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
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

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "tasks";

int RunScript(const fs::path& data, const std::string& script, std::uint64_t seed) {
    DataManager::Instance() = DataManager();
    EventManager::RemoveAllEvents();
    EventManager::ClearQueues();
    engine::Application::SetPersistentDataPath(data);
    int failures = -1;
    {
        engine::Engine engine({.headless = true, .frameStep = 1.0 / 60.0});
        engine::Random::SeedShared(seed);  // the engine's own generator, once it exists
        auto presentation = engine::SdlPresentation::Create(engine, {.window = false, .renderHeadless = false});
        if (!presentation) return failures;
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
        if (!runner.Load(kScripts / script)) return failures;
        for (int frames = 0; frames < 60 * 150 && !engine.QuitRequested(); ++frames) {
            runner.Tick();
            if (runner.Finished()) break;
            engine.Step();
        }
        failures = runner.Finished() ? runner.Failures() : -2;
        engine.Shutdown();
        engine.SetPresentation(nullptr);
    }
    FileSaver::Instance().Flush();
    return failures;
}

using Seed = std::optional<std::uint64_t>;

class TasksScript : public ::testing::TestWithParam<std::tuple<const char*, Seed>> {
protected:
    void SetUp() override {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        data_ = fs::temp_directory_path() / ("morvanta-tasks-script-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        engine::Template::ClearCache();
        // Adverts ready, as the desktop SDK of `morvanta --script` has them.
        auto sdk = std::make_shared<VoreloSDK::ScriptedSdk>();
        sdk->SetRewardReady(true);
        sdk->SetInterstitialReady(true);
        previous_ = VoreloSDK::VoreloApp::UseGate(sdk);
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

TEST_P(TasksScript, Passes) {
    const auto [script, given] = GetParam();
    const std::uint64_t seed = scripttest::PickSeed(given);
    EXPECT_EQ(RunScript(data_, script, seed), 0) << script << " under seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Scripts, TasksScript,
                         ::testing::Combine(::testing::Values("task_claims.txt"), ::testing::ValuesIn(scripttest::kSeeds)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_" + scripttest::SeedName(std::get<1>(info.param));
                         });

}  // namespace
