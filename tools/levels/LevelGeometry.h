#pragma once
// The board geometry the layouts are made for, shared with the board screen: the board
// area is 680 x 860 reference pixels with positions relative to its centre (x right,
// y up), and a tile is 88 x 96.

#include <vector>

#include "data/CubeData.h"

namespace levels {

inline constexpr float BoardWidth = 680;
inline constexpr float BoardHeight = 860;
inline constexpr float TileWidth = 88;
inline constexpr float TileHeight = 96;

// Tiles overlap when their rectangles share area; touching edges do not cover.
inline bool TilesOverlap(const CubeData& a, const CubeData& b) {
    const float dx = a.vc.x - b.vc.x, dy = a.vc.y - b.vc.y;
    return (dx < 0 ? -dx : dx) < TileWidth && (dy < 0 ? -dy : dy) < TileHeight;
}

inline bool TileInsideBoard(const CubeData& cd) {
    return cd.vc.x - TileWidth / 2 >= -BoardWidth / 2 && cd.vc.x + TileWidth / 2 <= BoardWidth / 2 &&
           cd.vc.y - TileHeight / 2 >= -BoardHeight / 2 && cd.vc.y + TileHeight / 2 <= BoardHeight / 2;
}

// The covering list of every position: the ids of all later positions that overlap it.
std::vector<std::vector<int>> CoveringLists(const std::vector<CubeData>& positions);

}  // namespace levels
