#include "screens/UICoinBonus.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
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

void UICoinBonus::Awake() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    trsStartPos = FindNode(self, "trsStartPos");
    bgStars = FindNode(self, "BG/bgStars");
    btnClose = FindWidget<engine::Button>(self, "BG/btnClose");
    BtnGet = FindWidget<engine::Button>(self, "BG/BtnGet");
    imgCannotGet = FindNode(self, "BG/BtnGet/imgCannotGet");
    BtnCollect = FindWidget<engine::Button>(self, "BG/BtnCollect");
    txtCoin = FindWidget<engine::Text>(self, "BG/txtCoin");
    txtTip = FindWidget<engine::Text>(self, "BG/txtTip");
    if (txtTip) txtTip->GetNode().SetActive(false);
}

void UICoinBonus::Start() {
    auto self = SelfRef<UICoinBonus>();
    auto bind = [&](engine::Button* button, void (UICoinBonus::*action)()) {
        if (button) button->onClick().AddListener([self, action] {
            if (auto* s = self.Get()) (s->*action)();
        });
    };
    bind(btnClose, &UICoinBonus::OnClose);
    bind(BtnGet, &UICoinBonus::OnGet);
    bind(BtnCollect, &UICoinBonus::OnCollect);
}

void UICoinBonus::OnEnable() {
    closing_ = false;
    VoreloApp::CustomEvent(CustomEventName::OpenCoinBonus, "1");
    BoardPopup::PopIn(BG);  // the scale only: a box closed by btnClose stays where it went
    if (BtnCollect) BtnCollect->GetNode().SetActive(false);
    bonusCoins = BonusCoins;
    if (txtCoin) txtCoin->SetText(std::to_string(bonusCoins));
    collectDelay = CollectDelay;
    collectShown = false;
}

void UICoinBonus::Update() {
    if (collectShown) return;
    collectDelay -= engine::Time::DeltaTime();
    if (collectDelay > 0) return engine::Engine::WakeWithin(collectDelay / std::max(engine::Time::TimeScale(), 0.01f));
    if (BtnCollect) BtnCollect->GetNode().SetActive(true);
    collectDelay = CollectDelay;
    collectShown = true;
}

void UICoinBonus::OnClose() {
    GameSound::PlayButtonSound();
    if (closing_) return;
    closing_ = true;
    const auto& player = DataManager::Instance().playerData;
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
    player.coin += static_cast<float>(bonusCoins);
    player.coinCardAdViews += 1;
    player.AdViewsCoin += 1;
    if (auto* manager = UIManager::Instance())
        if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation)) flight->SetIconId(1);
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
    EventManager::MainThreadDispatchEvent(std::string(EventName::EmptyCoinEnergy));
}

void UICoinBonus::OnCollect() {
    GameSound::PlayButtonSound();
    if (closing_) return;
    closing_ = true;
    const auto& player = DataManager::Instance().playerData;
    if (engine::Random::Shared().Range(0, CollectInterstitialOneIn) == 0 && !player.isVip &&
        VoreloApp::InterstitialIsReady(CustomEventName::InterstitialCoinBonus))
        VoreloApp::ShowInterstitialAd(CustomEventName::InterstitialCoinBonus, VoreloSDK::OnIntersListener::Create([] {
                                          VoreloApp::CustomEvent(CustomEventName::InterstitialCoinBonus, "1");
                                      }));
    Hide();
}

void UICoinBonus::Hide() {
    BoardPopup::PopOut(BG, [self = SelfRef<UICoinBonus>()] {
        if (auto* s = self.Get()) s->GetNode().SetActive(false);
    });
}
