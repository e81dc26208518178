/*
 * Sends pointer clicks and submits through one gate, Press, which invokes the listeners only for
 * accepted presses.
 */
#include "ui/VorButton.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/SettingsReader.h"

void VorButton::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (只能触碰一次) {
        if (!isFirst) return;
        isFirst = false;  // spent even when the interval below rejects this press
    }
    float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // A refused press leaves curTime alone: with an interval of 0.5, after a press accepted at
    // 10.0, one at 10.3 is refused and one at 10.6 accepted.
    if (now - curTime < 重复触碰间隔) return;
    curTime = now;
    onClick().Invoke();
}

void VorButton::OnPointerClick(engine::PointerEventData& e) {
    if (e.button != engine::PointerButton::Left) return;
    Press();
}

void VorButton::OnSubmit(engine::BaseEventData&) {
    Press();
    // Shown even when Press refused the submit.
    ShowPressedBriefly();
}

void VorButton::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Button::Configure(settings, context);
    engine::SettingsReader read(settings, context, GetNode(), "VorButton");
    read.Read("只能触碰一次", 只能触碰一次);
    read.Read("重复触碰间隔", 重复触碰间隔);
}
