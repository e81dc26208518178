#pragma once
// The bonus ship of the home screen. Its SpaceShipFlight takes it across now and then while
// nothing covers the home screen; a tap on it (its own button) stops it and opens the ship's
// cash pop-up.

#include "engine/Component.h"
#include "engine/Math.h"

class UISpaceShip : public engine::Component {
public:
    // The tap: stops the ship's tweens, puts it back at its start and opens UISpaceShipPaypal.
    void StopSpaceShipMove();

    engine::Vec3 startPosition;
    int moveNumber = 0;  // drawn from 40 to 80 on the first frame and at every tap

    static constexpr int MoveNumberFrom = 40, MoveNumberTo = 80;

protected:
    void Start() override;

private:
    void DrawMoveNumber();
};
