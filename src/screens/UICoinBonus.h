#pragma once
// The coin bonus pop-up: 300 coins for a rewarded advert, or a collect button that shows
// after 2 seconds and closes the pop-up without a reward.

#include "screens/BonusPopup.h"

namespace engine {
class Text;
}  // namespace engine

class UICoinBonus : public BonusPopup {
public:
    UICoinBonus();
    void OnClose();
    void OnGet() override;
    void OnCollect() override;

    static constexpr int BonusCoins = 300;
    static constexpr int CollectInterstitialOneIn = 3;

    int bonusCoins = BonusCoins;

protected:
    void FindOwnWidgets() override;
    void BindOwnButtons() override;
    void Fill() override;

private:
    void OnReward();

    engine::Button* btnClose = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTip = nullptr;
};
