#include "game/BoardPopup.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "ui/UIManager.h"

namespace BoardPopup {

float AnimatorTime() {
    auto* manager = UIManager::Instance();
    return manager ? manager->animatorTime : 0.3f;
}

void PopIn(engine::Node* panel) {
    if (!panel) return;
    engine::Tween::Kill(panel);
    panel->SetLocalScale({0, 0, 0});
    engine::Tween::Scale(panel, engine::Vec3{1, 1, 1}, AnimatorTime()).SetEase(engine::Ease::OutBack);
}

void PopOut(engine::Node* panel, std::function<void()> then) {
    if (!panel) {
        if (then) then();
        return;
    }
    engine::Tween::Kill(panel);
    engine::Tween::Scale(panel, engine::Vec3{0, 0, 0}, AnimatorTime())
        .SetEase(engine::Ease::InBack)
        .OnComplete(std::move(then));
}

}  // namespace BoardPopup
