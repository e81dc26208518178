// The shop's automation scripts (tests/scripts/shop) against the real start scene with
// the desktop SDK, headless with the SDL presentation, as `morvanta --script` runs them,
// each on a fresh data folder and under the script seeds.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <optional>
#include <tuple>

#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScriptRunner.h"
#include "engine/Template.h"
#include "engine/input/Input.h"
#include "engine/widgets/SdlPresentation.h"
#include "game/BoardComponents.h"
#include "game/BoardScriptSteps.h"
#include "screens/GameStartup.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopSdkLaunch.h"
#include "ui/EventManager.h"
#include "../ScriptSeeds.h"

namespace {

namespace fs = std::filesystem;

std::uint64_t used_ = 0;  // the seed of the last run, for the failure message

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "shop";

int RunScript(const fs::path& data, const std::string& script, std::optional<std::uint64_t> seed) {
    DataManager::Instance() = DataManager();
    EventManager::RemoveAllEvents();
    EventManager::ClearQueues();
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetNetworkOverride(std::nullopt);
    int failures = -1;
    {
        engine::Engine engine({.headless = true, .frameStep = 1.0 / 60.0});
        used_ = scripttest::UseSeed(seed);
        auto presentation = engine::SdlPresentation::Create(engine, {.window = false, .renderHeadless = false});
        if (!presentation) return failures;
        engine.SetPresentation(presentation.get());
        GameStartup::RegisterComponents();
        RegisterBoardComponents();
        RegisterBoardScriptSteps();
        VoreloSDK::DesktopSdkLaunch::Boot(engine.GetScene(), GameStartup::BuildScene);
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
    return failures;
}

class ShopScript : public ::testing::TestWithParam<std::tuple<const char*, std::optional<std::uint64_t>>> {
protected:
    void SetUp() override {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        data_ = fs::temp_directory_path() / ("morvanta-shop-script-" + std::to_string(::getpid()));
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

TEST_P(ShopScript, Passes) {
    auto [script, seed] = GetParam();
    EXPECT_EQ(RunScript(data_, script, seed), 0) << script << " seed " << used_;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ShopScript,
                         ::testing::Combine(::testing::Values("buy_noads.txt", "noads_stops_interstitials.txt", "offerwall_credit.txt",
                                                              "buy_skin.txt"),
                                            ::testing::ValuesIn(scripttest::kSeeds)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_" + scripttest::SeedName(std::get<1>(info.param));
                         });

}  // namespace
