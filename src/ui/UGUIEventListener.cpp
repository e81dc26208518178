/*
 * Forwards each pointer event the engine delivers to the callback of the same kind and does
 * nothing where none is assigned. Clicks alone must first pass a filter that all listeners share.
 */
#include "ui/UGUIEventListener.h"

#include "engine/Node.h"
#include "ui/UiState.h"

std::function<bool(engine::PointerEventData&)>& UGUIEventListener::ClickListenerHandle() {
    return UiState::Current().clickListenerHandle;
}

// A repeated call finds the listener added earlier, so callbacks already set stay in place.
UGUIEventListener* UGUIEventListener::Get(engine::Node& node) {
    if (auto* listener = node.GetComponent<UGUIEventListener>()) return listener;
    return node.AddComponent<UGUIEventListener>();
}

void UGUIEventListener::OnPointerClick(engine::PointerEventData& e) {
    // An unset filter lets the click through; one answering false stops it before onClick.
    // Presses, releases, hovers and drags go unfiltered.
    if (auto& handle = ClickListenerHandle(); handle && !handle(e)) return;
    if (onClick) onClick(e);
}

void UGUIEventListener::OnPointerDown(engine::PointerEventData& e) {
    if (onDown) onDown(e);
}

void UGUIEventListener::OnPointerUp(engine::PointerEventData& e) {
    if (onUp) onUp(e);
}

void UGUIEventListener::OnPointerEnter(engine::PointerEventData& e) {
    if (onEnter) onEnter(e);
}

void UGUIEventListener::OnPointerExit(engine::PointerEventData& e) {
    if (onExit) onExit(e);
}

void UGUIEventListener::OnBeginDrag(engine::PointerEventData& e) {
    if (onStartDrag) onStartDrag(e);
}

void UGUIEventListener::OnDrag(engine::PointerEventData& e) {
    if (onDrag) onDrag(e);
}

void UGUIEventListener::OnEndDrag(engine::PointerEventData& e) {
    if (onEndDrag) onEndDrag(e);
}
