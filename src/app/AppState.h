#pragma once
// Everything the game keeps for one run, layer by layer, made when the program starts and
// installed until it ends. main() makes it before the engine, so it outlives every
// component, and the save writer it holds finishes the last saves when it goes.

#include "data/DataState.h"
#include "data/StateSlot.h"
#include "framework/FrameworkState.h"
#include "game/GameState.h"
#include "screens/ScreensState.h"
#include "sdk/SdkState.h"
#include "ui/UiState.h"

using AppState =
    InstalledStates<DataState, VoreloSDK::SdkState, VoreloFW::FrameworkState, UiState, GameState, ScreensState>;
