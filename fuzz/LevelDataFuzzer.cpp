// Feeds arbitrary text to the layout reader and the level-use reader: neither may crash,
// hang or leak, and a layout that is accepted must read back the same from our writer.
#include <cstdint>
#include <string_view>

#include "data/LevelData.h"
#include "data/LevelManager.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrLevel(engine::LogLevel::Assert), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto layout = LevelData::FromJson(text, &error)) {
        const std::string written = layout->ToJson();
        auto again = LevelData::FromJson(written, &error);
        if (!again || again->ToJson() != written) __builtin_trap();
    }
    auto& levels = LevelManager::Instance();
    if (levels.dicLevel.empty())
        for (int key = 1; key <= 40; ++key) levels.dicLevel[key] = LevelUseData{key, 0, {}};
    (void)levels.ApplyLevelUse(text, &error);
    if (levels.dicLevel.size() != 40) __builtin_trap();
    for (const auto& [key, entry] : levels.dicLevel)
        if (entry.lvUsedTimes < 0) __builtin_trap();
    return 0;
}
