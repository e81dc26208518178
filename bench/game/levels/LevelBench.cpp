// The level dictionary, dealing and the solver, on the shipped layouts.
#include <benchmark/benchmark.h>

#include <map>

#include "LevelGenerator.h"
#include "LevelSolver.h"
#include "data/DataManager.h"
#include "data/LevelManager.h"
#include "engine/Application.h"
#include "engine/File.h"
#include "engine/Log.h"

namespace {

const std::filesystem::path Shipped = std::filesystem::path(MORVANTA_SOURCE_DIR) / "assets/Source/Levels/Assets/DataFile";

const std::map<int, std::string>& ShippedTexts() {
    static const std::map<int, std::string> texts = [] {
        std::map<int, std::string> all;
        for (int n = 1; n <= LevelManager::LevelFileCount; ++n) {
            all[n] = engine::ReadFile(levels::LevelFile(Shipped, n)).bytes.value_or("");
        }
        return all;
    }();
    return texts;
}

LevelData LargestLayout() {
    LevelData largest;
    for (const auto& [n, text] : ShippedTexts()) {
        auto layout = LevelData::FromJson(text);
        if (layout && layout->lstCD.size() > largest.lstCD.size()) largest = *layout;
    }
    return largest;
}

// Reading and parsing the 415 layout texts into the dictionary (the texts already in memory,
// as they are once the bundle is mounted).
void BM_BuildDictionary(benchmark::State& state) {
    const auto& texts = ShippedTexts();
    auto source = [&](int n) -> std::optional<std::string> { return texts.at(n); };
    auto& levels = LevelManager::Instance();
    levels.BuildLevels(source);
    if (levels.dicLevel.empty()) {
        state.SkipWithError(("no layouts under " + Shipped.string()).c_str());
        return;
    }
    for (auto _ : state) {
        levels.BuildLevels(source);
        benchmark::DoNotOptimize(levels.dicLevel.size());
    }
    levels.dicLevel.clear();
}
BENCHMARK(BM_BuildDictionary)->Unit(benchmark::kMillisecond);

// Start-up as the game does it: the bundle "leveldatafile" opened through ABManager, the
// 415 layouts read from it and the level-use file applied.
void BM_LoadLevelsFromBundle(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Assert);
    auto& levels = LevelManager::Instance();
    levels.LoadLevels();
    if (levels.dicLevel.empty()) {
        state.SkipWithError(("no layouts: no level bundle in the assets folder " +
                             engine::Application::AssetsPath().string())
                                .c_str());
        return;
    }
    for (auto _ : state) {
        levels.LoadLevels();
        benchmark::DoNotOptimize(levels.dicLevel.size());
    }
    state.counters["layouts"] = static_cast<double>(levels.dicLevel.size());
    levels.dicLevel.clear();
}
BENCHMARK(BM_LoadLevelsFromBundle)->Unit(benchmark::kMillisecond);

void BM_DealLargestLayout(benchmark::State& state) {
    const LevelData layout = LargestLayout();
    if (layout.lstCD.empty()) {
        state.SkipWithError(("no layouts under " + Shipped.string()).c_str());
        return;
    }
    auto& data = DataManager::Instance();
    data.allTypes.clear();
    data.GetAllTypes();
    data.playerData.level = 100;
    for (auto _ : state) benchmark::DoNotOptimize(data.GetLevelCubes(layout));
    state.counters["tiles"] = static_cast<double>(layout.lstCD.size());
}
BENCHMARK(BM_DealLargestLayout)->Unit(benchmark::kMicrosecond);

void BM_SolverDeals(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    const bool props = state.range(1) != 0;
    auto layout = LevelData::FromJson(ShippedTexts().at(number));
    if (!layout) {
        state.SkipWithError(("no layout " + std::to_string(number) + " under " + Shipped.string()).c_str());
        return;
    }
    levels::LevelSolver solver(*layout);
    levels::LevelRandom random(1);
    int wins = 0;
    for (auto _ : state) wins += solver.PlayDeal(random, props, number);
    state.SetItemsProcessed(state.iterations());
    state.counters["tiles"] = static_cast<double>(layout->lstCD.size());
    state.counters["win"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolverDeals)->Args({10, 0})->Args({100, 0})->Args({100, 1})->Args({279, 0})->Args({279, 1});

}  // namespace
