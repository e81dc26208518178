#pragma once
// What the screens ask of the sound player (AudioController, entered in the screen
// manager): the button click, and the two switches of the settings. Each is silent when
// there is no sound player.

#include <optional>

struct PlayerData;

class GameSound {
public:
    // UniversalButtonSound on the effects channel: nearly every button plays it first.
    static void PlayButtonSound();
    // Effects channel volume 1 (on) or 0 (off).
    static void SetSoundOn(bool on);
    // Music channel at 0.7 and playing (on), or at 0 and paused (off).
    static void SetMusicOn(bool on);
    // At start-up, before the first track: the stored flags as channel volumes (0 when
    // off), so a muted player hears nothing, also after the next track starts.
    static void ApplyFlags(const PlayerData& player);
    // A random background track (AudioController::RandomPlayBgm).
    static void PlayRandomTrack();
    // The music channel's volume, or nothing without a sound player (automation checks).
    static std::optional<float> MusicVolume();

    static constexpr float MusicOnVolume = 0.7f;
};
