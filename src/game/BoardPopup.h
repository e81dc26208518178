#pragma once
// The pop-in and pop-out of the board's pop-ups: their panel scales from 0 to 1 and back
// over the screen manager's animatorTime (0.3 s without a manager).

#include <functional>
#include <string_view>

namespace engine {
class Node;
}

namespace BoardPopup {

float AnimatorTime();
void PopIn(engine::Node* panel);
// Scales the panel to 0, then runs `then` (also when there is no panel).
void PopOut(engine::Node* panel, std::function<void()> then);

// Screens of the manager's layer that are pop-ups over what lies below: not the home
// screen, the board, the overlay, the tip toast, the reward flight or the loading bar.
bool IsPopUp(std::string_view screen);
// A pop-up of the manager's layer is showing.
bool PopUpShowing();
// A pop-up or the home screen is showing over the board.
bool BoardCovered();

}  // namespace BoardPopup
