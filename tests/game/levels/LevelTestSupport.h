#pragma once
// Small fixtures for the level tests: plain layouts, a log recorder, a clean dictionary.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../../LogCapture.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelManager.h"
#include "engine/Log.h"

namespace levels_test {

// `n` positions side by side (nothing covers anything), ids 1..n, rows of 59 on the board.
inline LevelData FlatLayout(int n, int typeCount, int id = 1) {
    LevelData level;
    level.id = id;
    level.typeCount = typeCount;
    for (int i = 0; i < n; ++i) {
        CubeData cd;
        cd.id = i + 1;
        cd.vc = {static_cast<float>(((i + 29) % 59 - 29) * 10), static_cast<float>(i / 59 * 10), 0};
        level.lstCD.push_back(cd);
    }
    return level;
}

// The lines above Info written meanwhile: what the level code found wrong.
class LogRecorder : public testsupport::LogCapture {
public:
    LogRecorder() : LogCapture({.console = std::nullopt, .least = engine::LogLevel::Warning, .observer = {}}) {}
};

// A dictionary of `count` layouts with keys 1..count, minus `gaps`.
inline void FillDictionary(int count, std::vector<int> gaps = {}) {
    auto& dic = LevelManager::Instance().dicLevel;
    dic.clear();
    for (int key = 1; key <= count; ++key) {
        if (std::find(gaps.begin(), gaps.end(), key) != gaps.end()) continue;
        dic[key] = LevelUseData{key, 0, {}};
    }
}

// Layout texts by file number, as the bundle would give them.
struct FakeBundle {
    std::map<int, std::string> files;
    LevelManager::LayoutSource Source() const {
        return [this](int n) -> std::optional<std::string> {
            auto it = files.find(n);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

}  // namespace levels_test
