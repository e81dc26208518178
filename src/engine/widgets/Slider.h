#pragma once
// A slider: a value in [minValue, maxValue] shown by a fill rect and an optional handle,
// changed by pressing and dragging along it.
//
// Template settings: Selectable's, plus "minValue", "maxValue", "wholeNumbers", "value",
// "fillRect", "handleRect" (node paths), "direction" ("LeftToRight", "RightToLeft",
// "BottomToTop", "TopToBottom").

#include "engine/Ref.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/WidgetEvent.h"

namespace engine {

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    WidgetEvent<float>& onValueChanged() { return onValueChanged_; }
    float Value() const { return value_; }
    void SetValue(float value);  // clamped (and rounded for whole numbers); notifies on change
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    void SetFillRect(Node* fill);
    void SetHandleRect(Node* handle);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    NodeRef fill_, handle_;
    WidgetEvent<float> onValueChanged_;
};

}  // namespace engine
