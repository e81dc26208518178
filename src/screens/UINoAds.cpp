#include "screens/UINoAds.h"

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Log.h"
#include "engine/SettingsReader.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/GameSound.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"
#include "ui/MoneyFormat.h"

namespace {

template <class T>
T* ReadWidget(const engine::SettingsReader& read, const char* key) {
    engine::Node* node = read.FindNode(key);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

void UINoAds::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    UIBase::Configure(settings, context);
    engine::SettingsReader read(settings, context, GetNode(), "UINoAds");
    txtTitle = ReadWidget<engine::Text>(read, "txtTitle");
    btnClose = ReadWidget<engine::Button>(read, "btnClose");
    txtTips = ReadWidget<engine::Text>(read, "txtTips");
    btnBuy = ReadWidget<engine::Button>(read, "btnBuy");
    txtSpend = ReadWidget<engine::Text>(read, "txtSpend");
    btnRestore = ReadWidget<engine::Button>(read, "btnRestore");
    txtRestore = ReadWidget<engine::Text>(read, "txtRestore");
}

void UINoAds::OnCreateUI() {}

void UINoAds::Start() {
    ShowOwnership();
    if (btnClose) btnClose->onClick().AddListener([this] {
        GameSound::PlayButtonSound();
        DoCloseUI();
    });
    if (btnBuy) btnBuy->onClick().AddListener([this] { OnBuy(); });
    if (btnRestore) btnRestore->onClick().AddListener([this] { OnRestore(); });
    // The phone's bridge never answers the purchased query: a restore button would do nothing there.
    if (btnRestore) btnRestore->GetNode().SetActive(VoreloSDK::VoreloApp::CanQueryPurchased());
}

void UINoAds::OnOpenUI() { ShowOwnership(); }

// An owner sees the product marked as owned, not a price on a button that takes no tap.
void UINoAds::ShowOwnership() {
    const bool owned = DataManager::Instance().playerData.isVip;
    if (btnBuy) btnBuy->SetInteractable(!owned);
    if (btnRestore) btnRestore->SetInteractable(!owned);
    if (txtSpend) txtSpend->SetText(owned ? std::string(OwnedLabel) : MoneyFormat::Format("USD ${0}", DisplayPrice));
}

void UINoAds::OnBuy() {
    GameSound::PlayButtonSound();
    VoreloSDK::Order order(ProductId, VoreloSDK::VoreloApp::GenerateOrderNo(), {},
                           DataManager::Instance().playerData.userId, "");
    auto self = SelfRef<UINoAds>();
    auto listener = VoreloSDK::OnPayListener::Create(
        [self](const std::string&, const std::string& productId) {
            EventManager::Dispatch([self, productId] {
                if (self) self->OnPayed(productId);
            });
        },
        [](int code, const std::string& message) {
            engine::Log::Info("UINoAds: the purchase failed (" + std::to_string(code) + ") " + message);
        });
    VoreloSDK::VoreloApp::Pay(order, listener);
}

void UINoAds::OnRestore() {
    GameSound::PlayButtonSound();
    auto self = SelfRef<UINoAds>();
    VoreloSDK::VoreloApp::GetPurchased(ProductId, VoreloSDK::OnGetPurchasedListener::Create([self](bool purchased) {
        EventManager::Dispatch([self, purchased] {
            if (self) self->OnPurchased(purchased);
        });
    }));
}

void UINoAds::OnPayed(const std::string& productId) {
    if (productId != ProductId) return;
    GrantNoAds();
    if (auto* manager = UIManager::Instance()) manager->ShowTips("Purchase succeeded!");
    SaveData::SavePlayerData();
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    CloseAndDestroy();
}

void UINoAds::OnPurchased(bool purchased) {
    auto* manager = UIManager::Instance();
    if (!purchased) {
        if (manager) manager->ShowTips("No Noads records");
        return;
    }
    GrantNoAds();
    if (manager) manager->ShowTips("Recover the Noads");
    if (btnRestore) btnRestore->SetInteractable(false);
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    SaveData::SavePlayerData();
    CloseAndDestroy();
}

void UINoAds::GrantNoAds() {
    DataManager::Instance().playerData.isVip = true;
    VoreloSDK::VoreloApp::ClearBanner();
}

void UINoAds::CloseAndDestroy() {
    // Created fresh next time, so that its buttons show the owned product.
    DoCloseUI([] {
        if (auto* manager = UIManager::Instance()) manager->DestroyUI(UIName::UINoAds);
    });
}
