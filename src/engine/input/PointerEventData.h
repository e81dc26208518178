#pragma once
// What a pointer notification carries. Positions are screen pixels with the origin at
// the lower left (y up), like the canvas; ScreenToLocal turns them into a node's space.

#include "engine/Math.h"

namespace engine {

class Node;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;             // -1 the mouse, >= 0 a finger
    PointerButton button = PointerButton::Left;
    Vec2 position;                 // now
    Vec2 delta;                    // since the last notification
    Vec2 pressPosition;            // where the press began
    Vec2 scrollDelta;              // wheel notches (y up is away from the user)
    double clickTime = 0;          // real time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler of InitializePotentialDrag may clear it
    bool used = false;             // a handler may mark the event as consumed
    Node* pointerEnter = nullptr;        // the raycast target under the pointer
    Node* pointerPress = nullptr;        // the node that took the press
    Node* rawPointerPress = nullptr;     // the raycast target at the press
    Node* pointerDrag = nullptr;         // the node receiving the drag
    Node* pointerCurrentRaycast = nullptr;
    Node* pointerPressRaycast = nullptr;
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    void Use() { used = true; }
};

// Keyboard submit/cancel and selection changes carry nothing more.
struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
