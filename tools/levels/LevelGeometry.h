#pragma once
// Which positions cover which, from the board geometry in LevelData.

#include <vector>

#include "data/LevelData.h"

namespace levels {

// Tiles overlap when their rectangles share area; touching edges do not cover.
inline bool TilesOverlap(const CubeData& a, const CubeData& b) {
    const float dx = a.vc.x - b.vc.x, dy = a.vc.y - b.vc.y;
    return (dx < 0 ? -dx : dx) < LevelData::TileWidth && (dy < 0 ? -dy : dy) < LevelData::TileHeight;
}

// The covering list of every position: the ids of all later positions that overlap it.
std::vector<std::vector<int>> CoveringLists(const std::vector<CubeData>& positions);

}  // namespace levels
