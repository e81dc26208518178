// morvanta: command line, start-up, the frame loop, and a clean end.

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#endif

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <SDL.h>

#include <CLI/CLI.hpp>

#include "app/AppPresentation.h"
#include "app/AppState.h"
#include "app/Assets.h"
#include "app/AutoPlay.h"
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/WebHooks.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScriptRunner.h"
#include "engine/Time.h"
#include "engine/platform/FrameLoop.h"
#include "engine/widgets/SdlPresentation.h"
#include "engine/widgets/WidgetDemo.h"

namespace {

// Written by the signal thread, read by the frame loop.
std::atomic<int> stopSignal{0};

// SIGINT and SIGTERM are taken by a thread of their own (blocked everywhere else), which
// can push an SDL event: a window waiting for events wakes and ends at once.
void WatchStopSignals() {
#ifdef __EMSCRIPTEN__
    return;  // a page has no signals, and no thread to wait for them
#else
    static sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);  // before any thread exists: they inherit it
    std::thread([] {
        int signal = 0;
        if (sigwait(&stops, &signal) != 0) return;
        stopSignal.store(signal);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }).detach();
#endif
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool ApplyOptions(const CommandLine& options) {
    if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
    engine::Log::SetStderrLevel(options.logLevel == "error"     ? engine::LogLevel::Error
                                : options.logLevel == "warning" ? engine::LogLevel::Warning
                                                                : engine::LogLevel::Info);
    engine::Log::OpenFile(engine::Application::PersistentDataPath() / "morvanta.log");
    if (!UseAssets(options.assets)) return false;
    if (options.now && !engine::Clock::Parse(*options.now)) {
        engine::Log::Error("morvanta: --now \"{}\" is not yyyy-MM-dd-HH:mm:ss", *options.now);
        return false;
    }
    if (options.offline) engine::Application::SetNetworkOverride(false);
    return true;
}

// The seed and the clock are the engine's own: set them once it exists.
void ApplyEngineOptions(const CommandLine& options) {
    if (options.seed) engine::Random::SeedShared(*options.seed);
    if (options.now) engine::Clock::Set(*engine::Clock::Parse(*options.now));
}

bool LimitReached(const CommandLine& options, long long frames) {
    if (options.frames && frames >= *options.frames) return true;
    if (options.seconds && engine::Time::GameTime() + 1e-9 >= *options.seconds) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    WatchStopSignals();
    AppState state;  // after the signals are blocked: the save writer's thread inherits that
    CommandLine options;
    CLI::App app{"Morvanta: choose and match three same blocks"};
    options.AddOptions(app);
    int autoplayLevels = 0;
    AutoPlay::AddOptions(app, autoplayLevels);
    bool demoWidgets = false;
    app.add_flag("--demo-widgets", demoWidgets, "Show every widget kind in its states instead of the game");
    CLI11_PARSE(app, argc, argv);

    if (!ApplyOptions(options)) return 2;
    bool headless = options.headless || !HasDisplay();
    if (!options.headless && headless) engine::Log::Info("morvanta: no display found: running headless");
    engine::Application::SetHeadless(headless);

    engine::Engine engine({.headless = headless, .frameStep = options.frameStep});
    ApplyEngineOptions(options);
    auto presentation = CreatePresentation(options, headless, engine);
    engine.SetPresentation(presentation.get());
    if (!headless && !presentation) {
        // Running on unseen would look like a hung game: stop and say how to run without one.
        engine::Log::Error("morvanta: no window could be opened; stopping (--headless runs without one)");
        engine::Log::CloseFile();
        return 3;
    }

    // A headless run without a limit or script would never end: give it a short one.
    if (headless && !options.frames && !options.seconds && !options.script && autoplayLevels <= 0) {
        options.frames = 300;
        engine::Log::Info("morvanta: headless without --frames, --seconds or --script: running 300 frames");
    }

    RegisterComponents();
    if (demoWidgets) engine::BuildWidgetDemo(engine.GetScene());
    else BootScene(engine);
    AutoPlay::Start(engine, autoplayLevels);

    if (engine::platform::kBrowserPacesFrames)
        InstallWebHooks(engine, dynamic_cast<engine::SdlPresentation*>(presentation.get()));

    std::optional<engine::ScriptRunner> script;
    if (options.script) {
        script.emplace(engine);
        if (!script->Load(*options.script)) return 2;
    }

    long long frames = 0;
    int status = 0;
    // One frame; false when the run is over.
    auto frame = [&] {
        if (engine.QuitRequested() || stopSignal.load() != 0 || LimitReached(options, frames)) return false;
        if (script) {
            script->Tick();
            if (script->Finished() || engine.QuitRequested()) return false;
        }
        engine.Step();
        ++frames;
        // Scripts, the bot and a count of frames act on time of their own: only a plain
        // window, or a script's rest, waits for work (in a browser, the browser paces the frames).
        if (autoplayLevels > 0 || options.frames || engine::platform::kBrowserPacesFrames) return true;
        if (!script) {
            engine.WaitForWork();
        } else if (auto left = script->RestLeft()) {
            engine::Engine::WakeWithin(*left);
            engine.WaitForWork();
        }
        return true;
    };
    auto finish = [&] {
        if (options.screenshot) {
            auto shot = presentation ? presentation->Screenshot(*options.screenshot)
                                     : engine::AutomationResult::Refused("nothing renders in this run");
            if (!shot) engine::Log::Error("morvanta: cannot save \"{}\": {}", options.screenshot->string(), shot.refusal);
        }
        if (int signal = stopSignal.load(); signal != 0) engine::Log::Info("morvanta: stopped by signal {}", signal);
        engine.Shutdown();
        int failures = script ? script->Failures() : 0;
        engine::Log::Info("morvanta: ran {} frames ({:.2f} s of game time){}; quit cleanly", frames,
                          engine::Time::GameTime(), headless ? " headless" : "");
        if (failures) engine::Log::Error("morvanta: the script had {} failing steps", failures);
        engine::Log::CloseFile();
        status = failures ? 1 : 0;
        if (engine::platform::kBrowserPacesFrames) WebRunEnded(status);
    };
    engine::platform::RunFrameLoop(frame, finish);
    return status;
}
