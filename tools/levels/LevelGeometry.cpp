/*
 * Compares each position with those after it and records the overlapping ids, so input order
 * decides which tile covers which, whatever their layers.
 */
#include "LevelGeometry.h"

namespace levels {

std::vector<std::vector<int>> CoveringLists(const std::vector<CubeData>& positions) {
    std::vector<std::vector<int>> lists(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        for (std::size_t j = i + 1; j < positions.size(); ++j) {
            if (TilesOverlap(positions[i], positions[j])) lists[i].push_back(positions[j].id);
        }
    }
    return lists;
}

}  // namespace levels
