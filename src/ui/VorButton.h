#pragma once
// A button that guards against repeated taps: it can accept only the first click of its
// life (只能触碰一次) and a least interval between accepted clicks (重复触碰间隔),
// measured in real time since start-up.
//
// Template settings: Button's, plus "只能触碰一次" (bool) and "重复触碰间隔" (seconds).

#include "engine/widgets/Button.h"

class VorButton : public engine::Button {
public:
    bool 只能触碰一次 = false;
    float 重复触碰间隔 = 0;
    float curTime = 0;  // real time of the last accepted click
    bool isFirst = true;

    // The accepted clicks' listeners (the button's m_OnClick).
    ClickEvent& onClick() { return Button::onClick(); }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnSubmit(engine::BaseEventData& e) override;
    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

private:
    void Press();
};
