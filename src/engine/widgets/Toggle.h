#pragma once
// A toggle: a selectable with an on/off state shown by its check graphic, optionally in
// a group of which at most one is on. Clicking it flips the state.
//
// Template settings: Selectable's, plus "isOn", "graphic" (node path of the check
// mark), "group" (node path of a node with a ToggleGroup).

#include "engine/Ref.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/WidgetEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    WidgetEvent<bool>& onValueChanged() { return onValueChanged_; }
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);                // notifies when it changes
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowCheck(bool instant);

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    WidgetEvent<bool> onValueChanged_;
};

}  // namespace engine
