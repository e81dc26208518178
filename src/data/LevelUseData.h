#pragma once
// One entry of the level dictionary.

#include <vector>

#include "data/CubeData.h"

struct LevelUseData {
    int id = 0;
    int lvUsedTimes = 0;
    std::vector<CubeData> cardDataList;
};
