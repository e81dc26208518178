/*
 * Tracks how the player is operating a widget and tints its target graphic to match. The pointer
 * and selection handlers set flags, CurrentSelectionState reduces these to one state, and
 * EvaluateAndTransition starts a colour change when that state differs from the last one shown.
 * Update evaluates again to catch changes that no handler reports, such as a canvas group above
 * the node being switched off. Clearing shownValid_ makes the next evaluation apply its colour
 * even if the state is the same.
 */
#include "engine/widgets/Selectable.h"

#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/SettingsReader.h"

namespace engine {
namespace {

// Alpha is scaled too: a multiplier of 0.5 turns the default disabled alpha of 0.5 into 0.25.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetNode()); }

Graphic* Selectable::TargetGraphic() const {
    // targetSet_ tells a target set to none, which leaves nothing to tint, from one never set,
    // which falls back to the graphic on this node.
    if (targetSet_) return target_.Get();
    return GetNode().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic ? graphic->SelfRef<Graphic>() : Ref<Graphic>();
    targetSet_ = true;
    // The new graphic has not been given the current colour yet, so the next evaluation must not
    // skip it.
    shownValid_ = false;
}

// The first match wins. A press goes on showing after the pointer has slid off the widget, and a
// selected widget does not turn highlighted under the pointer.
SelectionState Selectable::CurrentSelectionState() const {
    if (previewState) return *previewState;
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    g->CrossFadeColor(Scaled(c, colors.colorMultiplier), instant ? 0 : colors.fadeDuration);
}

void Selectable::EvaluateAndTransition(bool instant) {
    SelectionState state = CurrentSelectionState();
    // Update comes here too, so without this test the fade would be asked for again on each
    // update.
    if (shownValid_ && state == shown_) return;
    shown_ = state;
    shownValid_ = true;
    DoStateTransition(state, instant);
}

// Applied without a fade, so the widget appears in its proper colour at once.
void Selectable::OnEnable() {
    shownValid_ = false;
    EvaluateAndTransition(true);
}

// The flags are cleared so that the widget does not come back pressed or highlighted. Normal is
// applied directly, because CurrentSelectionState could still answer Disabled or the preview
// state.
void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = selected_ = false;
    shownValid_ = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() { EvaluateAndTransition(false); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Being interactable decides only whether the press selects the node. The press is recorded
    // either way, and shows if the widget becomes interactable while the button is held.
    if (IsInteractable() && SelectOnPress())
        if (EventSystem* es = EventSystem::Current()) es->SetSelected(&GetNode());
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "Selectable");
    read.Read("interactable", interactable_);
    read.ReadEnum("transition", transition, {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    // A key that is present but leads to no node, or to a node without a Graphic, sets the target
    // to none. Only a missing key keeps the default.
    if (read.Has("targetGraphic")) {
        Node* node = read.FindNode("targetGraphic");
        SetTargetGraphic(node ? node->GetComponent<Graphic>() : nullptr);
    }
    // Each colour is read on its own, so a block naming only "pressedColor" leaves the others as
    // they were.
    if (auto* c = read.Find("colors"); c && c->is_object()) {
        SettingsReader block(*c, context, GetNode(), "Selectable colors");
        block.Read("normalColor", colors.normalColor);
        block.Read("highlightedColor", colors.highlightedColor);
        block.Read("pressedColor", colors.pressedColor);
        block.Read("selectedColor", colors.selectedColor);
        block.Read("disabledColor", colors.disabledColor);
        block.Read("colorMultiplier", colors.colorMultiplier);
        block.Read("fadeDuration", colors.fadeDuration);
    }
}

}  // namespace engine
