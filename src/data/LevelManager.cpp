/*
 * Turns numbered layout texts into a dictionary of levels and keeps a win counter in each entry.
 * LoadLevels drives the start-up: it opens the bundle, has BuildLevels parse and filter the
 * layouts, then lets LoadLevelUseData put the stored counters on top. That order matters, since
 * building sets the counters to 0 and ApplyLevelUse reaches only entries already in dicLevel.
 * Saving runs the other way, from dicLevel through LevelUseJson to the file.
 */
#include "data/LevelManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/DataPath.h"
#include "data/FileSaver.h"
#include "data/LevelData.h"
#include "data/SaveData.h"
#include "data/SaveFileReader.h"
#include "engine/Log.h"
#include "data/ABManager.h"
#include "data/DataState.h"

namespace {

constexpr int MaxFaces = 30;
// A counter beyond this is not a player's wins but a damaged file.
constexpr int MaxUsedTimes = 1'000'000;

}  // namespace

LevelManager& LevelManager::Instance() { return DataState::Current().levelManager; }

std::string LevelManager::LayoutPath(int fileNumber) {
    return fmt::format("{}{}.txt", DataPath::LevelABFilePath, fileNumber);
}

void LevelManager::LoadLevels() {
    if (!ABManager::LoadAssetBundle(LevelBundleName)) {
        // Every layout lives in the bundle: one line says so, rather than one for each file.
        engine::Log::Error("LevelManager: the level bundle \"{}\" cannot be loaded; there are no layouts",
                           LevelBundleName);
        dicLevel.clear();
        return;
    }
    const LayoutSource bundle = [](int n) -> std::optional<std::string> {
        auto asset = ABManager::LoadResource(LayoutPath(n));
        if (!asset) return std::nullopt;
        return std::move(asset->text);
    };
    if (ABManager::IsFromDataFolder(LevelBundleName)) {
        // A downloaded bundle that holds nothing playable would strand the player: its
        // faults are told in one line and the packaged layouts are played instead.
        std::vector<std::string> faults;
        // Faults are collected rather than logged, because their use depends on the result: a
        // count and the first one if nothing was playable, one log line each if something was.
        BuildLevels(bundle, &faults);
        if (dicLevel.empty()) {
            std::string why = "has no usable layout";
            if (!faults.empty()) why += fmt::format(" ({} faults, the first: {})", faults.size(), faults.front());
            if (!ABManager::UsePackaged(LevelBundleName, why)) {
                engine::Log::Error("LevelManager: the level bundle \"{}\" cannot be loaded; there are no layouts",
                                   LevelBundleName);
                // dicLevel is empty on this path, so there are no entries for stored counters to
                // go to.
                return;
            }
            BuildLevels(bundle);
        } else {
            for (const std::string& fault : faults) engine::Log::Error("LevelManager: {}", fault);
        }
    } else {
        BuildLevels(bundle);
    }
    LoadLevelUseData();
}

void LevelManager::BuildLevels(const LayoutSource& source, std::vector<std::string>* faults) {
    auto fault = [faults](std::string line) {
        if (faults) faults->push_back(std::move(line));
        else engine::Log::Error("LevelManager: {}", line);
    };
    dicLevel.clear();
    for (int n = 1; n <= LevelFileCount; ++n) {
        auto text = source(n);
        if (!text) {
            fault(fmt::format("layout {} \"{}\": missing from the level bundle", n, LayoutPath(n)));
            continue;
        }
        std::string error;
        auto layout = LevelData::FromJson(*text, &error);
        if (!layout) {
            fault(fmt::format("layout {} \"{}\": {}", n, LayoutPath(n), error));
            continue;
        }
        // Tested before typeCount, so a layout of 10 positions with typeCount 0 is dropped without
        // a fault line.
        if (layout->lstCD.size() % 3 != 0) continue;
        if (layout->typeCount < 1 || layout->typeCount > MaxFaces) {
            fault(fmt::format("layout {} \"{}\": typeCount {} outside 1 to {}", n, LayoutPath(n),
                              layout->typeCount, MaxFaces));
            continue;
        }
        // The key is the file number, not the id inside the layout; the two are stored separately
        // and the counters are matched by file number.
        dicLevel.emplace(n, LevelUseData{layout->id, 0, std::move(layout->lstCD)});
    }
}

std::string LevelManager::LevelUseJson() const {
    // The ordered form keeps insertion order, so key 2 is written before key 10; the default json
    // type would sort the keys as text and put "10" first.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, entry] : dicLevel)
        json[std::to_string(key)] = {{"id", entry.id}, {"lvUsedTimes", entry.lvUsedTimes}};
    return json.dump();
}

bool LevelManager::ApplyLevelUse(std::string_view text, std::string* error) {
    auto fail = [&](std::string what) {
        if (error) *error = std::move(what);
        return false;
    };
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    // Counters are gathered here first and copied only after the whole text has passed, so a bad
    // entry near the end leaves dicLevel untouched.
    std::map<int, int> counters;
    for (const auto& [name, entry] : json.items()) {
        int key = 0;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), key);
        // The number must use up the whole key: "12" passes, while "12a" and an empty key fail.
        if (ec != std::errc() || end != name.data() + name.size())
            return fail(fmt::format("key \"{}\" is not a file number", name));
        if (!entry.is_object()) return fail(fmt::format("entry {} is not an object", key));
        auto used = entry.find("lvUsedTimes");
        // An entry without a counter is accepted and leaves the level's present count alone.
        if (used == entry.end()) continue;
        if (!used->is_number_integer()) return fail(fmt::format("lvUsedTimes of entry {} is not an integer", key));
        // Out-of-range counts are pulled in rather than refused: -5 becomes 0 and 2000000 becomes
        // 1000000.
        counters[key] = static_cast<int>(std::clamp<std::int64_t>(used->get<std::int64_t>(), 0, MaxUsedTimes));
    }
    for (const auto& [key, used] : counters)
        if (auto it = dicLevel.find(key); it != dicLevel.end()) it->second.lvUsedTimes = used;
    return true;
}

void LevelManager::SaveLevelUseData() const {
    const auto file = SaveData::FilePath(DataPath::LevelUseDataFilePath);
    FileSaver::Instance().Save(file, LevelUseJson());
    // The data field of this line is a constant text, not the JSON handed to Save.
    engine::Log::Info("write data：path：{} , data: {}", file.string(),
                      "System.Collections.Generic.Dictionary`2[System.Int32,LevelUseData]");
}

void LevelManager::LoadLevelUseData() {
    const auto file = SaveData::FilePath(DataPath::LevelUseDataFilePath);
    auto text = SaveFileReader::Read(file, "LevelManager");
    // Having no text is not an error here; the counters stay as BuildLevels set them.
    if (!text) return;
    std::string error;
    if (ApplyLevelUse(*text, &error)) return;
    engine::Log::Error("LevelManager: cannot read \"{}\": {}; {}, win counters start at 0", file.string(), error,
                       SaveFileReader::KeepAside(file));
}
