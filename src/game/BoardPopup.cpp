/*
 * Scales pop-up panels in and out and tells whether something lies over the board. BoardCovered
 * builds on PopUpShowing, which filters the manager's active screens through IsPopUp. Without a
 * UIManager the animations use a fixed time and both checks answer false.
 */
#include "game/BoardPopup.h"

#include <algorithm>
#include <array>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace BoardPopup {

float AnimatorTime() {
    auto* manager = UIManager::Instance();
    return manager ? manager->animatorTime : 0.3f;
}

void PopIn(engine::Node* panel) {
    if (!panel) return;
    // Stops a running scale first, so that two tweens do not drive the same panel.
    engine::Tween::Kill(panel);
    panel->SetLocalScale({0, 0, 0});
    // Unscaled: a pop-up opens and closes while an advert holds game time still.
    engine::Tween::Scale(panel, engine::Vec3{1, 1, 1}, AnimatorTime())
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TimeMode::Unscaled);
}

void PopOut(engine::Node* panel, std::function<void()> then) {
    if (!panel) {
        // Without a panel there is nothing to wait for, so `then` runs at once, before PopOut
        // returns.
        if (then) then();
        return;
    }
    engine::Tween::Kill(panel);
    engine::Tween::Scale(panel, engine::Vec3{0, 0, 0}, AnimatorTime())
        .SetEase(engine::Ease::InBack)
        .SetUpdate(engine::TimeMode::Unscaled)
        .OnComplete(std::move(then));
}

// Works by exclusion: a screen name missing from this list counts as a pop-up, so a new full
// screen must be added here.
bool IsPopUp(std::string_view screen) {
    constexpr std::array<std::string_view, 6> notPopUps = {UIName::UILogin,          UIName::UIMain,
                                                           UIName::UIMainAllButton, UIName::UITips,
                                                           UIName::UIRewardAnimation, UIName::UILoading};
    return std::find(notPopUps.begin(), notPopUps.end(), screen) == notPopUps.end();
}

bool PopUpShowing() {
    auto* manager = UIManager::Instance();
    if (!manager) return false;
    for (const auto& [name, screen] : manager->uis)
        if (screen.Get() && screen.Get()->GetNode().ActiveInHierarchy() && IsPopUp(name)) return true;
    return false;
}

bool BoardCovered() {
    auto* manager = UIManager::Instance();
    // The home screen is asked for separately because IsPopUp excludes it.
    return manager && (manager->GetUIActive(UIName::UILogin) || PopUpShowing());
}

}  // namespace BoardPopup
