// The lucky wheel's automation scripts (tests/scripts/wheel) against the real start scene
// and the desktop SDK (its adverts take the game's focus while they show), headless with
// the SDL presentation, each on a fresh data folder under several seeds: the prizes drawn
// differ from seed to seed, the scripts hold for all of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScriptRunner.h"
#include "engine/Template.h"
#include "engine/input/Input.h"
#include "engine/widgets/SdlPresentation.h"
#include "screens/GameStartup.h"
#include "sdk/SdkAutomationSteps.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopSdkHost.h"
#include "ui/EventManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "wheel";

int RunScript(const fs::path& data, const std::string& script, std::uint64_t seed) {
    DataManager::Instance() = DataManager();
    EventManager::RemoveAllEvents();
    EventManager::ClearQueues();
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetNetworkOverride(true);
    int failures = -1;
    {
        engine::Engine engine({.headless = true, .frameStep = 1.0 / 60.0});
        engine::Random::SeedShared(seed);
        auto presentation = engine::SdlPresentation::Create(engine, {.window = false, .renderHeadless = false});
        if (!presentation) return failures;
        engine.SetPresentation(presentation.get());
        GameStartup::RegisterComponents();
        VoreloSDK::RegisterAutomationSteps();
        VoreloSDK::DesktopSdkHost::Install(engine.GetScene(), VoreloSDK::DesktopSdkSettings{});
        GameStartup::BuildScene(engine.GetScene());
        engine::ScriptRunner runner(engine);
        if (!runner.Load(kScripts / script)) return failures;
        for (int frames = 0; frames < 60 * 60 && !engine.QuitRequested(); ++frames) {
            runner.Tick();
            if (runner.Finished()) break;
            engine.Step();
        }
        failures = runner.Failures();
        engine.Shutdown();
        engine.SetPresentation(nullptr);
    }
    FileSaver::Instance().Flush();
    engine::Application::SetNetworkOverride(std::nullopt);
    return failures;
}

class WheelScript : public ::testing::TestWithParam<std::tuple<const char*, int>> {
protected:
    void SetUp() override {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        data_ = fs::temp_directory_path() / ("morvanta-wheel-script-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        engine::Template::ClearCache();
        previous_ = VoreloSDK::VoreloApp::UseGate(nullptr);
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

TEST_P(WheelScript, Passes) {
    auto [script, seed] = GetParam();
    EXPECT_EQ(RunScript(data_, script, static_cast<std::uint64_t>(seed)), 0) << script << " seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Scripts, WheelScript,
                         ::testing::Combine(::testing::Values("free_spin.txt", "advert_spins.txt"),
                                            ::testing::Values(1, 7, 2026)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_seed" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
