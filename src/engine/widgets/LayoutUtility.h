#pragma once
// Preferred sizes as the layout groups and fitters read them.

#include "engine/Math.h"

namespace engine {

class Node;

namespace LayoutUtility {
// A node's preferred size: its LayoutElement's, else its group's, else its graphics'
// (a text's or a sprite's), else its current size.
Vec2 PreferredSize(const Node& node);
}  // namespace LayoutUtility

}  // namespace engine
