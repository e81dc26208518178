/*
 * Turns the screens' sound requests into volume, pause and play calls on the two channels of the
 * AudioController. Each request looks the player up afresh through the UIManager and does nothing
 * when the manager, the player or the wanted channel is absent.
 */
#include "ui/GameSound.h"

#include "data/PlayerData.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "ui/AudioController.h"
#include "ui/UIManager.h"

namespace {

// The sound player enters itself in the manager when it starts; before that (the
// manager's own first frame) it is found in the scene.
AudioController* Player() {
    UIManager* manager = UIManager::Instance();
    if (!manager) return nullptr;
    if (!manager->audioController) {
        // The manager's own node is tried before the search of the whole scene. A hit is stored in
        // the manager, so later calls skip both.
        AudioController* found = manager->GetNode().GetComponent<AudioController>();
        if (!found) found = manager->GetNode().GetScene().FindComponent<AudioController>();
        if (found) manager->audioController = found->SelfRef<AudioController>();
    }
    return manager->audioController.Get();
}

engine::AudioSource* Music() {
    AudioController* player = Player();
    return player ? player->BGAudioSource.Get() : nullptr;
}

engine::AudioSource* Effects() {
    AudioController* player = Player();
    return player ? player->OtherAudioSource.Get() : nullptr;
}

}  // namespace

void GameSound::PlayButtonSound() {
    if (AudioController* player = Player()) player->SetPlaySource(AudioSourceType::UniversalButtonSound);
}

void GameSound::SetSoundOn(bool on) {
    if (engine::AudioSource* effects = Effects()) effects->SetVolume(on ? 1.0f : 0.0f);
}

void GameSound::SetMusicOn(bool on) {
    engine::AudioSource* music = Music();
    if (!music) return;
    // Pausing as well as muting holds the track at its position, from where UnPause carries on
    // when the music is switched back on.
    if (!on) {
        music->SetVolume(0);
        music->Pause();
        return;
    }
    music->SetVolume(MusicOnVolume);
    music->UnPause();
    if (!music->IsPlaying()) music->Play();  // nothing was paused: start the track
}

// Sets volumes only and neither pauses nor starts a track, unlike SetMusicOn. With isOnMusic set
// the music channel gets 0.7, otherwise 0.
void GameSound::ApplyFlags(const PlayerData& player) {
    if (engine::AudioSource* effects = Effects()) effects->SetVolume(player.isOnSound ? 1.0f : 0.0f);
    if (engine::AudioSource* music = Music()) music->SetVolume(player.isOnMusic ? MusicOnVolume : 0.0f);
}

void GameSound::PlayRandomTrack() {
    if (AudioController* player = Player()) player->RandomPlayBgm();
}

std::optional<float> GameSound::MusicVolume() {
    engine::AudioSource* music = Music();
    if (!music) return std::nullopt;
    return music->Volume();
}
