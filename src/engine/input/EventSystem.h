#pragma once
// Pointer dispatch: the top-most raycast target under a pointer receives down, up, click
// (released over the node that took the press), enter and exit, and drags once the
// pointer has moved past the drag threshold; each notification goes to the nearest node
// from the target upwards with a component that handles it. Only the primary button
// clicks and drags. Also the selected node (keyboard focus) and its text input.
//
// Positions are screen pixels, y up from the lower left (WidgetSystem's screen space).

#include <unordered_map>
#include <vector>

#include "engine/EngineState.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class Scene;
class WidgetSystem;

class EventSystem {
public:
    EventSystem(Scene& scene, WidgetSystem& widgets);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    static EventSystem* Current();  // the current engine's, made last there and still alive

    // In reference units; converted with the canvas scale.
    float dragThreshold = 10;
    static constexpr int kMousePointer = -1;

    // --- pointers
    void PointerDown(int pointerId, Vec2 position, PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position, PointerButton button = PointerButton::Left);
    void PointerLeave(int pointerId);  // the mouse left the window
    void Scroll(Vec2 position, Vec2 delta);
    // A press and release at one point (automation, tests).
    void Tap(Vec2 position);
    bool IsPointerOverWidget(int pointerId = kMousePointer) const;
    bool AnyPointerDown() const;

    // --- selection and keys
    Node* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(Node* node);
    void TextInput(const char* utf8);
    bool KeyDown(int key, int modifiers);
    void Submit();  // Enter on the selected node

    // --- handlers
    // The nearest node from `from` upwards with an active, enabled component implementing T.
    template <class T>
    static Node* FindHandler(Node* from);
    // Calls f on every active, enabled T of the node; true when there was one.
    template <class T, class F>
    static bool Execute(Node* node, F&& f);

private:
    struct PointerState {
        PointerEventData data;
        NodeRef enter, press, rawPress, drag, lastPress;
        bool down = false;
    };
    PointerState& State(int pointerId);
    void Refresh(PointerState& s);
    void Hover(PointerState& s, Node* target);
    Node* RaycastAt(Vec2 position);
    float ThresholdPixels() const;
    static void Report(const char* what);

    Scene& scene_;
    WidgetSystem& widgets_;
    std::unordered_map<int, PointerState> pointers_;
    NodeRef selected_;
    std::vector<Node*> chain_;
    using Registration = CurrentSystem<EventSystem, &EngineState::events>;
    Registration current_{this};
};

template <class T, class F>
bool EventSystem::Execute(Node* node, F&& f) {
    if (!node) return false;
    bool handled = false;
    // Copy: a handler may add or remove components.
    std::vector<T*> targets;
    for (auto& c : node->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsActiveAndEnabled() && !c->IsDestroyed()) targets.push_back(t);
    for (T* t : targets) {
        handled = true;
        try {
            f(*t);
        } catch (const std::exception& e) {
            Report(e.what());
        } catch (...) {
            Report("unknown exception");
        }
    }
    return handled;
}

template <class T>
Node* EventSystem::FindHandler(Node* from) {
    for (Node* n = from; n; n = n->Parent())
        for (auto& c : n->Components())
            if (dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroyed()) return n;
    return nullptr;
}

}  // namespace engine
