#include "ui/GameSound.h"

#include "data/PlayerData.h"
#include "ui/UIManager.h"

void GameSound::PlayButtonSound() {}

void GameSound::SetSoundOn(bool) {}

void GameSound::SetMusicOn(bool) {}

void GameSound::ApplyFlags(const PlayerData&) {}

void GameSound::PlayRandomTrack() {}

std::optional<float> GameSound::MusicVolume() { return std::nullopt; }
