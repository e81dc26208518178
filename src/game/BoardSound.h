#pragma once
// The board's sounds and vibration, played through the screen manager's sound player;
// silent without one (tests, tools).

#include <string_view>

namespace BoardSound {

void Play(std::string_view effect);  // an AudioSourceType member name: "ClickCubeSound"
void PlayButton();                   // UniversalButtonSound
void RandomPlayBgm();
void Vibrate();                      // the match pattern {100, 20}

}  // namespace BoardSound
