/*
 * Left clicks, submits and Click all end in onClick_, and only while the button is active and
 * interactable. Submits and Click also force the pressed look, which a named routine undoes after
 * the fade time.
 */
#include "engine/widgets/Button.h"

#include "engine/Routine.h"

namespace engine {
namespace {

Routine RestoreAfter(Button* button, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    // The state is read after the wait, so a change made meanwhile decides the look.
    button->DoStateTransition(button->CurrentSelectionState(), true);
}

}  // namespace

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::ShowPressedBriefly() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, true);
    // Stopping the earlier restore keeps it from cutting a repeated press short.
    StopRoutine("OnFinishSubmit");
    StartRoutine("OnFinishSubmit", RestoreAfter(this, colors.fadeDuration));
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    ShowPressedBriefly();
    onClick_.Invoke();
    return true;
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    ShowPressedBriefly();
}

}  // namespace engine
