#pragma once
// The wheel's prop prize: "X" and the count of `TurntableData`, collected by either button
// (a closed pop-up still pays), flown to the prop's button on the board, or from home to
// the Play button that leads to where props are spent.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Node;
class Sprite;
class Text;
}  // namespace engine

class UITurntableProp : public engine::Component {
public:
    void OnBtnClose();
    void OnBtnGet();
    // Where the icon flies, in this screen's space.
    engine::Vec3 TargetPosition() const { return targetPosition; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Collect();
    void SetButtons(bool interactable);
    engine::Vec3 FlightTarget(const std::string& type) const;

    engine::Node* BG = nullptr;
    engine::Button* BtnClose = nullptr;
    engine::Button* BtnGet = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Image* ImgIcon = nullptr;
    engine::Image* ImgDynamic = nullptr;
    engine::Node* trsReturnPoint = nullptr;
    engine::Node* trsPromptPoint = nullptr;
    engine::Node* trsRefreshPoint = nullptr;
    std::shared_ptr<engine::Sprite> propSprite;
    engine::Vec3 targetPosition;
};
