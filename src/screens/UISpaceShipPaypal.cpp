/*
 * Draws a cash amount at each showing and credits it directly when the player accepts. Both
 * buttons share closing_, so the first tap decides between refusal and payment, and OnEnable
 * lowers it for the next showing. Either way ends in Hide, which pops the box out before the node
 * is switched off.
 */
#include "screens/UISpaceShipPaypal.h"

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardAds.h"
#include "game/BoardPopup.h"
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

void UISpaceShipPaypal::Awake() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    BtnClose = FindWidget<engine::Button>(self, "BG/BtnClose");
    BtnFree = FindWidget<engine::Button>(self, "BG/BtnFree");
    txtCash = FindWidget<engine::Text>(self, "BG/BgCash/txtCash");
}

void UISpaceShipPaypal::Start() {
    auto self = SelfRef<UISpaceShipPaypal>();
    if (BtnClose) BtnClose->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClose();
    });
    if (BtnFree) BtnFree->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnFree();
    });
}

void UISpaceShipPaypal::OnEnable() {
    closing_ = false;
    VoreloApp::CustomEvent(CustomEventName::OpenSpaceShipPaypal, "1");
    BoardPopup::PopIn(BG);
    // Drawn from the player's present balance and before the text is set, because the label and
    // the later credit both read draw.bonusCash.
    draw.Draw(DataManager::Instance().playerData.paypal);
    if (txtCash) txtCash->SetText(MoneyFormat::Format("${0:N2}", draw.bonusCash));
}

void UISpaceShipPaypal::OnClose() {
    GameSound::PlayButtonSound();
    if (closing_) return;
    closing_ = true;
    BoardAds::Interstitial(CustomEventName::InterstitialSpacePaypal);
    if (auto* manager = UIManager::Instance()) manager->isCanSpaceShipMove = false;
    Hide(false);
}

void UISpaceShipPaypal::OnFree() {
    GameSound::PlayButtonSound();
    if (closing_) return;  // one credit per showing, however fast the taps
    // Raised before the credit and never lowered by a button, so no further tap pays while the box
    // is popping out.
    closing_ = true;
    auto& player = DataManager::Instance().playerData;
    player.paypal += draw.bonusCash;
    player.spaceShipPaypalAdViews += 1;
    player.AdViewsPaypal += 1;
    if (auto* manager = UIManager::Instance())
        if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation)) flight->SetIconId(2);
    Hide(true);
}

void UISpaceShipPaypal::Hide(bool paid) {
    // The balance change is announced only when the box has gone, although OnFree has already
    // added the cash. The event does not depend on the pop-up, so it is sent even if that was
    // destroyed meanwhile; only the switching off needs the object.
    BoardPopup::PopOut(BG, [self = SelfRef<UISpaceShipPaypal>(), paid] {
        if (paid) EventManager::DispatchEvent(EventName::OnPlayerDataChange);
        if (auto* s = self.Get()) s->GetNode().SetActive(false);
    });
}
