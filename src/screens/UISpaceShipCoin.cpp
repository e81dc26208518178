/*
 * Offers a fixed coin bonus for a rewarded advert. OnFree asks for the advert and OnReward credits
 * the coins; the GetSpaceShipCoinReward event then leads back to this pop-up, which starts the
 * coin flight and hides itself. Closing instead cancels the request and shows an interstitial.
 */
#include "screens/UISpaceShipCoin.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardPopup.h"
#include "sdk/CustomEventName.h"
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

namespace {

// Lowers a flag on the shared UIManager; both the refusal and the paid reward end with it.
void StopShips() {
    if (auto* manager = UIManager::Instance()) manager->isCanSpaceShipMove = false;
}

}  // namespace

void UISpaceShipCoin::Awake() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    BtnClose = FindWidget<engine::Button>(self, "BG/BtnClose");
    BtnFree = FindWidget<engine::Button>(self, "BG/BtnFree");
    txtCoin = FindWidget<engine::Text>(self, "BG/BgCoin/txtCoin");
    txtTip = FindWidget<engine::Text>(self, "BG/txtTip");
    if (txtCoin) txtCoin->SetText(std::to_string(BonusCoins));
    if (txtTip) txtTip->GetNode().SetActive(false);
}

void UISpaceShipCoin::Start() {
    EventManager::AddEvent(EventName::GetSpaceShipCoinReward, this, &UISpaceShipCoin::OnGetSpaceShipCoinReward);
    auto self = SelfRef<UISpaceShipCoin>();
    if (BtnClose) BtnClose->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClose();
    });
    if (BtnFree) BtnFree->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnFree();
    });
}

void UISpaceShipCoin::OnDestroy() {
    EventManager::RemoveEvent(EventName::GetSpaceShipCoinReward, this, &UISpaceShipCoin::OnGetSpaceShipCoinReward);
}

void UISpaceShipCoin::OnEnable() {
    closing_ = false;
    VoreloApp::CustomEvent(CustomEventName::OpenSpaceShipCoin, "1");
    // The field is public and may have been changed, so each showing starts again from the amount
    // that Awake wrote into the text.
    bonusCoins = BonusCoins;
    BoardPopup::PopIn(BG);
}

void UISpaceShipCoin::OnClose() {
    GameSound::PlayButtonSound();
    // The box still takes taps while it animates out; without this check a second one would bring
    // up another interstitial.
    if (closing_) return;
    closing_ = true;
    // Withdrawn before the interstitial starts, so that the request does not outlive the player's
    // refusal.
    reward_.Cancel();
    BoardAds::Interstitial(CustomEventName::InterstitialSpaceCoin);
    StopShips();
    Hide();
}

void UISpaceShipCoin::OnFree() {
    GameSound::PlayButtonSound();
    if (closing_) return;
    reward_.Show(*this, CustomEventName::ClickSpaceShipCoin, [this] { OnReward(); }, [self = SelfRef<UISpaceShipCoin>()] {
        if (auto* s = self.Get()) s->GetNode().SetActive(false);
    });
}

void UISpaceShipCoin::OnReward() {
    VoreloApp::CustomEvent(CustomEventName::ClickSpaceShipCoin, "1");
    auto& player = DataManager::Instance().playerData;
    player.coin += static_cast<float>(bonusCoins);
    player.spaceShipCoinAdViews += 1;
    player.AdViewsCoin += 1;
    // Raised before the event is sent, because the handler ignores the event while this is down.
    rewardPending_ = true;
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
    EventManager::MainThreadDispatchEvent(std::string(EventName::GetSpaceShipCoinReward));
    StopShips();
}

void UISpaceShipCoin::OnGetSpaceShipCoinReward() {
    if (!rewardPending_) return;  // only this pop-up's own reward
    // Lowered at once, so a repeated event starts no second flight.
    rewardPending_ = false;
    if (auto* manager = UIManager::Instance())
        if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation)) flight->SetIconId(1);
    Hide();
}

// The node is switched off only once the box has popped out, and only if the pop-up still exists
// by then.
void UISpaceShipCoin::Hide() {
    BoardPopup::PopOut(BG, [self = SelfRef<UISpaceShipCoin>()] {
        if (auto* s = self.Get()) s->GetNode().SetActive(false);
    });
}
