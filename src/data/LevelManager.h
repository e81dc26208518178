#pragma once
// The level dictionary: file number -> layout entry.

#include <map>

#include "data/LevelUseData.h"

class LevelManager {
public:
    static LevelManager& Instance();

    // Built once in ascending key order, so key order is also insertion order.
    std::map<int, LevelUseData> dicLevel;
    int LevelId = 1;
};
