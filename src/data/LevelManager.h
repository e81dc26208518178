#pragma once
// The level dictionary: file number -> layout entry, built from the level bundle at
// start-up, with the win counters that the level-use file keeps across restarts.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelUseData.h"

class LevelManager {
public:
    static LevelManager& Instance();

    // Built in ascending key order, so key order is also insertion order.
    std::map<int, LevelUseData> dicLevel;
    int LevelId = 1;

    static constexpr int LevelFileCount = 415;
    static constexpr std::string_view LevelBundleName = "leveldatafile";

    // The start-up step of the save data: loads the level bundle, builds dicLevel from its
    // layouts and applies the counters stored in the level-use file. A bundle in the data
    // folder with no usable layout gives way to the packaged one.
    void LoadLevels();

    // Layout text by file number, or nothing when there is none.
    using LayoutSource = std::function<std::optional<std::string>(int fileNumber)>;
    // Rebuilds dicLevel from layouts 1 to LevelFileCount. A file that is missing, not a
    // layout, or has a face count outside 1 to 30 is left out with one log line; a
    // position count that is not a multiple of 3 is left out silently. Given `faults`, the
    // lines are put there instead of the log, without the module prefix.
    void BuildLevels(const LayoutSource& source, std::vector<std::string>* faults = nullptr);

    // The level-use file: {"<key>": {"id": n, "lvUsedTimes": n}, ...}. Reading also takes
    // an empty object, and entries that carry "cardDataList", which is ignored.
    std::string LevelUseJson() const;
    // Copies the stored counters onto the entries that still exist. False, and `error`
    // says why, when the text is not such a file; dicLevel is then unchanged.
    bool ApplyLevelUse(std::string_view text, std::string* error = nullptr);
    void SaveLevelUseData() const;
    void LoadLevelUseData();  // applies the file when there is one

    // "Assets/DataFile/LEVEL_<n>.txt"
    static std::string LayoutPath(int fileNumber);
};
