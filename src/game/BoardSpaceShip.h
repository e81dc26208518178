#pragma once
// The bonus ship of the board. Its SpaceShipFlight takes it across the top of the board now
// and then while nothing covers the board; a tap on it (its own button) stops it and opens
// the ship's coin pop-up.

#include "engine/Component.h"

class BoardSpaceShip : public engine::Component {
public:
    void OnTap();

protected:
    void Start() override;
};
