/*
 * Offers one more use of a prop, paid for with coins or by an advert, and then has it used.
 * SetData must choose the prop first, since both ways of paying read propInfo. The coin path
 * raises the count, pops the panel out and sends UseProp from PopOut's callback; the advert path
 * goes from OnReward through the UsePropTips event to OnUsePropTips, with pendingUse_ carrying the
 * id between them. Once closing_ is set the buttons only click, until OnEnable clears it.
 */
#include "game/UIPropTips.h"

#include "data/DataManager.h"
#include "data/PropId.h"
#include "engine/Node.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/BoardPopup.h"
#include "game/BoardSound.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/UIName.h"
#include "ui/UIRewardAnimation.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

void UIPropTips::Awake() {
    engine::Node& n = GetNode();
    BG = FindNode(n, "BG");
    Icon = FindWidget<engine::Image>(n, "BG/imgIcon");
    btnClose = FindWidget<engine::Button>(n, "BG/btnClose");
    btnSpendByCoin = FindWidget<engine::Button>(n, "BG/btnSpendByCoin");
    btnPlay = FindWidget<engine::Button>(n, "BG/btnPlay");
    txtTips = FindWidget<engine::Text>(n, "BG/txtTips");
    txtCoin = FindWidget<engine::Text>(n, "BG/btnSpendByCoin/txtCoin");
}

void UIPropTips::OnEnable() {
    closing_ = false;
    VoreloApp::CustomEvent(CustomEventName::OpenPropTips, "1");
    BoardPopup::PopIn(BG);
}

void UIPropTips::Start() {
    auto self = SelfRef<UIPropTips>();
    auto bind = [&](engine::Button* button, void (UIPropTips::*action)()) {
        if (button) button->onClick().AddListener([self, action] {
            if (auto* s = self.Get()) (s->*action)();
        });
    };
    bind(btnClose, &UIPropTips::OnClose);
    bind(btnSpendByCoin, &UIPropTips::OnSpendByCoin);
    bind(btnPlay, &UIPropTips::OnPlay);
    // Subscribed until OnDestroy and not just while visible, so a UsePropTips event that arrives
    // after the screen is hidden still reaches the handler.
    EventManager::AddEvent(EventName::UsePropTips, this, &UIPropTips::OnUsePropTips);
}

void UIPropTips::OnDestroy() { EventManager::RemoveEvent(EventName::UsePropTips, this, &UIPropTips::OnUsePropTips); }

void UIPropTips::SetData(int propId) {
    propInfo = DataManager::Instance().GetPropById(propId);
    if (Icon) {
        Icon->SetSprite(engine::Sprite::Load("Image/RewardIcon/" + propInfo.propName));
        Icon->SetNativeSize();
    }
    if (txtTips) txtTips->SetText(propInfo.propDescription);
    if (txtCoin) txtCoin->SetText(std::to_string(propInfo.spendCoin));
}

void UIPropTips::OnClose() {
    BoardSound::PlayButton();
    if (closing_) return;
    closing_ = true;
    BoardPopup::PopOut(BG, [self = SelfRef<UIPropTips>()] {
        if (auto* s = self.Get()) s->GetNode().SetActive(false);
    });
}

void UIPropTips::OnSpendByCoin() {
    BoardSound::PlayButton();
    if (closing_) return;
    auto& player = DataManager::Instance().playerData;
    // The exact price is enough: at a price of 100, 100 coins buy and leave 0, while 99 are
    // refused. A refusal returns before closing_ is set, so the screen stays open and usable.
    if (player.coin < static_cast<float>(propInfo.spendCoin)) {
        if (auto* manager = UIManager::Instance()) manager->ShowTips("insufficient coins");
        return;
    }
    const int id = propInfo.id;
    // The count goes up before UseProp is sent because UIMain::StartPropUse takes one off without
    // checking: 0 becomes 1 here and 0 again after the use. If UIMain turns the use down, as
    // UseReturn does on an empty tray, the bought one stays in the count.
    if (int* count = PropId::Count(player, id)) *count += 1;
    player.coin -= static_cast<float>(propInfo.spendCoin);
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    if (auto* manager = UIManager::Instance())
        if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation))
            flight->SetIconId(id + 2);
    closing_ = true;
    BoardPopup::PopOut(BG, [self = SelfRef<UIPropTips>(), id] {
        UIPropTips* screen = self.Get();
        if (!screen) return;
        screen->GetNode().SetActive(false);
        EventManager::DispatchEvent(EventName::UseProp, id);
    });
}

void UIPropTips::OnPlay() {
    BoardSound::PlayButton();
    if (closing_) return;
    // Taken at the press, so the reward goes to the prop shown then, even if SetData picks another
    // before the callback runs.
    const int id = propInfo.id;
    reward_.Show(
        *this, CustomEventName::ClickPropTips, [this, id] { OnReward(id); },
        [self = SelfRef<UIPropTips>()] {
            if (auto* s = self.Get()) s->GetNode().SetActive(false);
        });
}

void UIPropTips::OnReward(int propId) {
    VoreloApp::CustomEvent(CustomEventName::ClickPropTips, "1");
    auto& player = DataManager::Instance().playerData;
    if (int* count = PropId::Count(player, propId)) *count += 1;
    if (propId == PropId::Refresh) player.refreshAdViews += 1;
    if (propId == PropId::Prompt) player.promptAdViews += 1;
    // Must be set before UsePropTips goes out: that event carries no id, and its handler does
    // nothing on 0.
    pendingUse_ = propId;
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
    EventManager::MainThreadDispatchEvent(std::string(EventName::UsePropTips));
}

void UIPropTips::OnUsePropTips() {
    // Only the prop the advert paid for, once: a stray event uses nothing.
    const int id = pendingUse_;
    // Cleared before the dispatch, so a UsePropTips raised while the prop is being used finds 0
    // and cannot use it twice.
    pendingUse_ = 0;
    if (id != 0) EventManager::DispatchEvent(EventName::UseProp, id);
}
