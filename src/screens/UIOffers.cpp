#include "screens/UIOffers.h"

#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIAnimator.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace {

using VoreloSDK::OfferWallType;

const char* ClickEvent(OfferWallType type) { return type == OfferWallType::Tapjoy ? "ClickTagjoy" : "ClickIronSource"; }
const char* IntoEvent(OfferWallType type) { return type == OfferWallType::Tapjoy ? "IntoTagjoy" : "IntoIronSource"; }

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void Open(std::string_view name) {
    if (auto* manager = UIManager::Instance()) manager->OpenUI(name);
}

}  // namespace

void UIOffers::Start() {
    engine::Node& self = GetNode();
    trsLoading = FindNode(self, "trsLoading");
    progress = FindWidget<engine::Slider>(self, "trsLoading/Progress");
    txtCoin = FindWidget<engine::Text>(self, "BG/CoinBg/txtCoin");
    IsOrganic();
    EventManager::AddEvent(EventName::IsOrganic, this, &UIOffers::IsOrganic);
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIOffers::RefreshCoin);
    EventManager::AddEvent(EventName::CloseOffersLoading, this, &UIOffers::HideLoading);
    subscribed_ = true;
    Bind("BG/btnClose", [this] {
        HideLoading();
        UIAnimator::HideWithExit(GetNode());
    });
    Bind("BG/CoinBg/btnCashOutCoin", [] { Open(UIName::UIWithdarwCoin); });
    Bind("BG/PaypalBg/btnCashOutPaypal", [] { Open(UIName::UIWithdarwPaypal); });
    Bind("trsLoading/btnCloseLoading", [this] { HideLoading(); });
    Bind("BGIronSource/btnIronSource", [this] { OpenOfferwall(OfferWallType::Ironsource); });
    Bind("BGTapJoy/btnTapJoy", [this] { OpenOfferwall(OfferWallType::Tapjoy); });
}

void UIOffers::OnDestroy() {
    loadingTween.Kill();
    coinTween.Kill();
    if (!subscribed_) return;
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIOffers::IsOrganic);
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIOffers::RefreshCoin);
    EventManager::RemoveEvent(EventName::CloseOffersLoading, this, &UIOffers::HideLoading);
}

void UIOffers::Bind(const char* path, std::function<void()> action) {
    auto* button = FindWidget<engine::Button>(GetNode(), path);
    if (!button) return;
    button->onClick().AddListener([action = std::move(action)] {
        GameSound::PlayButtonSound();
        action();
    });
}

void UIOffers::IsOrganic() {
    // The withdrawal entries stay hidden here; the withdrawal screens have their own ways in.
    engine::Node& self = GetNode();
    SetActive(FindNode(self, "BG/PaypalBg"), false);
    SetActive(FindNode(self, "BG/CoinBg/btnCashOutCoin"), false);
    SetActive(FindNode(self, "txtOffersTips"), false);
    RefreshCoin();
}

void UIOffers::RefreshCoin() {
    SetActive(FindNode(GetNode(), "txtOffersTips"), false);
    SaveData::SavePlayerData();
    if (!txtCoin) return;
    const float shown = static_cast<float>(std::atoi(txtCoin->GetText().c_str()));
    const float target = DataManager::Instance().playerData.coin;
    coinTween.Kill();
    engine::Text* text = txtCoin;
    float value = shown;
    coinTween = engine::Tween::To(
        &GetNode(), [value] { return value; },
        [text](float v) { text->SetText(std::to_string(static_cast<long long>(std::floor(v)))); }, target,
        CoinTweenSeconds);
}

void UIOffers::OpenOfferwall(OfferWallType type) {
    ShowLoading();
    VoreloSDK::VoreloApp::CustomEvent(ClickEvent(type), "1");
    auto self = SelfRef<UIOffers>();
    VoreloSDK::VoreloApp::ShowOfferwall(type, VoreloSDK::OnOfferwallListener::Create([self, type] {
        if (self) self->OnOfferwallClosed(type);
        else {
            // The screen went away while the offerwall was open: the coins still count.
            VoreloSDK::VoreloApp::CustomEvent(IntoEvent(type), "1");
            VoreloSDK::VoreloApp::GetOfferwall(type, VoreloSDK::OnGetOfferwallListener::Create(&UIOffers::OnCredited));
        }
    }));
}

void UIOffers::ShowLoading() {
    loadingTween.Kill();
    SetActive(trsLoading, true);
    if (!progress) return;
    progress->SetValue(0.0f);
    engine::Slider* slider = progress;
    loadingTween = engine::Tween::To(
        &GetNode(), [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, 1.0f,
        LoadingSeconds);
    loadingTween.SetEase(engine::Ease::Linear);
    loadingTween.OnComplete([this] {
        if (auto* manager = UIManager::Instance()) manager->ShowTips("Connection timed out!");
        SetActive(trsLoading, false);
    });
}

void UIOffers::HideLoading() {
    loadingTween.Kill();
    SetActive(trsLoading, false);
}

void UIOffers::OnOfferwallClosed(OfferWallType type) {
    VoreloSDK::VoreloApp::CustomEvent(IntoEvent(type), "1");
    EventManager::MainThreadDispatchEvent(std::string(EventName::CloseOffersLoading));
    VoreloSDK::VoreloApp::GetOfferwall(type, VoreloSDK::OnGetOfferwallListener::Create(&UIOffers::OnCredited));
}

void UIOffers::OnCredited(int credits) {
    PlayerData& player = DataManager::Instance().playerData;
    player.coin += static_cast<float>(credits);
    player.isFinishOffers = true;
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
}
