#pragma once
// One layout file.

#include <vector>

#include "data/CubeData.h"

struct LevelData {
    int id = 0;
    int typeCount = 0;
    std::vector<CubeData> lstCD;  // drawing order
};
