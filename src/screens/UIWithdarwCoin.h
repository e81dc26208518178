#pragma once
// The coin redemption: goods of the SDK's gold cash-out list (a dollar amount for a price
// in coins), chosen by country. A chosen good is redeemed to a PayPal e-mail address
// entered twice, once the address, the coins and a finished offerwall task allow it; the
// SDK's success takes the price off the coins and keeps a withdrawal record with the
// address. Opened from the PayPal withdrawal screen. The goods are built once, from the
// first list that has any.

#include <memory>
#include <string>
#include <vector>

#include "data/CashOutData.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {
class Dropdown;
class InputField;
class Node;
class Text;
}  // namespace engine

class UIWithdarwCoin : public engine::Component {
public:
    static constexpr float CoinTweenSeconds = 0.4f;

    void IsOrganic();
    void RefreshCoin();
    void OnDropDownValueChange();
    void ShowRedeem(const CashOutData& good);
    void Redeem(const CashOutData& good);
    // The payout's answer for `good`, to `email`; needs no screen.
    static void OnCashoutResult(bool success, const CashOutData& good, const std::string& email);

    std::vector<std::string> inside;        // countries, in order of first appearance
    std::vector<std::string> countryAbbrs;  // the code of each, same order
    std::vector<std::vector<CashOutData>> countryGroups;
    std::vector<CashOutData> selectedGoods;
    std::string selectedCountry;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void BuildCountries();
    // Without goods (the SDK's list not come yet): says it is loading and asks again; the
    // goods are built when an answer comes, however late.
    void AskForGoods();
    void OnGoodsAnswered();
    engine::Node* GoodEntry(size_t index);

    engine::Text* txtCoin = nullptr;
    engine::Dropdown* dropdown = nullptr;
    engine::Node* content = nullptr;
    engine::Node* good1 = nullptr;
    engine::Node* goREDEEM = nullptr;
    engine::Node* panelExplain = nullptr;
    engine::Node* txtLoading = nullptr;
    engine::InputField* inputEmail = nullptr;
    engine::InputField* inputConfirmEmail = nullptr;
    engine::Tween coinTween;
    std::shared_ptr<const bool> request_;  // the payout asked for, until it is answered
    bool started_ = false;
};
