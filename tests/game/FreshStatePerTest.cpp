/*
 * Hands four state types to the macro for per-test fresh state.
 */
#include "../FreshState.h"
#include "data/DataState.h"
#include "game/GameState.h"
#include "sdk/SdkState.h"
#include "ui/UiState.h"

MORVANTA_FRESH_STATE_PER_TEST(DataState, VoreloSDK::SdkState, UiState, GameState);
