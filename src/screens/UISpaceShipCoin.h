#pragma once
// The ship's coin pop-up, opened by a tap on the board's ship: 150 coins for a rewarded
// advert.

#include "engine/Component.h"
#include "game/BoardAds.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UISpaceShipCoin : public engine::Component {
public:
    void OnClose();
    void OnFree();

    static constexpr int BonusCoins = 150;
    int bonusCoins = BonusCoins;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnReward();
    void OnGetSpaceShipCoinReward();
    void Hide();

    engine::Node* BG = nullptr;
    engine::Button* BtnClose = nullptr;
    engine::Button* BtnFree = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTip = nullptr;
    BoardAds::RewardRequest reward_;
    bool closing_ = false;
    bool rewardPending_ = false;
};
