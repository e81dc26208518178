#pragma once
// One dealt tile. The board's list of dealt tiles and the tile view share it.

#include <memory>

#include "data/CubeData.h"

struct CubeInfo {
    int id = 0;
    int size = 0;        // the face, 1 to 30
    int rewardType = 0;  // 0 none; 1 and 2 the mark kinds
    std::shared_ptr<CubeData> cd = std::make_shared<CubeData>();
    std::shared_ptr<CubeData> lastCd = std::make_shared<CubeData>();

    CubeInfo() = default;
    // A dealt tile on its position, without the two empty records a new tile starts with.
    CubeInfo(int id, int size, int rewardType, std::shared_ptr<CubeData> position)
        : id(id), size(size), rewardType(rewardType), cd(position), lastCd(std::move(position)) {}

    // Assigns the position and, as every assignment of it does, the undo position.
    void SetCd(std::shared_ptr<CubeData> position) {
        cd = position;
        lastCd = std::move(position);
    }
};
