#pragma once
// The pop-in and pop-out of the board's pop-ups: their panel scales from 0 to 1 and back
// over the screen manager's animatorTime (0.3 s without a manager).

#include <functional>

namespace engine {
class Node;
}

namespace BoardPopup {

float AnimatorTime();
void PopIn(engine::Node* panel);
// Scales the panel to 0, then runs `then` (also when there is no panel).
void PopOut(engine::Node* panel, std::function<void()> then);

}  // namespace BoardPopup
