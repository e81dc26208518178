#pragma once
// Validation of layout files and the difficulty curve they make.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelData.h"

namespace levels {

// Problems of one layout: format, counts, geometry against the covering lists,
// reachability of every tile. Empty when the layout is sound.
std::vector<std::string> ValidateLayout(const LevelData& layout, int fileNumber);

// How many distinct stacking layers the positions form (the longest covering chain).
int CountLayers(const LevelData& layout);

struct CheckOptions {
    int deals = 400;
    std::uint64_t seed = 7;
    bool solve = true;
};

struct LevelReport {
    int number = 0;
    std::vector<std::string> problems;
    int tiles = 0, layers = 0, faces = 0;
    double winWithoutProps = 0, winWithProps = 0;
    bool solved = false;
};

// The curve's bars: levels 1 to 10 win 95 % without props, none below 20 % with props,
// every level won at least once.
inline constexpr double EarlyLevelBar = 0.95;
inline constexpr int EarlyLevels = 10;
inline constexpr double PropsBar = 0.20;

LevelReport CheckLevel(const std::optional<LevelData>& layout, const std::string& readError, int number,
                       const CheckOptions& options);
// Reads LEVEL_1.txt to LEVEL_<count>.txt from `folder` and checks each.
std::vector<LevelReport> CheckFolder(const std::filesystem::path& folder, int count, const CheckOptions& options);

std::string CurveTable(const std::vector<LevelReport>& reports);  // markdown
std::string CurveMarkdown(const std::vector<LevelReport>& reports, const CheckOptions& options);

}  // namespace levels
