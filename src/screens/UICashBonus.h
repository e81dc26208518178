#pragma once
// The cash bonus pop-up, opened from the home screen's floating bubble: a cash amount from
// the band of the player's balance for a rewarded advert, or a collect button that shows
// after 2 seconds and closes the pop-up without a reward.

#include "engine/Component.h"
#include "game/BoardAds.h"
#include "screens/CashBonusDraw.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UICashBonus : public engine::Component {
public:
    void OnGet();
    void OnCollect();
    bool CollectShown() const { return collectShown; }
    float BonusCash() const { return draw.bonusCash; }
    int CashId() const { return draw.cashId; }

    static constexpr float CollectDelay = 2.0f;  // seconds before the collect button shows

    CashBonusDraw draw;  // cashId, the band and bonusCash
    float collectDelay = CollectDelay;
    bool collectShown = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    static void Pay(float cash);
    void Hide();

    engine::Node* BG = nullptr;
    engine::Node* trsStartPos = nullptr;
    engine::Node* bgStars = nullptr;
    engine::Button* BtnGet = nullptr;
    engine::Button* BtnCollect = nullptr;
    engine::Node* imgCannotGet = nullptr;
    engine::Text* txtCash = nullptr;
    BoardAds::RewardRequest reward_;
    bool closing_ = false;
};
