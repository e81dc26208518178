#pragma once
// The home screen: the current level on the Play button over the background picture,
// and the ways into the game (Play, settings, no-ads, daily tasks, the lucky wheel, the
// floating cash bubble).

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class UILogin : public engine::Component {
public:
    void ChangeSkin();
    void RefreshLevel();
    void OnPlay();
    // The calendar button's badge: shown while a sign-in day or an online reward waits.
    void RefreshSignInTips();
    void OnTurntableTipsChange(bool canSpin);  // the wheel button's badge
    void RefreshTaskTips();  // the badge on "BtnTask": how many tasks can be claimed


protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenByName(std::string_view name);
    void OnSignInTipsChange(bool) { RefreshSignInTips(); }

    engine::Image* BG = nullptr;
    engine::Button* BtnSetting = nullptr;
    engine::Button* BtnNoAds = nullptr;
    engine::Button* BtnSkin = nullptr;
    engine::Button* BtnPlay = nullptr;
    engine::Button* BtnTask = nullptr;
    engine::Button* BtnSpin = nullptr;
    engine::Node* spinBadge = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Button* BtnSignIn = nullptr;
    engine::Button* BtnBubble = nullptr;  // the floating cash bubble: opens the cash bonus
    engine::Node* imgSignInTips = nullptr;
    engine::Node* imgTaskTips = nullptr;
    engine::Text* txtTaskTips = nullptr;
};

