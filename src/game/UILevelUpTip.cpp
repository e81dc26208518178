/*
 * Runs the screen shown when a level is won: it reports the pass, starts the celebration and
 * offers coins for a rewarded advert or a way on without them. Payment and exit are kept apart:
 * PayReward credits the record without needing the screen, while OnReward queues an event that
 * takes the screen out. Both buttons end in Leave, which pops the panel out and then tells the
 * board to go on. leaving_ allows one exit per showing, and rewardPending_ ties the queued event
 * to a reward that was really earned.
 */
#include "game/UILevelUpTip.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardPopup.h"
#include "game/BoardSound.h"
#include "game/UIMain.h"
#include "game/WinCelebration.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"
#include "ui/UIRewardAnimation.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

void UILevelUpTip::Awake() {
    engine::Node& n = GetNode();
    Content = FindNode(n, "Content");
    BG = FindNode(n, "Content/BG");
    BtnGet = FindWidget<engine::Button>(n, "Content/BG/BtnGet");
    BtnCollect = FindWidget<engine::Button>(n, "Content/BG/BtnCollect");
    txtLv = FindWidget<engine::Text>(n, "Content/BG/txtLv");
    txtNum = FindWidget<engine::Text>(n, "Content/BG/txtNum");
    celebration_ = n.AddComponent<WinCelebration>();
}

void UILevelUpTip::OnEnable() {
    leaving_ = false;
    rewardPending_ = false;
    const auto& player = DataManager::Instance().playerData;
    VoreloApp::CustomEvent(CustomEventName::OpenLevelUp, "1");
    VoreloApp::LevelPass(std::to_string(player.level));
    VoreloApp::LevelPass(fmt::format("L{0}", player.realLv));
    VoreloApp::CustomEvent(CustomEventName::Format(CustomEventName::LevelPass, player.level, player.realLv), "1");
    if (txtLv) txtLv->SetText(std::to_string(player.level));
    if (txtNum) txtNum->SetText(fmt::format("X{0}", rewardCoins));
    // The screen opens at the last landing; its panel, the jingle and the rest follow
    // once the last match has cleared.
    if (celebration_) {
        // The celebration asks this function whether the board is still busy. If there is no
        // board, or it is destroyed meanwhile, the answer is false and there is nothing to wait
        // for.
        engine::Ref<UIMain> board;
        if (auto* manager = UIManager::Instance())
            if (auto* main = dynamic_cast<UIMain*>(manager->FindUI(UIName::UIMain))) board = main->SelfRef<UIMain>();
        celebration_->Begin(rewardCoins, [board] {
            const UIMain* b = board.Get();
            return b && b->IsBusy();
        });
    }
}

// A request must not outlive the showing that made it, so hiding the screen cancels it.
void UILevelUpTip::OnDisable() { reward_.Cancel(); }

void UILevelUpTip::Start() {
    auto self = SelfRef<UILevelUpTip>();
    if (BtnGet) BtnGet->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnBtnGet();
    });
    if (BtnCollect) BtnCollect->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnBtnCollect();
    });
    EventManager::AddEvent(EventName::LevelUpReceiveReward, this, &UILevelUpTip::OnLevelUpReceiveReward);
}

void UILevelUpTip::OnDestroy() {
    EventManager::RemoveEvent(EventName::LevelUpReceiveReward, this, &UILevelUpTip::OnLevelUpReceiveReward);
}

void UILevelUpTip::OnBtnGet() {
    BoardSound::PlayButton();
    if (leaving_) return;
    // The two callbacks differ in what they need: OnReward works on the screen, while PayReward is
    // static and gets the coins by value, so paying does not depend on the screen's state.
    reward_.Show(
        *this, CustomEventName::ClickLevelUp, [this] { OnReward(); }, {},
        [coins = rewardCoins](bool movedOn) { PayReward(coins, movedOn); });
}

void UILevelUpTip::PayReward(int coins, bool movedOn) {
    // The advert was watched to the end: it pays even when the player has moved on
    // ("BtnCollect" in the same frame), though it no longer takes the level up.
    VoreloApp::CustomEvent(CustomEventName::ClickLevelUp, "1");
    auto& player = DataManager::Instance().playerData;
    player.coin += static_cast<float>(coins);
    player.AdViewsCoin += 1;
    player.passRewardDoubleAdViews += 1;
    // Otherwise the screen says so as it hides.
    if (movedOn) EventManager::DispatchEvent(EventName::OnPlayerDataChange);
}

void UILevelUpTip::OnReward() {
    // If "BtnCollect" came first, only the exit is skipped here; the coins are paid by PayReward.
    if (leaving_) return;
    // From here on the screen is on its way out: nothing else may deal.
    leaving_ = true;
    rewardPending_ = true;
    EventManager::MainThreadDispatchEvent(std::string(EventName::LevelUpReceiveReward));
}

void UILevelUpTip::OnLevelUpReceiveReward() {
    // Accepts the event only after OnReward has asked for it, and once: clearing the flag makes a
    // repeated event do nothing.
    if (!rewardPending_) return;
    rewardPending_ = false;
    if (auto* manager = UIManager::Instance())
        if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation)) flight->SetIconId(1);
    Leave();
}

void UILevelUpTip::OnBtnCollect() {
    BoardSound::PlayButton();
    if (leaving_) return;
    // Set before anything else, so that a reward arriving from here on finds the screen already
    // leaving and cannot start a second exit.
    leaving_ = true;
    reward_.Cancel();
    BoardAds::Interstitial(CustomEventName::InterstitialLevelUP);
    Leave();
}

// The common end of both exits. The task progress is counted before its event goes out, so
// listeners read the new value.
void UILevelUpTip::Leave() {
    leaving_ = true;
    if (celebration_) celebration_->Stop();
    DataManager::Instance().TaskProgressChange(2);
    EventManager::DispatchEvent(EventName::OnTaskTipsChange);
    BoardPopup::PopOut(Content, [self = SelfRef<UILevelUpTip>()] {
        UILevelUpTip* screen = self.Get();
        if (!screen) return;
        // The order matters: the screen is hidden first, then the counters are refreshed with any
        // coins just paid, and LevelUp comes last because it sets the board going on.
        screen->GetNode().SetActive(false);
        EventManager::DispatchEvent(EventName::OnPlayerDataChange);
        EventManager::DispatchEvent(EventName::LevelUp);
    });
}
