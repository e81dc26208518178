/*
 * Asks for fresh DataState and SdkState for each test here.
 */
#include "../FreshState.h"
#include "data/DataState.h"
#include "sdk/SdkState.h"

MORVANTA_FRESH_STATE_PER_TEST(DataState, VoreloSDK::SdkState);
