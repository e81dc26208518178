// The board in a headless engine with the shipped templates and layouts:
//   BM_FlyInFrame   one frame of the largest layout while every tile flies in (no drawing):
//                   CPU time per frame and heap allocations per frame;
//   BM_FlyInFrameWithWin  the same with the win screen's show running over it (its panel,
//                   stars, count and a confetti burst), started again every 100 frames;
//   BM_BotLevels    the bot playing levels through the UI (taps through the offscreen
//                   presentation, nothing drawn): levels per second;
//   BM_RasterLargestBoard  the engine's raster drawing the dealt largest layout whole,
//                   offscreen at the given size (489x870 is the window under Xvfb): time
//                   per frame and heap allocations per drawn frame;
//   BM_IdleFrameLargestBoard  one whole frame (Engine::Step) of the dealt largest layout
//                   with the offscreen presentation attached and drawing every frame,
//                   nothing moving: the frame's own cost when the picture stays the same;
//   BM_DrawLargestBoard  drawing the dealt largest layout: time per frame and draw calls,
//                   with its pictures alone (0) and packed into atlases (1). In a window
//                   through SDL's GL renderer when a display is set (run under xvfb-run),
//                   else offscreen with the engine's raster (quads drawn directly: 0 calls).

#include <benchmark/benchmark.h>

#include "../common/CountingAllocator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <sys/resource.h>

#include "data/DataManager.h"
#include "data/DataState.h"
#include "data/LevelManager.h"
#include "data/StateSlot.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/SdlPresentation.h"
#include "engine/widgets/WidgetComponents.h"
#include "game/AutoPlayer.h"
#include "game/BoardComponents.h"
#include "game/GameState.h"
#include "game/LevelSelector.h"
#include "engine/fx/ParticleEmitter.h"
#include "game/UILevelUpTip.h"
#include "game/UIMain.h"
#include "game/WinCelebration.h"
#include "sdk/SdkState.h"
#include "ui/EventManager.h"
#include "ui/ScreenFramework.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"
#include "ui/UiState.h"


namespace {

namespace fs = std::filesystem;

std::optional<std::string> ShippedLayout(int n) {
    return engine::ReadFile(fs::path(MORVANTA_SOURCE_DIR) / "assets/Source/Levels/Assets/DataFile" /
                            ("LEVEL_" + std::to_string(n) + ".txt"))
        .bytes;
}

// The start of a game without its home screens: the screen manager on a canvas, the
// level dictionary, and the board opened at `level` (or at the largest layout).
struct BoardWorld {
    // The run's state, fresh for each world and outliving its engine.
    InstalledStates<DataState, VoreloSDK::SdkState, UiState, GameState> states;
    std::unique_ptr<engine::Engine> engine;
    UIManager* manager = nullptr;

    // The assets folder is the process's: put back what the later benchmarks of the run
    // expect (the packaged assets with the level bundle, not the source tree).
    const fs::path previousAssets = engine::Application::AssetsPath();

    explicit BoardWorld(bool withPresentation, bool window = false, bool atlases = true, int width = 720,
                        int height = 1280, bool renderHeadless = false) {
        engine::Log::SetStderrLevel(engine::LogLevel::Assert);
        const fs::path data = fs::temp_directory_path() / ("morvanta-board-bench-" + std::to_string(::getpid()));
        engine::Application::SetAssetsPath(fs::path(MORVANTA_SOURCE_DIR) / "assets");
        engine::Application::SetPersistentDataPath(data);
        engine::Application::SetNetworkOverride(true);
        engine::Template::ClearCache();
        engine::RegisterWidgetComponents();
        RegisterScreenFramework();
        RegisterBoardComponents();
        if (!atlases) engine::SpriteAtlas::ForgetFolders();
        engine::Sprite::ClearCache();
        engine::Texture::ClearCache();
        DataManager::Instance().GetAllTypes();
        DataManager::Instance().GetAllChest();
        LevelManager::Instance().BuildLevels(ShippedLayout);
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true, .frameStep = 1.0 / 60.0});
        if (withPresentation) {
            presentation = engine::SdlPresentation::Create(
                *engine, {.window = window,
                          .width = width,
                          .height = height,
                          .renderHeadless = renderHeadless,
                          .sound = false,
                          .vsync = false,
                          .raster = engine::WindowRaster::Gpu});
            engine->SetPresentation(presentation.get());
        }
        engine::Node* canvas = engine->GetScene().CreateNode("Canvas");
        canvas->rect.sizeDelta = {720, 1280};
        canvas->AddComponent<engine::Canvas>();
        engine::Node* board = canvas->AddChild("MainCanvas");
        board->rect.anchorMin = {0, 0};
        board->rect.anchorMax = {1, 1};
        board->rect.sizeDelta = {0, 0};
        manager = canvas->AddChild("UIManager")->AddComponent<UIManager>();
        manager->mainCanvas = board->Ref();
        engine->StepFrames(1);
    }
    ~BoardWorld() {
        // Nodes first (their widgets reach the presentation), then the presentation, which
        // unhooks itself from the engine's queue, then the engine.
        engine->Shutdown();
        engine->SetPresentation(nullptr);
        presentation.reset();
        engine.reset();
        engine::Application::SetNetworkOverride(std::nullopt);
        engine::Application::SetAssetsPath(previousAssets);
        engine::Template::ClearCache();
        RegisterScreenFramework();  // the folders named again for later benchmarks
        engine::Sprite::ClearCache();
        engine::Texture::ClearCache();
    }

    UIMain* Open(int level) {
        auto& player = DataManager::Instance().playerData;
        player.level = level;
        if (level > LevelSelector::FixedLevels) LevelManager::Instance().LevelId = LargestLayout();
        manager->OpenUI(UIName::UIMain, true);
        auto* board = dynamic_cast<UIMain*>(manager->FindUI(UIName::UIMain));
        if (board) board->levelSelector = LevelSelector(ShippedLayout);
        return board;
    }
    static int LargestLayout() {
        int best = 1;
        size_t most = 0;
        for (auto& [key, entry] : LevelManager::Instance().dicLevel)
            if (entry.cardDataList.size() > most) {
                most = entry.cardDataList.size();
                best = key;
            }
        return best;
    }

    std::unique_ptr<engine::SdlPresentation> presentation;
};

void FlyInFrames(benchmark::State& state, bool withWin) {
    BoardWorld world(false);
    UIMain* board = world.Open(LevelSelector::FixedLevels + 1);  // past the fixed levels: the largest layout
    world.engine->StepFrames(3);                                 // started, pool filled, dealing
    if (!board || board->levelCubes.empty()) {
        state.SkipWithError("no board or no tiles dealt: are the templates and layouts in the source tree?");
        return;
    }
    WinCelebration* show = nullptr;
    if (withWin) {
        world.manager->OpenUI(UIName::UILevelUpTip, false);
        auto* win = dynamic_cast<UILevelUpTip*>(world.manager->FindUI(UIName::UILevelUpTip));
        show = win ? win->Celebration() : nullptr;
        if (!show) {
            state.SkipWithError("no win screen");
            return;
        }
        show->Begin(350);
        world.engine->StepFrames(100);  // the pools and the texts reach their largest sizes once
        board->RestartGame();
        world.engine->StepFrames(1);
    }
    long long frames = 0, allocated = 0;
    int frameOfDeal = 0, frameOfWin = 0, particles = 0;
    for (auto _ : state) {
        if (frameOfDeal == 50) {  // the fly-in takes 60 frames: deal again before it lands
            state.PauseTiming();
            board->RestartGame();
            world.engine->StepFrames(1);
            frameOfDeal = 0;
            state.ResumeTiming();
        }
        if (show && frameOfWin++ == 100) {
            show->Begin(350);
            frameOfWin = 0;
        }
        const long long before = CountedAllocations();
        world.engine->Step();
        allocated += CountedAllocations() - before;
        ++frames;
        ++frameOfDeal;
        if (show) particles = std::max(particles, show->Confetti()->AliveCount());
    }
    state.counters["tiles"] = static_cast<double>(board->levelCubes.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    if (show) state.counters["confetti"] = particles;
}

void BM_FlyInFrame(benchmark::State& state) { FlyInFrames(state, false); }
BENCHMARK(BM_FlyInFrame)->Unit(benchmark::kMicrosecond);

void BM_FlyInFrameWithWin(benchmark::State& state) { FlyInFrames(state, true); }
BENCHMARK(BM_FlyInFrameWithWin)->Unit(benchmark::kMicrosecond);

void BM_BotLevels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BoardWorld world(true);
        world.Open(1);
        auto* bot = world.engine->GetScene().CreateNode("AutoPlay")->AddComponent<AutoPlayer>();
        bot->levelsToPlay = levels;
        bot->quitWhenDone = false;
        bot->advertWaitSeconds = 0;  // no SDK here: no advert ever fills
        int wins = 0;
        bot->onLevel = [&](const std::string& line) { wins += line.ends_with("won"); };
        const auto start = std::chrono::steady_clock::now();
        for (long frame = 0; bot->levelsPlayed < levels && frame < 60L * 60 * 30; ++frame) {
            // Without the home screens a lost level's way home ends at no screen: play on.
            if (!world.manager->FindUI(UIName::UIMain)) world.Open(DataManager::Instance().playerData.level);
            world.engine->Step();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (bot->levelsPlayed == 0) {
            state.SkipWithError("the bot played no level");
            break;
        }
        state.counters["levels_per_s"] = bot->levelsPlayed / seconds;
        state.counters["levels"] = bot->levelsPlayed;
        state.counters["won"] = wins;
    }
}
BENCHMARK(BM_BotLevels)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawLargestBoard(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    BoardWorld world(true, display && *display, state.range(0) != 0);
    if (!world.presentation) {
        state.SkipWithError("no presentation");
        return;
    }
    UIMain* board = world.Open(LevelSelector::FixedLevels + 1);
    world.engine->StepFrames(120);  // dealt and landed
    if (!board || board->levelCubes.empty()) {
        state.SkipWithError("no board or no tiles dealt: are the templates and layouts in the source tree?");
        return;
    }
    engine::Scene& scene = world.engine->GetScene();
    engine::Renderer& renderer = world.presentation->GetRenderer();
    engine::WidgetSystem& widgets = world.presentation->Widgets();
    // The process's CPU beside the thread's: through GL, Mesa's llvmpipe rasterises on
    // threads of its own.
    rusage start{};
    getrusage(RUSAGE_SELF, &start);
    long long frames = 0;
    for (auto _ : state) {
        widgets.Draw(scene, renderer, true);
        ++frames;
    }
    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    const double process = seconds(end.ru_utime) + seconds(end.ru_stime) - seconds(start.ru_utime) - seconds(start.ru_stime);
    state.counters["process_cpu_ms"] = frames ? process * 1000 / double(frames) : 0;
    state.counters["tiles"] = static_cast<double>(board->levelCubes.size());
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    state.counters["batches"] = renderer.BatchesLastFrame();
    state.counters["window"] = world.presentation->HasWindow();
}
BENCHMARK(BM_DrawLargestBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The largest layout dealt, landed and past its guide, in an offscreen presentation.
UIMain* OpenLandedLargest(BoardWorld& world, benchmark::State& state) {
    if (!world.presentation) {
        state.SkipWithError("no presentation");
        return nullptr;
    }
    UIMain* board = world.Open(LevelSelector::FixedLevels + 1);
    world.engine->StepFrames(180);
    if (!board || board->levelCubes.empty()) {
        state.SkipWithError("no board or no tiles dealt: are the templates and layouts in the source tree?");
        return nullptr;
    }
    return board;
}

void BM_RasterLargestBoard(benchmark::State& state) {
    BoardWorld world(true, false, true, int(state.range(0)), int(state.range(1)));
    UIMain* board = OpenLandedLargest(world, state);
    if (!board) return;
    engine::Scene& scene = world.engine->GetScene();
    engine::Renderer& renderer = world.presentation->GetRenderer();
    engine::WidgetSystem& widgets = world.presentation->Widgets();
    widgets.Draw(scene, renderer, true);  // the shrunk copies are made once
    long long frames = 0, allocated = 0;
    for (auto _ : state) {
        const long long before = CountedAllocations();
        widgets.Draw(scene, renderer, true);
        allocated += CountedAllocations() - before;
        ++frames;
    }
    state.counters["tiles"] = static_cast<double>(board->levelCubes.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_RasterLargestBoard)->Args({489, 870})->Args({720, 1280})->Unit(benchmark::kMillisecond);

void BM_IdleFrameLargestBoard(benchmark::State& state) {
    BoardWorld world(true, false, true, 720, 1280, true);
    UIMain* board = OpenLandedLargest(world, state);
    if (!board) return;
    long long frames = 0, allocated = 0;
    for (auto _ : state) {
        const long long before = CountedAllocations();
        world.engine->Step();
        allocated += CountedAllocations() - before;
        ++frames;
    }
    state.counters["tiles"] = static_cast<double>(board->levelCubes.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["idle_s"] = world.engine->IdleSeconds();
}
BENCHMARK(BM_IdleFrameLargestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
