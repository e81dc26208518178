#pragma once
// Everything the game keeps for one run, layer by layer, made when the program starts and
// installed until it ends. main() makes it before the engine, so it outlives every
// component, and the save writer it holds finishes the last saves when it goes.

#include "data/DataState.h"
#include "framework/FrameworkState.h"
#include "game/GameState.h"
#include "screens/ScreensState.h"
#include "sdk/SdkState.h"
#include "ui/UiState.h"

class AppState {
public:
    AppState() = default;
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

private:
    // Lowest layer first, each installed as soon as it is made; dropped in the reverse order.
    DataState data_;
    DataState::Scope dataInstalled_{data_};
    VoreloSDK::SdkState sdk_;
    VoreloSDK::SdkState::Scope sdkInstalled_{sdk_};
    VoreloFW::FrameworkState framework_;
    VoreloFW::FrameworkState::Scope frameworkInstalled_{framework_};
    UiState ui_;
    UiState::Scope uiInstalled_{ui_};
    GameState game_;
    GameState::Scope gameInstalled_{game_};
    ScreensState screens_;
    ScreensState::Scope screensInstalled_{screens_};
};
