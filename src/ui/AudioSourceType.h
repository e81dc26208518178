#pragma once
// The effect sounds. Each plays the resource "Sound/" followed by its member name.

#include <optional>
#include <string_view>

enum class AudioSourceType {
    CreateCubesSound = 0,
    LevelUpSound = 1,
    EliminateSound = 2,
    UniversalButtonSound = 3,
    RotarySound = 4,
    ClickCubeSound = 5,
    CollectCoinStar = 6,
    FaildSound = 7,
    GetCoin = 8,
    GetPaypal = 9,
    GetPaypalStar = 10,
};

// The member name ("UniversalButtonSound"); empty for a value outside the table.
std::string_view ToString(AudioSourceType type);
std::optional<AudioSourceType> ParseAudioSourceType(std::string_view name);
