#pragma once
// A button: a selectable that raises onClick when clicked with the primary button (or
// submitted with Enter while selected), if it is active and interactable. Listeners are
// bound in code: screens bind their buttons when they start.

#include "engine/input/PointerHandlers.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/WidgetEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    using ClickEvent = WidgetEvent<>;

    ClickEvent& onClick() { return onClick_; }
    void SetOnClick(ClickEvent event) { onClick_ = std::move(event); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    // A press from the keyboard (a shortcut): raises onClick and shows the pressed look.
    // False when the button is not active and interactable, so nothing happened.
    bool Click();

protected:
    // Raises onClick when the button may be used.
    void Press();
    // After a submit: the pressed look, back to the current state after the fade.
    void ShowPressedBriefly();

private:
    ClickEvent onClick_;
};

}  // namespace engine
