#pragma once
// The board geometry the layouts are made for (LevelData's, shared with the board screen)
// and the covering it implies.

#include <vector>

#include "data/LevelData.h"

namespace levels {

inline constexpr float BoardWidth = LevelData::BoardWidth;
inline constexpr float BoardHeight = LevelData::BoardHeight;
inline constexpr float TileWidth = LevelData::TileWidth;
inline constexpr float TileHeight = LevelData::TileHeight;

// Tiles overlap when their rectangles share area; touching edges do not cover.
inline bool TilesOverlap(const CubeData& a, const CubeData& b) {
    const float dx = a.vc.x - b.vc.x, dy = a.vc.y - b.vc.y;
    return (dx < 0 ? -dx : dx) < TileWidth && (dy < 0 ? -dy : dy) < TileHeight;
}

// The covering list of every position: the ids of all later positions that overlap it.
std::vector<std::vector<int>> CoveringLists(const std::vector<CubeData>& positions);

}  // namespace levels
