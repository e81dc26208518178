/*
 * Converts effect sounds to their resource names and back through one table indexed by enumerator
 * value, so the table must keep the enum's order.
 */
#include "ui/AudioSourceType.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 11> kNames = {
    "CreateCubesSound", "LevelUpSound", "EliminateSound", "UniversalButtonSound", "RotarySound", "ClickCubeSound",
    "CollectCoinStar",  "FaildSound",   "GetCoin",        "GetPaypal",            "GetPaypalStar",
};

}  // namespace

std::string_view ToString(AudioSourceType type) {
    // A negative value turns into a huge index, so the single bound check rejects it too.
    auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<AudioSourceType> ParseAudioSourceType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AudioSourceType>(i);
    return std::nullopt;
}
