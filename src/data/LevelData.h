#pragma once
// One layout file, and the reader and writer of its JSON form.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CubeData.h"

struct LevelData {
    int id = 0;
    int typeCount = 0;
    std::vector<CubeData> lstCD;  // drawing order

    // Layouts larger than this are not authored data but a damaged or hostile file.
    static constexpr int MaxPositions = 2000;
    static constexpr float MaxCoordinate = 100000.0f;

    // The board the layouts are made for: 680 x 860 reference pixels, positions relative to
    // its centre (x right, y up), each carrying a whole 88 x 96 tile.
    static constexpr float BoardWidth = 680, BoardHeight = 860, TileWidth = 88, TileHeight = 96;
    static bool TileInsideBoard(const CubeData& cd);

    // Reads a layout. Keys are matched by name, other keys are ignored and a missing key
    // keeps its default. Text that is not a layout that can be finished (not JSON, a wrong
    // type, a covering list naming an unknown position, positions covering each other, a
    // tile off the board, an absurd size) yields nothing and `error` says why.
    static std::optional<LevelData> FromJson(std::string_view text, std::string* error = nullptr);

    // The file form: one position a line, integral coordinates without a fraction,
    // so that the generator's output is stable byte for byte.
    std::string ToJson() const;
};
