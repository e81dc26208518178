// Memory over a long headless run, the game as `morvanta --headless --autoplay N` starts
// it (the packaged assets beside the executable, the start scene, the desktop SDK, the
// offscreen presentation, the silent audio):
//   BM_SoakBotLevels/N   the bot plays N level attempts from a fresh record; the resident
//                        set is read after every attempt. The figure is the peak growth
//                        after the first 100 attempts (the caches and pools are warm by
//                        then); more than 2 MB fails the run.
// It takes minutes, so it has an executable of its own, out of the quick bench runs:
//   build/bin/soak_bench --benchmark_filter=BM_SoakBotLevels

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "data/DataState.h"
#include "data/StateSlot.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/widgets/SdlPresentation.h"
#include "game/AutoPlayer.h"
#include "game/BoardComponents.h"
#include "game/GameState.h"
#include "screens/GameStartup.h"
#include "screens/ScreensState.h"
#include "sdk/desktop/DesktopSdkLaunch.h"
#include "sdk/SdkState.h"
#include "ui/UiState.h"

namespace {

namespace fs = std::filesystem;

constexpr int WarmAttempts = 100;
constexpr double GrowthLimitMb = 2.0;

// The resident set of this process, in MB (0 where /proc is missing).
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

void BM_SoakBotLevels(benchmark::State& state) {
    const int attempts = static_cast<int>(state.range(0));
    engine::Log::SetStderrLevel(engine::LogLevel::Assert);
    const fs::path data = fs::temp_directory_path() / ("morvanta-soak-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        fs::remove_all(data);
        fs::create_directories(data);
        engine::Application::SetPersistentDataPath(data);
        engine::Log::OpenFile(data / "morvanta.log");
        engine::Random::SeedShared(1);
        engine::Template::ClearCache();

        double warm = 0, peak = 0;
        int played = 0;
        std::string stopped;  // the bot's last error, when it gave up
        const auto listener = engine::Log::AddListener([&](const engine::LogMessage& m) {
            if (m.level == engine::LogLevel::Error && m.text.starts_with("AutoPlay")) stopped = m.text;
        });
        {
            // A fresh run's state, as a new start of the game has it; it outlives the engine.
            InstalledStates<DataState, VoreloSDK::SdkState, UiState, GameState, ScreensState> run;
            engine::Engine engine({.headless = true, .frameStep = 1.0 / 60.0});
            auto presentation = engine::SdlPresentation::Create(engine, {.window = false, .renderHeadless = false});
            if (!presentation) {
                state.SkipWithError("no offscreen presentation");
                return;
            }
            engine.SetPresentation(presentation.get());
            GameStartup::RegisterComponents();
            RegisterBoardComponents();
            VoreloSDK::DesktopSdkLaunch::Boot(engine.GetScene(), GameStartup::BuildScene);
            auto* bot = engine.GetScene().CreateNode("AutoPlay")->AddComponent<AutoPlayer>();
            bot->levelsToPlay = attempts;
            bot->onLevel = [&](const std::string&) {
                const double now = ResidentMb();
                if (bot->levelsPlayed == WarmAttempts) warm = now;
                if (bot->levelsPlayed > WarmAttempts) peak = std::max(peak, now);
            };
            const auto start = std::chrono::steady_clock::now();
            // Bounded: about half an hour of game time per attempt at the most.
            for (long frame = 0; frame < 60L * 60 * 30 * attempts && !engine.QuitRequested(); ++frame) engine.Step();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            played = bot->levelsPlayed;
            state.counters["levels_per_s"] = played / seconds;
            engine.Shutdown();
            engine.SetPresentation(nullptr);
        }  // the run's save writer finishes here
        engine::Log::CloseFile();
        engine::Log::RemoveListener(listener);
        const double growth = peak > 0 ? peak - warm : 0;
        state.counters["attempts"] = played;
        state.counters["rss_warm_MB"] = warm;
        state.counters["rss_peak_MB"] = peak;
        state.counters["growth_MB"] = growth;
        if (played < attempts) {
            // The data folder stays for a look at its morvanta.log.
            state.SkipWithError(("the bot stopped after " + std::to_string(played) + " attempts: " + stopped + " (" +
                                 data.string() + ")")
                                    .c_str());
            continue;
        }
        fs::remove_all(data);
        if (growth > GrowthLimitMb) {
            state.SkipWithError("the resident set grew by more than 2 MB after the first 100 attempts");
        }
    }
}
BENCHMARK(BM_SoakBotLevels)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
