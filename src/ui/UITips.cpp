/*
 * Shows one tip at a time: SetTips stops the running tweens, restores the plate and text, then
 * starts a rise and two fades. The end of the text's fade deactivates the node, and SetTips does
 * not activate it again itself.
 */
#include "ui/UITips.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/UIManager.h"

void UITips::Awake() {
    if (engine::Node* bg = GetNode().Find("tipBg")) tipBg = bg->GetComponent<engine::Image>();
    if (engine::Node* text = GetNode().Find("tipBg/txtTips")) txtTips = text->GetComponent<engine::Text>();
    if (!tipBg || !txtTips) engine::Log::Error("UITips: template lacks \"tipBg\" or \"tipBg/txtTips\"");
}

void UITips::Start() {
    if (auto* manager = UIManager::Instance()) manager->uiTips = SelfRef<UITips>();
    if (tipBg) tipBg->GetNode().SetLocalPosition(engine::Vec3{0, baseY_, 0});
}

void UITips::Reset() {
    if (!tipBg || !txtTips) return;
    tipBg->GetNode().SetLocalPosition(engine::Vec3{0, baseY_, 0});
    tipBg->SetColor({1, 1, 1, 1});
    txtTips->SetColor({1, 1, 1, 1});
}

void UITips::SetTips(std::string_view text, float baseY) {
    baseY_ = baseY;
    // An old tween left running would fight the new ones, and the old text fade would hide the new
    // tip early.
    rise.Kill();
    bgFade.Kill();
    textFade.Kill();
    if (!tipBg || !txtTips) return;
    txtTips->SetText(text);
    Reset();
    rise = engine::Tween::LocalMoveY(&tipBg->GetNode(), baseY_ + RiseHeight, RiseTime);
    bgFade = engine::Tween::Fade(tipBg, 0, FadeTime);
    bgFade.SetDelay(FadeDelay);
    textFade = engine::Tween::Fade(txtTips, 0, FadeTime);
    // The fades end at 1 + 1 = 2 seconds, together with the rise, so one callback is enough to
    // hide the tip.
    textFade.SetDelay(FadeDelay).OnComplete([self = SelfRef<UITips>()] {
        if (self) self->GetNode().SetActive(false);
    });
}

void UITips::OnDisable() { Reset(); }

