/*
 * Registers the data, SDK and framework state for renewal per test.
 */
#include "../FreshState.h"
#include "data/DataState.h"
#include "framework/FrameworkState.h"
#include "sdk/SdkState.h"

MORVANTA_FRESH_STATE_PER_TEST(DataState, VoreloSDK::SdkState, VoreloFW::FrameworkState);
