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

    // Reads a layout. Keys are matched by name, other keys are ignored and a missing key
    // keeps its default. Text that is not a layout (not JSON, a wrong type, a covering
    // list naming an unknown position, an absurd size) yields nothing and `error` says why.
    static std::optional<LevelData> FromJson(std::string_view text, std::string* error = nullptr);

    // The file form: one position a line, integral coordinates without a fraction,
    // so that the generator's output is stable byte for byte.
    std::string ToJson() const;
};
