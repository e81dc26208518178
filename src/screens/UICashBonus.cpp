/*
 * Offers a cash amount drawn for the player's balance and pays it for a rewarded advert. Fill
 * draws the amount and shows it; OnGet hands reward_ the callbacks that choose the flying icon,
 * hide the pop-up and pay; OnCollect leaves without paying. Both buttons do nothing more than
 * click once the pop-up is closing.
 */
#include "screens/UICashBonus.h"

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/MoneyFormat.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"
#include "ui/UIRewardAnimation.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

UICashBonus::UICashBonus() : BonusPopup(CustomEventName::OpenCashBonus) {}

void UICashBonus::FindOwnWidgets() { txtCash = FindWidget<engine::Text>(GetNode(), "BG/txtCash"); }

void UICashBonus::Fill() {
    draw.Draw(DataManager::Instance().playerData.paypal);
    if (txtCash) txtCash->SetText(MoneyFormat::Format("${0:N2} USD", draw.bonusCash));
}

void UICashBonus::OnGet() {
    GameSound::PlayButtonSound();
    if (closing_) return;
    // The amount shown is the amount paid, whenever the advert's reward comes.
    const float cash = draw.bonusCash;
    reward_.Show(
        *this, CustomEventName::ClickCashBonus,
        [] {
            if (auto* manager = UIManager::Instance())
                if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation))
                    flight->SetIconId(2);
        },
        [self = SelfRef<UICashBonus>()] {
            // The pop-up may be gone when the advert ends, so it is reached through a Ref.
            if (auto* s = self.Get()) s->GetNode().SetActive(false);
        },
        [cash](bool) { Pay(cash); });
}

// Static because no instance may be left by then: it needs only the amount passed by value and the
// shared player data.
void UICashBonus::Pay(float cash) {
    // Paid for every advert watched to the end, also when the pop-up went meanwhile.
    VoreloApp::CustomEvent(CustomEventName::ClickCashBonus, "1");
    auto& player = DataManager::Instance().playerData;
    player.paypal += cash;
    player.paypalCardAdViews += 1;
    player.AdViewsPaypal += 1;
    // Raised last, because the overlay's RefreshCoin answers it by counting to the new balance and
    // saving the player data.
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
}

void UICashBonus::OnCollect() {
    GameSound::PlayButtonSound();
    if (!BeginClose()) return;
    reward_.Cancel();
    BoardAds::Interstitial(CustomEventName::InterstitialCashBonus);
    Hide();
}
