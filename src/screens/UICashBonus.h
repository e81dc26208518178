#pragma once
// The cash bonus pop-up, opened from the home screen's floating bubble: a cash amount from
// the band of the player's balance for a rewarded advert, or a collect button that shows
// after 2 seconds and closes the pop-up without a reward.

#include "screens/BonusPopup.h"
#include "screens/CashBonusDraw.h"

namespace engine {
class Text;
}  // namespace engine

class UICashBonus : public BonusPopup {
public:
    UICashBonus();
    void OnGet() override;
    void OnCollect() override;
    float BonusCash() const { return draw.bonusCash; }
    int CashId() const { return draw.cashId; }

    CashBonusDraw draw;  // cashId, the band and bonusCash

protected:
    void FindOwnWidgets() override;
    void Fill() override;

private:
    static void Pay(float cash);

    engine::Text* txtCash = nullptr;
};
