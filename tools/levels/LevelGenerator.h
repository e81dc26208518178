#pragma once
// The layout generator: writes the shipped levels from a shape library, a difficulty
// curve and the solver, which lowers a level's face count until the level plays fair.
// The same seed gives byte-identical files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/LevelData.h"

namespace levels {

inline constexpr std::uint64_t ShippedSeed = 20261229;
inline constexpr int ShippedLevelCount = 415;

struct GeneratorOptions {
    std::uint64_t seed = ShippedSeed;
    int count = ShippedLevelCount;
    int tuneDeals = 240;  // solver deals per trial when tuning a level's face count
};

struct GeneratedLevel {
    LevelData layout;
    std::string shape;
    std::string recipe;
    int layers = 0;
};

// The curve's wish for one level before tuning.
struct LevelPlan {
    int tiles = 0;
    int minLayers = 1, maxLayers = 1;
    int minFaces = 3, maxFaces = 3;
    double minWinWithoutProps = 0;  // the solver's bars for tuning the face count
    double minWinWithProps = 0;
};

LevelPlan PlanLevel(int number);
std::vector<GeneratedLevel> GenerateLevels(const GeneratorOptions& options);

// The file of a level: "LEVEL_<n>.txt" under `folder`.
std::filesystem::path LevelFile(const std::filesystem::path& folder, int number);
// Writes LEVEL_1.txt ... into `folder`; false (and `error` set) when a file cannot be written.
bool WriteLevels(const std::vector<GeneratedLevel>& levels, const std::filesystem::path& folder, std::string& error);

}  // namespace levels
