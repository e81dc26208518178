#include "game/LevelSelector.h"

#include <vector>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "data/ABManager.h"

namespace {

constexpr int MaxFaces = 30;

}  // namespace

LevelSelector::LevelSelector(LevelManager::LayoutSource source) : source_(std::move(source)) {}

std::optional<LevelData> LevelSelector::ReadUsable(int fileNumber, bool report) const {
    const std::string path = LevelManager::LayoutPath(fileNumber);
    auto text = source_ ? source_(fileNumber) : std::nullopt;
    if (!text) {
        if (report) engine::Log::Error("LevelSelector: layout {} \"{}\": missing from the level bundle", fileNumber, path);
        return std::nullopt;
    }
    std::string error;
    auto layout = LevelData::FromJson(*text, &error);
    if (!layout) {
        if (report) engine::Log::Error("LevelSelector: layout {} \"{}\": {}", fileNumber, path, error);
        return std::nullopt;
    }
    const int n = static_cast<int>(layout->lstCD.size());
    if (n == 0 || n % 3 != 0 || layout->typeCount < 1 || layout->typeCount > MaxFaces || n / 3 < layout->typeCount) {
        if (report) engine::Log::Error("LevelSelector: layout {} \"{}\": {} positions with typeCount {} cannot be dealt", fileNumber,
                           path, n, layout->typeCount);
        return std::nullopt;
    }
    return layout;
}

std::optional<LevelData> LevelSelector::ChooseLevel() {
    auto& levels = LevelManager::Instance();
    auto& player = DataManager::Instance().playerData;
    // Without layouts (a missing bundle) there is nothing to deal, and the stored layout
    // counter must not be moved to a replay that cannot exist.
    if (levels.dicLevel.empty()) {
        engine::Log::Error("LevelSelector: level {}: the level dictionary is empty, nothing to deal", player.level);
        played_ = 0;
        return std::nullopt;
    }
    if (static_cast<int>(levels.dicLevel.size()) < levels.LevelId) {
        levels.LevelId = PickReplayLevel();
        player.realLv = levels.LevelId;
    }
    const bool fixed = player.level <= FixedLevels;
    const int wanted = fixed ? player.level : levels.LevelId;
    if (levels.dicLevel.contains(wanted)) {
        if (auto layout = ReadUsable(wanted, true)) {
            played_ = wanted;
            return layout;
        }
    }
    // The next usable layout in key order, wrapping to the first.
    std::vector<int> order;
    for (auto it = levels.dicLevel.upper_bound(wanted); it != levels.dicLevel.end(); ++it) order.push_back(it->first);
    for (auto it = levels.dicLevel.begin(); it != levels.dicLevel.end() && it->first < wanted; ++it) order.push_back(it->first);
    // Only the wanted layout's fault is logged: a broken bundle would otherwise log
    // every file at every level.
    for (int key : order) {
        auto layout = ReadUsable(key, false);
        if (!layout) continue;
        engine::Log::Warning("LevelSelector: level {} plays layout {} in place of {}, which is not usable", player.level,
                             key, wanted);
        played_ = key;
        // Past the fixed levels LevelId names the layout played, so that the win counts
        // it and the advance moves on from it.
        if (!fixed) {
            levels.LevelId = key;
            player.realLv = key;
        }
        return layout;
    }
    engine::Log::Error("LevelSelector: level {}: no usable layout in the level dictionary ({} entries)", player.level,
                       levels.dicLevel.size());
    played_ = 0;
    return std::nullopt;
}

void LevelSelector::AdvanceAfterWin() {
    auto& levels = LevelManager::Instance();
    auto& player = DataManager::Instance().playerData;
    if (levels.dicLevel.empty()) return;
    // find, not operator[]: a missing key must not grow the dictionary.
    if (auto it = levels.dicLevel.find(levels.LevelId); it != levels.dicLevel.end()) ++it->second.lvUsedTimes;
    if (static_cast<int>(levels.dicLevel.size()) < player.level) levels.LevelId = PickReplayLevel();
    else if (levels.LevelId < PlayerData::kMaxLevel) ++levels.LevelId;
    player.realLv = levels.LevelId;
}

int LevelSelector::PickReplayLevel() {
    const auto& dic = LevelManager::Instance().dicLevel;
    if (dic.empty()) {
        engine::Log::Error("LevelSelector: no layout to replay, the level dictionary is empty");
        return 1;
    }
    std::vector<int> collected;
    while (true) {
        int fewest = -1;
        for (const auto& [key, entry] : dic) {
            if (entry.lvUsedTimes <= replayUseLimit) collected.push_back(key);
            else if (fewest < 0 || entry.lvUsedTimes < fewest) fewest = entry.lvUsedTimes;
        }
        if (!collected.empty()) break;
        // Raising the limit one by one ends at the smallest counter; go there at once.
        replayUseLimit = fewest;
    }
    const int count = static_cast<int>(collected.size());
    const int first = count > ReplaySkip ? ReplaySkip : 0;
    return collected[engine::Random::Shared().Range(first, count)];
}

LevelManager::LayoutSource LevelSelector::BundleSource() {
    return [](int fileNumber) -> std::optional<std::string> {
        auto asset = ABManager::LoadResource(LevelManager::LayoutPath(fileNumber));
        if (!asset) return std::nullopt;
        return std::move(asset->text);
    };
}
