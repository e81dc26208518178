#pragma once
// One start of the game for a script test, as `morvanta --script` runs it: fresh in-memory
// state over `data`, a new engine seeded with `seed`, the SDL presentation headless, the
// start scene with every script step, the script stepped frame by frame up to a limit.

#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../FreshState.h"
#include "data/DataState.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScriptRunner.h"
#include "engine/Template.h"
#include "engine/widgets/SdlPresentation.h"
#include "game/BoardComponents.h"
#include "game/BoardScriptSteps.h"
#include "game/GameState.h"
#include "screens/GameStartup.h"
#include "screens/ScreensState.h"
#include "sdk/SdkAutomationSteps.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopSdkHost.h"
#include "sdk/desktop/DesktopSdkLaunch.h"
#include "sdk/desktop/DesktopSdkSettings.h"
#include "ui/EventManager.h"
#include "ui/UiState.h"

#include "../GateSwap.h"
#include "../LogCapture.h"
#include "../TempFolder.h"

namespace scripttest {

inline constexpr const char* kScriptTestNow = "2026-06-15-10:00:00";

enum class SdkSetup {
    Installed,      // whatever gate the test installed
    DesktopHost,    // the desktop SDK's host put into the scene before it is built
    DesktopLaunch,  // the desktop SDK started as the game starts it
};

struct LaunchOptions {
    SdkSetup sdk = SdkSetup::Installed;
    int frameLimit = 60 * 150;
    bool mustFinish = false;       // a script still running at the limit gives -2
    std::optional<bool> network;   // reachability for the run; none: as the machine has it
};

struct LaunchResult {
    int failures = -1;  // -1 when it could not start
    bool quit = false;  // the game asked to quit
};

// One start of the game on a fresh engine, stepped by `drive`: what `drive` gives, or false
// when the presentation could not be made.
inline bool LaunchGame(const std::filesystem::path& data, std::uint64_t seed, const LaunchOptions& options,
                       const std::function<bool(engine::Engine&)>& drive) {
    // The game's in-memory state as a new start has it; the SDK's stays the test's (its gate).
    testsupport::RenewState<DataState, UiState, GameState, ScreensState>();
    EventManager::ClearQueues();
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetNetworkOverride(options.network);
    // A date of the tests' own unless a test chose one: what the game decides by calendar day
    // must not change when a run crosses midnight. Later launches of a test go on from there.
    if (!engine::Clock::IsSet()) engine::Clock::Set(*engine::Clock::Parse(kScriptTestNow));
    bool started = false;
    {
        engine::Engine engine({.headless = true, .frameStep = 1.0 / 60.0});
        engine::Random::SeedShared(seed);
        auto presentation = engine::SdlPresentation::Create(engine, {.window = false, .renderHeadless = false});
        if (presentation) {
            engine.SetPresentation(presentation.get());
            GameStartup::RegisterComponents();
            RegisterBoardComponents();
            RegisterBoardScriptSteps();
            VoreloSDK::RegisterAutomationSteps();
            switch (options.sdk) {
                case SdkSetup::Installed: GameStartup::BuildScene(engine.GetScene()); break;
                case SdkSetup::DesktopHost:
                    VoreloSDK::DesktopSdkHost::Install(engine.GetScene(), VoreloSDK::DesktopSdkSettings{});
                    GameStartup::BuildScene(engine.GetScene());
                    break;
                case SdkSetup::DesktopLaunch:
                    VoreloSDK::DesktopSdkLaunch::Boot(engine.GetScene(), GameStartup::BuildScene);
                    break;
            }
            started = drive(engine);
            engine.Shutdown();
            engine.SetPresentation(nullptr);
        }
    }
    FileSaver::Instance().Flush();
    engine::Application::SetNetworkOverride(std::nullopt);
    return started;
}

// One launch and how it ended; with `text`, that is the script and `script` only names it.
inline LaunchResult LaunchGameScript(const std::filesystem::path& data, const std::filesystem::path& script,
                                     std::uint64_t seed, const LaunchOptions& options = {},
                                     const std::string& text = "") {
    LaunchResult result;
    LaunchGame(data, seed, options, [&](engine::Engine& engine) {
        engine::ScriptRunner runner(engine);
        if (!(text.empty() ? runner.Load(script) : runner.LoadText(text, script.string()))) return false;
        for (int frames = 0; frames < options.frameLimit && !engine.QuitRequested(); ++frames) {
            runner.Tick();
            if (runner.Finished()) break;
            engine.Step();
        }
        result.quit = engine.QuitRequested();
        result.failures = options.mustFinish && !runner.Finished() ? -2 : runner.Failures();
        return true;
    });
    return result;
}

// The script's failures; -1 when it could not start.
inline int RunGameScript(const std::filesystem::path& data, const std::filesystem::path& script, std::uint64_t seed,
                         const LaunchOptions& options = {}) {
    return LaunchGameScript(data, script, seed, options).failures;
}

// What each script test sets up around its launches: a quiet console, a data folder of its
// own (`name` tells the suites apart) and the SDK gate the launches run with (none: the desktop
// SDK that the launch installs), all undone afterwards.
class ScriptFolder {
public:
    void Begin(const std::string& name, std::shared_ptr<VoreloSDK::VoreloGate> gate = nullptr) {
        console_.emplace(engine::LogLevel::Error);
        temp_.emplace("morvanta-" + name + "-script");
        data_ = *temp_ / "data";  // made by the first launch; what lies beside it is the test's too
        engine::Template::ClearCache();
        gate_.emplace(std::move(gate));
    }
    void End() {
        engine::Clock::FollowSystem();
        gate_.reset();
        engine::Template::ClearCache();
        console_.reset();
        temp_.reset();
    }
    const std::filesystem::path& Data() const { return data_; }

private:
    std::optional<testsupport::ConsoleLevel> console_;
    std::optional<testsupport::TempFolder> temp_;
    std::filesystem::path data_;
    std::optional<testsupport::GateSwap> gate_;
};

// A suite of script tests over `Param`: each test on a script folder of its own, `name`
// telling the suites apart, with the SDK gate given (none: the desktop SDK the launch installs).
template <class Param>
class ScriptSuite : public ::testing::TestWithParam<Param> {
protected:
    explicit ScriptSuite(std::string name, std::shared_ptr<VoreloSDK::VoreloGate> gate = nullptr)
        : name_(std::move(name)), gate_(std::move(gate)) {}
    void SetUp() override { folder_.Begin(name_, std::move(gate_)); }
    void TearDown() override { folder_.End(); }

    ScriptFolder folder_;
    const std::filesystem::path& data_ = folder_.Data();

private:
    std::string name_;
    std::shared_ptr<VoreloSDK::VoreloGate> gate_;
};

}  // namespace scripttest
