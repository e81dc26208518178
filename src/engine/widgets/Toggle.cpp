/*
 * Keeps an on/off state, fades a check graphic to match it and obeys the rule of an optional
 * group. Clicks, submits and the public setters all pass through Set, which may refuse to switch
 * off the last toggle on. Toggle and ToggleGroup call each other: switching one on makes the group
 * switch the others off through their own SetIsOn.
 */
#include "engine/widgets/Toggle.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/widgets/Graphic.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/ToggleGroup.h"

namespace engine {

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_ = graphic ? graphic->SelfRef<Graphic>() : Ref<Graphic>();
    ShowCheck(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving the old group comes first, so the toggle is not listed in two groups. Joining while
    // on switches the new group's other toggles off.
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group ? group->SelfRef<ToggleGroup>() : Ref<ToggleGroup>();
    if (group) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::ShowCheck(bool instant) {
    if (Graphic* g = graphic_.Get()) {
        Color tint = g->Tint();
        // Just the alpha shows the state; the tint's other channels stay as they are.
        tint.a = isOn_ ? 1.0f : 0.0f;
        g->CrossFadeColor(tint, instant ? 0 : 0.1f);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    // The last toggle on in a group that forbids none stays on.
    if (!on && group && !group->allowSwitchOff && IsActiveAndEnabled()) {
        // The state is put to off for a moment so that AnyTogglesOn counts just the others, then
        // restored. If none of them is on, the change is refused without a redraw or a
        // notification.
        isOn_ = false;
        bool any = group->AnyTogglesOn();
        isOn_ = true;
        if (!any) return;
    }
    // Must be stored before the group is told: the others ask AnyTogglesOn before going off, and
    // the last of them would refuse if this toggle did not yet read as on. Their listeners
    // therefore run before this one's, and run even when notify is false here.
    isOn_ = on;
    if (on && group) group->NotifyToggleOn(this);
    ShowCheck(false);
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck(true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(this);
}

void Toggle::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Selectable::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "Toggle");
    // Written straight into the field, so loading fires no event; the group rule is applied by
    // SetGroup below.
    read.Read("isOn", isOn_);
    if (read.Has("graphic")) {
        Node* node = read.FindNode("graphic");
        graphic_ = node && node->GetComponent<Graphic>() ? node->GetComponent<Graphic>()->SelfRef<Graphic>() : Ref<Graphic>();
    }
    if (read.Has("group")) {
        Node* node = read.FindNode("group");
        ToggleGroup* group = node ? node->GetComponent<ToggleGroup>() : nullptr;
        // The message is for a node that was found but has no ToggleGroup. In both failing cases
        // SetGroup receives null and the toggle ends up in no group.
        if (!group) node ? read.Bad("group", "a node with a ToggleGroup") : void();
        SetGroup(group);
    }
}

}  // namespace engine
