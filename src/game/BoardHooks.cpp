/*
 * Forwards the call by run-time cast; a null overlay is ignored.
 */
#include "game/BoardHooks.h"

#include "engine/Component.h"

void BoardHooks::ChangeBtnPos(engine::Component* overlay, int position) {
    if (auto* home = dynamic_cast<HomeOverlay*>(overlay)) home->ChangeBtnPos(position);
}
