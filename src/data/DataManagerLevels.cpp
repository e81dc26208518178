// DataManager's level members: the face table and dealing a layout.

#include "data/DataManager.h"
#include "data/Tools.h"
#include "engine/Log.h"
#include "engine/Random.h"

void DataManager::GetAllTypes() {
    for (int face = 1; face <= AllTypeCount; ++face) allTypes.push_back(face);
}

std::vector<std::shared_ptr<CubeInfo>> DataManager::GetLevelCubes(const LevelData& level) {
    const int n = static_cast<int>(level.lstCD.size());
    if (n % 3 != 0) {
        engine::Log::Error("关卡item数量不对，不是3的倍数");
        return {};
    }
    if (n / 3 < level.typeCount) {
        engine::Log::Error("关卡item数量不对，可设置type数量不足");
        return {};
    }
    // A face count of 0 would divide by zero below, and more faces than the table holds
    // would empty the pool of PickFaces.
    if (level.typeCount < 1 || level.typeCount > static_cast<int>(allTypes.size())) {
        engine::Log::Error("DataManager: layout {} has typeCount {}, outside 1 to {}; dealing nothing", level.id,
                           level.typeCount, allTypes.size());
        return {};
    }
    const std::vector<int> faces = PickFaces(level.typeCount);
    const std::vector<int> marks = PickRewardPositions(n);
    const bool marked = playerData.level >= 2;

    auto markOf = [&](int j) { return !marked ? 0 : (j == marks[0] || j == marks[2]) ? 2 : (j == marks[1] ? 1 : 0); };

    // The dealing order is shuffled as indices and each tile made once on its position:
    // the same draws as shuffling the tiles themselves, without moving shared records.
    std::vector<int> order(n);
    for (int j = 0; j < n; ++j) order[j] = j;
    // Level 1 keeps layout order, so that each triple lies on three consecutive positions.
    if (marked) order = Tools::RandomSortList(order);

    std::vector<std::shared_ptr<CubeInfo>> dealt;
    dealt.reserve(n);
    for (int j = 0; j < n; ++j) {
        const int id = order[j];
        dealt.push_back(std::make_shared<CubeInfo>(id, faces[(id / 3) % level.typeCount], markOf(id),
                                                   std::make_shared<CubeData>(level.lstCD[j])));
    }
    return dealt;
}

std::vector<int> DataManager::PickFaces(int count) {
    std::vector<int> pool = allTypes;
    std::vector<int> picked;
    picked.reserve(count);
    for (int i = 0; i < count && !pool.empty(); ++i) {
        pool = Tools::RandomSortList(pool);
        picked.push_back(pool.back());
        pool.pop_back();
    }
    return picked;
}

std::vector<int> DataManager::PickRewardPositions(int count) {
    const int third = count / 3;
    auto& random = engine::Random::Shared();
    std::vector<int> positions;
    for (int k = 0; k < 3; ++k) positions.push_back(random.Range(k * third, (k + 1) * third));
    return positions;
}
