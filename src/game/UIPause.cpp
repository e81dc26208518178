/*
 * Shows the current level and offers four ways out of a pause. Each button handler plays the
 * click, gives up if leaving_ is already set, and otherwise goes through Leave, which sets the
 * flag, pops the panel out and, in PopOut's callback, runs the handler's own action before hiding
 * the screen. Hiding keeps the object, so OnEnable clears the flag and rereads the level at each
 * opening.
 */
#include "game/UIPause.h"

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardAds.h"
#include "game/BoardHooks.h"
#include "game/BoardPopup.h"
#include "game/BoardSound.h"
#include "sdk/CustomEventName.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using VoreloSDK::CustomEventName;

void UIPause::Awake() {
    engine::Node& n = GetNode();
    BG = FindNode(n, "BG");
    btnClose = FindWidget<engine::Button>(n, "BG/BtnClose");
    btnContinue = FindWidget<engine::Button>(n, "BG/btnContinue");
    BtnReturn = FindWidget<engine::Button>(n, "BG/BtnReturn");
    BtnRestart = FindWidget<engine::Button>(n, "BG/BtnRestart");
    txtLevel = FindWidget<engine::Text>(n, "BG/bgLevel/txtLevel");
}

void UIPause::OnEnable() {
    leaving_ = false;
    BoardPopup::PopIn(BG);
    if (txtLevel) txtLevel->SetText(std::to_string(DataManager::Instance().playerData.level));
}

// Listeners are added here and not in OnEnable, which would add them again at each opening. They
// hold a SelfRef, so a press that outlives the screen does nothing; a null button is skipped.
void UIPause::Start() {
    auto self = SelfRef<UIPause>();
    auto bind = [&](engine::Button* button, void (UIPause::*action)()) {
        if (button) button->onClick().AddListener([self, action] {
            if (auto* s = self.Get()) (s->*action)();
        });
    };
    bind(btnClose, &UIPause::OnClose);
    bind(btnContinue, &UIPause::OnContinue);
    bind(BtnReturn, &UIPause::OnReturn);
    bind(BtnRestart, &UIPause::OnRestart);
}

void UIPause::Leave(std::function<void()> then) {
    leaving_ = true;
    BoardPopup::PopOut(BG, [self = SelfRef<UIPause>(), then = std::move(then)] {
        UIPause* screen = self.Get();
        // If the screen was destroyed in the meantime, the handler's action is dropped too, not
        // just the hiding.
        if (!screen) return;
        if (then) then();
        screen->GetNode().SetActive(false);
    });
}

void UIPause::OnClose() {
    BoardSound::PlayButton();
    if (leaving_) return;
    Leave({});
}

void UIPause::OnContinue() {
    BoardSound::PlayButton();
    if (leaving_) return;
    BoardAds::Interstitial(CustomEventName::InterstitialPauseContinue);
    Leave({});
}

void UIPause::OnReturn() {
    BoardSound::PlayButton();
    if (leaving_) return;
    BoardAds::Interstitial(CustomEventName::InterstitialPauseReturn);
    Leave([] {
        if (auto* manager = UIManager::Instance()) {
            manager->OpenUI(UIName::UILogin, false);
            engine::Component* overlay = manager->GetUIComponent(UIName::UIMainAllButton);
            BoardHooks::ChangeBtnPos(overlay, 0);
        }
        // Outside the manager check, so the player data is saved even when there is no UIManager
        // to open the next screen.
        SaveData::SavePlayerData();
    });
}

void UIPause::OnRestart() {
    BoardSound::PlayButton();
    if (leaving_) return;
    BoardAds::Interstitial(CustomEventName::InterstitialPauseRestart);
    Leave([] { EventManager::DispatchEvent(EventName::RestartGame); });
}
