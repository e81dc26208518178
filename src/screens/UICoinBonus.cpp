/*
 * Offers a fixed number of coins for a rewarded advert, with two ways out that pay nothing. Fill
 * sets the amount, OnGet starts the advert and OnReward books the coins. OnClose and OnCollect
 * both pass through BeginClose, so a pop-up already closing is not closed twice, and they differ
 * in how readily they show an interstitial.
 */
#include "screens/UICoinBonus.h"

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardPopup.h"
#include "sdk/CustomEventName.h"
#include "sdk/OnIntersListener.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"
#include "ui/UIRewardAnimation.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

UICoinBonus::UICoinBonus() : BonusPopup(CustomEventName::OpenCoinBonus) {}

void UICoinBonus::FindOwnWidgets() {
    engine::Node& self = GetNode();
    btnClose = FindWidget<engine::Button>(self, "BG/btnClose");
    txtCoin = FindWidget<engine::Text>(self, "BG/txtCoin");
    txtTip = FindWidget<engine::Text>(self, "BG/txtTip");
    if (txtTip) txtTip->GetNode().SetActive(false);
}

void UICoinBonus::BindOwnButtons() {
    if (btnClose) btnClose->onClick().AddListener([self = SelfRef<UICoinBonus>()] {
        if (auto* s = self.Get()) s->OnClose();
    });
}

void UICoinBonus::Fill() {
    bonusCoins = BonusCoins;
    if (txtCoin) txtCoin->SetText(std::to_string(bonusCoins));
}

void UICoinBonus::OnClose() {
    GameSound::PlayButtonSound();
    if (!BeginClose()) return;
    const auto& player = DataManager::Instance().playerData;
    // Closing does not wait for the advert: its listener is empty and Hide follows directly.
    // Unlike OnCollect, this path makes no random roll first.
    if (!player.isVip && VoreloApp::InterstitialIsReady(CustomEventName::InterstitialCoinBonus))
        VoreloApp::ShowInterstitialAd(CustomEventName::InterstitialCoinBonus, VoreloSDK::OnIntersListener::Create([] {}));
    Hide();
    if (BG && trsStartPos) engine::Tween::LocalMove(BG, trsStartPos->LocalPosition(), BoardPopup::AnimatorTime());
    EventManager::DispatchEvent(EventName::EmptyCoinEnergy);
}

void UICoinBonus::OnGet() {
    GameSound::PlayButtonSound();
    if (closing_) return;
    reward_.Show(*this, CustomEventName::ClickCoinBonus, [this] { OnReward(); }, [self = SelfRef<UICoinBonus>()] {
        if (auto* s = self.Get()) s->GetNode().SetActive(false);
    });
}

void UICoinBonus::OnReward() {
    VoreloApp::CustomEvent(CustomEventName::ClickCoinBonus, "1");
    auto& player = DataManager::Instance().playerData;
    // bonusCoins is the number Fill wrote on the label, so what was shown and what is paid agree.
    player.coin += static_cast<float>(bonusCoins);
    player.coinCardAdViews += 1;
    player.AdViewsCoin += 1;
    // The cash bonus sets icon 2 on this same shared animation, so the coin icon has to be chosen
    // again for each reward.
    if (auto* manager = UIManager::Instance())
        if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation)) flight->SetIconId(1);
    // The counters and the balance are changed before this, since the overlay saves the player
    // data when it receives the event.
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
    EventManager::MainThreadDispatchEvent(std::string(EventName::EmptyCoinEnergy));
}

void UICoinBonus::OnCollect() {
    GameSound::PlayButtonSound();
    if (!BeginClose()) return;
    const auto& player = DataManager::Instance().playerData;
    // The roll stands first in the condition, so it is drawn for VIP players too; readiness is
    // asked only after a roll of 0 for a player without VIP. The event is sent from the advert's
    // listener, so collecting without an advert sends none.
    if (engine::Random::Shared().Range(0, CollectInterstitialOneIn) == 0 && !player.isVip &&
        VoreloApp::InterstitialIsReady(CustomEventName::InterstitialCoinBonus))
        VoreloApp::ShowInterstitialAd(CustomEventName::InterstitialCoinBonus, VoreloSDK::OnIntersListener::Create([] {
                                          VoreloApp::CustomEvent(CustomEventName::InterstitialCoinBonus, "1");
                                      }));
    Hide();
}
