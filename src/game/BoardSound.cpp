/*
 * Passes the board's sound and vibration requests on; an effect is dropped when there is no screen
 * manager or player, or when its name parses to no source type.
 */
#include "game/BoardSound.h"

#include "sdk/VoreloApp.h"
#include "ui/AudioController.h"
#include "ui/AudioSourceType.h"
#include "ui/GameSound.h"
#include "ui/UIManager.h"

namespace BoardSound {

void Play(std::string_view effect) {
    auto* manager = UIManager::Instance();
    if (!manager || !manager->audioController) return;
    if (auto type = ParseAudioSourceType(effect)) manager->audioController->SetPlaySource(*type);
}

void PlayButton() { GameSound::PlayButtonSound(); }

void RandomPlayBgm() { GameSound::PlayRandomTrack(); }

void Vibrate() { VoreloSDK::VoreloApp::Vibrator({100, 20}); }

}  // namespace BoardSound
