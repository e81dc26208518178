/*
 * Lets RegisterComponents set up the board in one call.
 */
#include "app/BoardBoot.h"

#include "game/BoardComponents.h"
#include "game/BoardScriptSteps.h"

void RegisterBoard() {
    RegisterBoardComponents();
    RegisterBoardScriptSteps();
}
