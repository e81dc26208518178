/*
 * Sets the pose a prize pop-up starts from and plays its end. Open resets the icon and grows the
 * box; Fly, called on collecting, shrinks both and reports when the icon has arrived. A missing
 * box or icon is passed over.
 */
#include "screens/PrizeFlight.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Image.h"
#include "ui/UIManager.h"

namespace PrizeFlight {

float AnimatorTime() {
    auto* manager = UIManager::Instance();
    return manager ? manager->animatorTime : 0.3f;
}

void Open(engine::Node* box, engine::Image* icon, std::shared_ptr<engine::Sprite> sprite) {
    if (icon) {
        engine::Node& node = icon->GetNode();
        // A flight left over from the previous prize would go on moving and shrinking the icon
        // after the reset below.
        engine::Tween::Kill(&node);
        node.SetLocalPosition({0, 0, 0});
        node.SetLocalScale({1, 1, 1});
        node.SetActive(false);
        icon->SetSprite(std::move(sprite));
        icon->SetNativeSize();
    }
    if (box) {
        engine::Tween::Kill(box);
        box->SetLocalScale({0, 0, 0});
        engine::Tween::Scale(box, 1.0f, AnimatorTime());
    }
}

void Fly(engine::Node* box, engine::Image* icon, engine::Vec3 target, std::function<void()> arrived) {
    const float time = AnimatorTime();
    if (box) engine::Tween::Scale(box, 0.0f, time);
    if (!icon) {
        arrived();
        return;
    }
    engine::Node& node = icon->GetNode();
    node.SetActive(true);
    engine::Tween::Scale(&node, 0.0f, time);
    // Shrink and move share one duration, so the icon reaches scale 0 just as it arrives.
    engine::Tween::LocalMove(&node, target, time).OnComplete(std::move(arrived));
}

}  // namespace PrizeFlight
