#pragma once
// Turns one widget's pointer notifications into assignable callbacks, so code can attach
// a press-and-release reaction to any widget without subclassing it (the board's tiles
// use it for their press feedback).
//
//   UGUIEventListener::Get(node)->onDown = [](engine::PointerEventData& e) { ... };

#include <functional>

#include "engine/Component.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Node;
}

class UGUIEventListener : public engine::Component,
                          public engine::PointerClickHandler,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler,
                          public engine::PointerEnterHandler,
                          public engine::PointerExitHandler,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
public:
    using VoidDelegate = std::function<void(engine::PointerEventData&)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onUp;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onStartDrag;
    VoidDelegate onDrag;
    VoidDelegate onEndDrag;
    // When set, a click reaches onClick only if this answers true (shared by every listener,
    // held by the screen framework's state).
    static std::function<bool(engine::PointerEventData&)>& ClickListenerHandle();

    // The node's listener, added when it has none.
    static UGUIEventListener* Get(engine::Node& node);
    static UGUIEventListener* Get(engine::Node* node) { return node ? Get(*node) : nullptr; }
    // Clears onClick only.
    void SetEventNil() { onClick = nullptr; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
