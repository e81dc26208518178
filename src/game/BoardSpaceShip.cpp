/*
 * Wires the ship's button and flight at start, so that a tap plays the button sound, ends the
 * crossing and then opens the coin pop-up.
 */
#include "game/BoardSpaceShip.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "game/BoardPopup.h"
#include "game/BoardSound.h"
#include "ui/SpaceShipFlight.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

void BoardSpaceShip::Start() {
    if (auto* button = GetNode().GetComponent<engine::Button>())
        button->onClick().AddListener([self = SelfRef<BoardSpaceShip>()] {
            if (auto* ship = self.Get()) ship->OnTap();
        });
    // A mayCross already set before Start is kept; this rule only fills an empty one.
    if (auto* flight = GetNode().GetComponent<SpaceShipFlight>(); flight && !flight->mayCross)
        flight->mayCross = [] { return !BoardPopup::BoardCovered(); };
}

void BoardSpaceShip::OnTap() {
    BoardSound::PlayButton();
    if (auto* flight = GetNode().GetComponent<SpaceShipFlight>()) flight->EndCrossing();
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UISpaceShipCoin, false);
}
