/*
 * Requests a fresh DataState for each test through one macro.
 */
#include "../FreshState.h"
#include "data/DataState.h"

MORVANTA_FRESH_STATE_PER_TEST(DataState);
