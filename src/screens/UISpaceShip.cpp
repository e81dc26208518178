/*
 * Handles the tap on the bonus ship, which sends it home and opens the cash pop-up, and sets up
 * the ship's flight with an arc and, unless one is already set, a rule against crossing while a
 * pop-up shows.
 */
#include "screens/UISpaceShip.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "game/BoardPopup.h"
#include "ui/GameSound.h"
#include "ui/SpaceShipFlight.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

void UISpaceShip::Start() {
    startPosition = GetNode().LocalPosition();
    DrawMoveNumber();
    if (auto* button = GetNode().GetComponent<engine::Button>()) button->onClick().AddListener([self = SelfRef<UISpaceShip>()] {
        if (auto* ship = self.Get()) ship->StopSpaceShipMove();
    });
    if (auto* flight = GetNode().GetComponent<SpaceShipFlight>(); flight && !flight->mayCross)
        flight->mayCross = [] { return !BoardPopup::PopUpShowing(); };
    if (auto* flight = GetNode().GetComponent<SpaceShipFlight>()) flight->move = SpaceShipFlight::Arc;
}

// The 1 is added so that MoveNumberTo itself can be drawn, giving 40 to 80 inclusive.
void UISpaceShip::DrawMoveNumber() { moveNumber = engine::Random::Shared().Range(MoveNumberFrom, MoveNumberTo + 1); }

void UISpaceShip::StopSpaceShipMove() {
    GameSound::PlayButtonSound();
    // Ended before the position is reset, or the tween would carry the ship off again.
    engine::Tween::Kill(&GetNode());
    GetNode().SetLocalPosition(startPosition);
    DrawMoveNumber();
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UISpaceShipPaypal, false);
}
