#pragma once
// Marks one good of the coin redemption list (its amount, its price); the list screen
// fills and binds it.

#include "engine/Component.h"

class UIWithdarwCoinGoodItem : public engine::Component {};
