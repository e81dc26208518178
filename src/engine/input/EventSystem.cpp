/*
 * Turns pointer, scroll and key input into handler calls on nodes. Each pointer has its own state,
 * kept between calls: PointerDown raycasts, hovers, and records the nodes that took the press and
 * may take a drag; PointerMove starts and feeds the drag; PointerUp compares the node under the
 * pointer with the recorded press to decide on a click, then clears the records. Nodes are held
 * through NodeRef, and Refresh copies what is still alive into the event between notifications.
 * Keys and text go to the one selected node, which the pointers share.
 */
#include "engine/input/EventSystem.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/PointerHandlers.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine {
namespace {

constexpr double kDoubleClickSeconds = 0.3;

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A node counts as its own ancestor: from a parent to its child, the parent is common and gets no
// exit. Null when either side is null, so Hover then walks up to the root.
Node* CommonAncestor(Node* a, Node* b) {
    for (Node* x = a; x; x = x->Parent())
        for (Node* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Scene& scene, WidgetSystem& widgets) : scene_(scene), widgets_(widgets) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() { return Registration::Get(); }

void EventSystem::Report(const char* what) { Log::Exception(std::string("EventSystem: a handler threw: ") + what); }

EventSystem::PointerState& EventSystem::State(int pointerId) {
    // Made on first use and kept. References into an unordered_map survive inserts, so a handler
    // that brings in a new pointer leaves the caller's state valid.
    PointerState& s = pointers_[pointerId];
    s.data.pointerId = pointerId;
    return s;
}

// Nodes may be destroyed between notifications: the event carries only live ones.
void EventSystem::Refresh(PointerState& s) {
    s.data.pointerEnter = s.enter.Get();
    s.data.pointerPress = s.press.Get();
    s.data.rawPointerPress = s.rawPress.Get();
    s.data.pointerDrag = s.drag.Get();
    s.data.used = false;
}

Node* EventSystem::RaycastAt(Vec2 position) { return widgets_.Raycast(scene_, position); }

// A threshold of 10 at a scale of 1.5 is 15 pixels.
float EventSystem::ThresholdPixels() const { return dragThreshold * widgets_.ScaleFactor(); }

// Moving between siblings a and b under one panel exits a and enters b; the panel, as common
// ancestor, hears nothing.
void EventSystem::Hover(PointerState& s, Node* target) {
    Node* old = s.enter.Get();
    s.data.pointerCurrentRaycast = target;
    if (old == target) return;
    Node* common = CommonAncestor(old, target);
    Refresh(s);
    for (Node* n = old; n && n != common; n = n->Parent())
        Execute<PointerExitHandler>(n, [&](PointerExitHandler& h) { h.OnPointerExit(s.data); });
    s.enter = target ? target->Ref() : NodeRef();
    s.data.pointerEnter = target;
    chain_.clear();
    for (Node* n = target; n && n != common; n = n->Parent()) chain_.push_back(n);
    // Ancestors first, as the pointer crosses into them before their children.
    std::vector<Node*> entering(chain_.rbegin(), chain_.rend());
    // Runs over the local copy, since a handler that leads back into Hover refills chain_.
    for (Node* n : entering)
        Execute<PointerEnterHandler>(n, [&](PointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void EventSystem::PointerDown(int pointerId, Vec2 position, PointerButton button) {
    PointerState& s = State(pointerId);
    PointerEventData& e = s.data;
    e.delta = position - e.position;
    e.position = e.pressPosition = position;
    e.button = button;
    e.eligibleForClick = true;
    e.useDragThreshold = true;
    e.dragging = false;
    e.scrollDelta = {};
    Node* target = RaycastAt(position);
    Hover(s, target);
    Refresh(s);
    e.pointerPressRaycast = target;
    s.down = true;

    if (button == PointerButton::Left) {
        // A press whose nearest SelectHandler node is the selected one keeps the focus; another
        // press takes it away. Nothing new is selected here.
        Node* selectable = FindHandler<SelectHandler>(target);
        if (selectable != selected_.Get()) SetSelected(nullptr);
    }
    Node* pressed = nullptr;
    for (Node* n = target; n && !pressed; n = n->Parent())
        if (Execute<PointerDownHandler>(n, [&](PointerDownHandler& h) { h.OnPointerDown(e); })) pressed = n;
    // With no down handler on the way up, the click handler's node stands in, so that PointerUp
    // has a press to match.
    if (!pressed) pressed = FindHandler<PointerClickHandler>(target);

    double now = Time::RealtimeSinceStartup();
    // Time runs from press to press on the same node: at 1.0, 1.2 and 1.4 s the count is 1, 2, 3,
    // and a press at 1.8 s starts again at 1.
    if (pressed && pressed == s.lastPress.Get() && now - e.clickTime < kDoubleClickSeconds) ++e.clickCount;
    else e.clickCount = 1;
    e.clickTime = now;
    s.press = pressed ? pressed->Ref() : NodeRef();
    s.rawPress = target ? target->Ref() : NodeRef();
    s.lastPress = s.press;
    s.drag = NodeRef();
    if (button == PointerButton::Left) {
        if (Node* drag = FindHandler<DragHandler>(target)) {
            s.drag = drag->Ref();
            Refresh(s);
            Execute<InitializePotentialDragHandler>(drag, [&](InitializePotentialDragHandler& h) {
                h.OnInitializePotentialDrag(e);
            });
        }
    }
    Refresh(s);
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
    PointerState& s = State(pointerId);
    PointerEventData& e = s.data;
    e.delta = position - e.position;
    e.position = position;
    Hover(s, RaycastAt(position));
    Refresh(s);
    if (!s.down || e.button != PointerButton::Left || !s.drag) return;
    Node* drag = s.drag.Get();
    // Measured from the press position, not the last move: 6 right and 8 up is 10 pixels, enough
    // at scale 1. With useDragThreshold cleared, the first move starts the drag.
    if (!e.dragging && (!e.useDragThreshold || Distance(position, e.pressPosition) >= ThresholdPixels())) {
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        // Set after OnBeginDrag, which therefore still sees dragging as false.
        e.dragging = true;
        // A drag taken by another node (a list under a button) cancels the press.
        if (Node* press = s.press.Get(); press != drag) {
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            s.press = NodeRef();
            s.rawPress = NodeRef();
        }
        Refresh(s);
    }
    if (e.dragging && s.drag) Execute<DragHandler>(s.drag.Get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(int pointerId, Vec2 position, PointerButton button) {
    PointerState& s = State(pointerId);
    PointerEventData& e = s.data;
    if (!s.down) return;
    e.delta = position - e.position;
    e.position = position;
    e.button = button;
    Node* target = RaycastAt(position);
    Refresh(s);
    Node* press = s.press.Get();
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    Refresh(s);
    Node* clickHandler = FindHandler<PointerClickHandler>(target);
    // A drag by the pressed node itself leaves the press in place, so releasing over it still
    // clicks; dragging is still true in that call.
    if (press && press == clickHandler && e.eligibleForClick && button == PointerButton::Left)
        Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    Refresh(s);
    if (e.dragging && s.drag) Execute<EndDragHandler>(s.drag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.eligibleForClick = false;
    s.down = false;
    s.press = s.rawPress = s.drag = NodeRef();
    Refresh(s);
    // A lifted finger no longer hovers anything; the mouse still does.
    Hover(s, pointerId == kMousePointer ? target : nullptr);
}

void EventSystem::PointerLeave(int pointerId) {
    PointerState& s = State(pointerId);
    // While pressed, the pointer keeps its hover, so a drag can leave the window and come back.
    if (!s.down) Hover(s, nullptr);
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    PointerState& s = State(kMousePointer);
    s.data.position = position;
    s.data.scrollDelta = delta;
    Node* target = RaycastAt(position);
    Hover(s, target);
    Refresh(s);
    Node* handler = FindHandler<ScrollHandler>(target);
    Execute<ScrollHandler>(handler, [&](ScrollHandler& h) { h.OnScroll(s.data); });
    s.data.scrollDelta = {};
}

// Uses a pointer id of its own, so the mouse's state is untouched; the release ends its hover. Two
// taps on one node within 0.3 s raise clickCount to 2.
void EventSystem::Tap(Vec2 position) {
    constexpr int kTapPointer = 99;
    PointerDown(kTapPointer, position);
    PointerUp(kTapPointer, position);
}

bool EventSystem::IsPointerOverWidget(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.enter;
}

bool EventSystem::AnyPointerDown() const {
    for (auto& [id, s] : pointers_)
        if (s.down) return true;
    return false;
}

void EventSystem::SetSelected(Node* node) {
    if (node == selected_.Get()) return;
    BaseEventData e;
    // selected_ changes only after OnDeselect, so CurrentSelected still gives the old node there
    // and the new one in OnSelect.
    if (Node* old = selected_.Get()) Execute<DeselectHandler>(old, [&](DeselectHandler& h) { h.OnDeselect(e); });
    selected_ = node ? node->Ref() : NodeRef();
    if (node) Execute<SelectHandler>(node, [&](SelectHandler& h) { h.OnSelect(e); });
}

void EventSystem::TextInput(const char* utf8) {
    Execute<TextInputHandler>(selected_.Get(), [&](TextInputHandler& h) { h.OnTextInput(utf8); });
}

bool EventSystem::KeyDown(int key, int modifiers) {
    bool taken = false;
    // The call stands before taken so that each handler gets the key even when an earlier one took
    // it.
    Execute<TextInputHandler>(selected_.Get(), [&](TextInputHandler& h) { taken = h.OnKeyDown(key, modifiers) || taken; });
    return taken;
}

void EventSystem::Submit() {
    BaseEventData e;
    Execute<SubmitHandler>(selected_.Get(), [&](SubmitHandler& h) { h.OnSubmit(e); });
}

}  // namespace engine
