#pragma once
// Small pieces the cash and coin screens share: a button bound with the click sound, a
// whole-number counter running up or down to a balance, showing or hiding a node that
// may be missing from a template.

#include <functional>
#include <string_view>

#include "engine/Tween.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace ScreenWidgets {

// Binds the button at `path` below `root`: the click sound, then `action`. A missing
// button is logged by FindWidget and binds nothing.
void BindClick(engine::Node& root, std::string_view path, std::function<void()> action);

// Counts `text` from the whole number it shows to `target` over `seconds`, each step
// rounded down. The tween belongs to `owner` and is returned so that it can be killed.
engine::Tween CountWholeNumber(engine::Node& owner, engine::Text* text, float target, float seconds);

void SetActive(engine::Node* node, bool active);

// A box scaled from 0 to 1, and back to 0 before its screen is hidden, over the screen
// manager's animation time. Without a box the screen hides at once.
void PopIn(engine::Node* box);
void PopOutThenHide(engine::Node& screen, engine::Node* box);

}  // namespace ScreenWidgets
