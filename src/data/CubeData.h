#pragma once
// One position of a level layout.

#include <vector>

#include "engine/Math.h"

struct CubeData {
    int id = 0;
    engine::Vec3 vc;
    int layer = 0;
    std::vector<int> ids;  // positions on top of this one
};
