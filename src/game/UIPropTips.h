#pragma once
// The prop pop-up: one more prop for coins or for a rewarded advert, used at once.

#include "data/PropInfo.h"
#include "engine/Component.h"
#include "game/BoardAds.h"
#include "ui/UIManager.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class UIPropTips : public engine::Component, public UIManager::PropTipsScreen {
public:
    engine::Node* BG = nullptr;
    engine::Image* Icon = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnSpendByCoin = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::Text* txtTips = nullptr;
    engine::Text* txtCoin = nullptr;
    PropInfo propInfo;

    void SetData(int propId) override;
    void OnClose();
    void OnSpendByCoin();
    void OnPlay();
    void OnUsePropTips();
    bool WaitingForReward() const { return reward_.Waiting(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnReward(int propId);

    BoardAds::RewardRequest reward_;
    int pendingUse_ = 0;  // the prop that the advert's queued event uses
    bool closing_ = false;
};
