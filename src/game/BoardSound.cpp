#include "game/BoardSound.h"

#include "sdk/VoreloApp.h"

namespace BoardSound {

void Play(std::string_view) {}

void PlayButton() {}

void RandomPlayBgm() {}

void Vibrate() { VoreloSDK::VoreloApp::Vibrator({100, 20}); }

}  // namespace BoardSound
