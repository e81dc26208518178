#pragma once
// The coin bonus pop-up: 300 coins for a rewarded advert, or a collect button that shows
// after 2 seconds and closes the pop-up without a reward.

#include "engine/Component.h"
#include "game/BoardAds.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UICoinBonus : public engine::Component {
public:
    void OnClose();
    void OnGet();
    void OnCollect();
    bool CollectShown() const { return collectShown; }

    static constexpr int BonusCoins = 300;
    static constexpr float CollectDelay = 2.0f;  // seconds before the collect button shows
    static constexpr int CollectInterstitialOneIn = 3;

    int bonusCoins = BonusCoins;
    float collectDelay = CollectDelay;
    bool collectShown = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void OnReward();
    void Hide();

    engine::Node* BG = nullptr;
    engine::Node* trsStartPos = nullptr;
    engine::Node* bgStars = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* BtnGet = nullptr;
    engine::Node* imgCannotGet = nullptr;
    engine::Button* BtnCollect = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTip = nullptr;
    BoardAds::RewardRequest reward_;
    bool closing_ = false;
};
