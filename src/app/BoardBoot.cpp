#include "app/BoardBoot.h"

#include "game/BoardComponents.h"
#include "game/BoardHooks.h"
#include "game/BoardScriptSteps.h"
#include "screens/UIMainAllButton.h"

void RegisterBoard() {
    RegisterBoardComponents();
    RegisterBoardScriptSteps();
    BoardHooks::changeBtnPos = [](engine::Component& overlay, int position) {
        if (auto* buttons = dynamic_cast<UIMainAllButton*>(&overlay)) buttons->ChangeBtnPos(position);
    };
}
