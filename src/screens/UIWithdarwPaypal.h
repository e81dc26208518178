#pragma once
// The PayPal withdrawal: the cash balance, and from 200 dollars one tab per gear of the
// withdrawal requirement table. A chosen gear shows its three requirements (active days,
// level reached, adverts watched); when all are met and the balance covers the gear,
// the payout is asked of the SDK, and its success takes the amount off the balance and
// keeps a withdrawal record. Opened from the overlay's cash balance.

#include <memory>
#include <string>
#include <vector>

#include "data/ConfigData.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {
class Button;
class Node;
class Text;
class Toggle;
}  // namespace engine

class UIWithdarwPaypal : public engine::Component {
public:
    static constexpr float CashOutFrom = 200;    // the gear tabs instead of the plain balance
    static constexpr float OffersBelow = 150;    // the way to the offers while the balance is low
    static constexpr float CoinTweenSeconds = 0.4f;
    static constexpr float ListWaitSeconds = 2;  // for the cash-out list before the redemption opens

    struct Requirement {
        int activeDays = 0, level = 0, adViews = 0;
    };

    void IsOrganic();
    void RefreshBalance();
    void ChooseGear(int id);
    void ShowRequirements();
    bool CheckRequirements() const;
    void RequestCashOut();
    // Opens the coin redemption, asking for the cash-out list before the screen is made.
    void OpenRedemption();
    // The payout's answer: on success `amount` (fixed when it was asked) is paid out.
    static void OnCashoutResult(bool success, double amount);

    // The five counters of adverts that count towards a gear.
    static int AdvertTotal();
    // A table line's three numbers; a value that is not a whole number reads as 0 and is logged.
    static Requirement ReadRequirement(const ConfigData::Row& line);

    std::vector<engine::Button*> tabButtons;
    std::vector<engine::Text*> tabTexts;
    int selectedRequirementId = 0;
    float selectedAmount = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BuildTabs();
    void BindButtons();
    void ShowBalanceView();
    void OnCashoutSuccess();

    engine::Text* txtCoin = nullptr;
    engine::Text* txtCash = nullptr;
    engine::Text* txtTabCash = nullptr;  // the balance beside the gear tabs
    engine::Node* goDefault = nullptr;
    engine::Node* goTab = nullptr;
    engine::Node* goTask = nullptr;
    engine::Node* goPanelExplain = nullptr;
    engine::Node* btnOffers = nullptr;
    engine::Tween coinTween;
    std::shared_ptr<const bool> request_;  // the payout asked for, until it is answered
    bool started_ = false;
    bool waitingForList_ = false;
};
