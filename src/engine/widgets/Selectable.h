#pragma once
// The base of widgets the player operates (button, toggle, slider, drop-down, input
// field): interactable or not (its own flag and the canvas groups above it), and a
// colour transition of a target graphic for its normal, highlighted, pressed, selected
// and disabled states.
//
// Template settings: "interactable", "transition" ("None", "ColorTint"), "targetGraphic"
// (node path; default the graphic on the same node), "colors": {"normalColor",
// "highlightedColor", "pressedColor", "selectedColor", "disabledColor" (colours),
// "colorMultiplier", "fadeDuration"}.

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Shows this state whatever the pointer does (the widget demo and look tests).
    std::optional<SelectionState> previewState;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

    // Shows a state's colour (instant: without the fade).
    virtual void DoStateTransition(SelectionState state, bool instant);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Re-shows the current state if it changed since it was last shown.
    void EvaluateAndTransition(bool instant);
    // Whether a press selects the node (keyboard focus); input fields keep it.
    virtual bool SelectOnPress() const { return false; }

private:
    bool interactable_ = true;
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownValid_ = false;
};

}  // namespace engine
