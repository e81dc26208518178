/*
 * Runs the daily calendar and the played-time rewards, which are paid through one shared pop-up. A
 * tap on an entry sets receiveMode and calls OpenReceive, which raises claimPending_; the plain
 * button or a finished advert then lowers it and credits the coins straight into the player data.
 * Events sent after the credit start the coin flight, close the pop-up and announce the new
 * balance. receiveMode, and onlineIndex_ for a time reward, must be set before the pop-up opens,
 * because the credit reads them later. Listeners are added once in Start, while OnEnable resets
 * the claim and redraws both tracks at each showing.
 */
#include "screens/UISignIn.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "sdk/CustomEventName.h"
#include "sdk/OnRewardListener.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIAnimator.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"
#include "ui/UIRewardAnimation.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

namespace {

constexpr float kReceiveOpenSeconds = 0.5f;
constexpr float kReceiveCloseSeconds = 1.0f;
// The pulse loops back and forth between 1 and this scale, so with 0.6 seconds each way a full
// beat takes 1.2 seconds.
constexpr float kIconPulseScale = 1.15f;
constexpr float kIconPulseSeconds = 0.6f;

// Null is accepted here and in SetShown because the lookups in Awake may find nothing; a widget
// absent from the layout is then passed over.
void SetClickable(engine::Button* button, bool clickable) {
    if (button) button->SetInteractable(clickable);
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

int UISignIn::TodayCoins(int reciveSignDays) {
    // The size is cast to int first: mixed with an unsigned size, a negative count would turn into
    // a huge positive number before the remainder is taken. A count of 9 gives 9 % 7 = 2 and so 40
    // coins; a count of -1 gives -1 + 7 = 6 and so 100.
    const int days = static_cast<int>(signInCoins.size());
    // A tampered negative count still lands in the cycle.
    return signInCoins[static_cast<size_t>(((reciveSignDays % days) + days) % days)];
}

// Stays true while the pop-up shrinks, since its node is switched off only when that tween ends.
// Use ClaimPending to learn whether a payment can still be made.
bool UISignIn::ReceiveOpen() const { return UIReceive && UIReceive->ActiveSelf(); }

void UISignIn::Awake() {
    engine::Node& self = GetNode();
    btnClose = FindWidget<engine::Button>(self, "btnClose");
    UIReceive = FindNode(self, "UIReceive");
    receiveBG = FindNode(self, "UIReceive/BG");
    BtnMultiples = FindWidget<engine::Button>(self, "UIReceive/BG/BtnMultiples");
    BtnGet = FindWidget<engine::Button>(self, "UIReceive/BG/BtnGet");
    txtCoinNum = FindWidget<engine::Text>(self, "UIReceive/BG/txtCoinNum");
    TimeSlider = FindWidget<engine::Slider>(self, "OnlineRewards/TimeSlider");
    txtPlayingTime = FindWidget<engine::Text>(self, "OnlineRewards/PlayingTime/txtPlayingTime");
    // Child order decides the calendar: the first child becomes day 1 and takes the first amount
    // of signInCoins.
    if (engine::Node* grid = FindNode(self, "ItemGrid")) {
        for (auto& child : grid->Children()) {
            DayItem day;
            day.node = child.get();
            day.button = FindWidget<engine::Button>(*child, "");
            day.txtDays = FindWidget<engine::Text>(*child, "txtDays");
            day.txtCoin = FindWidget<engine::Text>(*child, "txtCoin");
            day.imgCheck = FindNode(*child, "imgCheck");
            day.imgReceived = FindNode(*child, "imgReceived");
            days_.push_back(day);
        }
    }
    if (TimeSlider) {
        // Child 0 is the bar's fill; the reward buttons follow it.
        engine::Node& slider = TimeSlider->GetNode();
        // A button's place in online_ is also its index into allOnlineRewardInfo, so the layout
        // must keep the buttons in the order of the rewards. Children without a button are left
        // out, which is why later code uses item.button without a null check.
        for (size_t i = 1; i < slider.ChildCount(); ++i) {
            OnlineItem item;
            item.button = slider.Child(i)->GetComponent<engine::Button>();
            item.icon = slider.Child(i)->Find("Icon");
            if (item.button) online_.push_back(std::move(item));
        }
        // Set at creation so that the first showing's value is not clamped to the default range.
        TimeSlider->SetRange(0, onlineSliderMax);
    }
    SetShown(UIReceive, false);
}

void UISignIn::Start() {
    EventManager::AddEvent(EventName::OnUIReceiveGet, this, &UISignIn::OnUIReceiveGet);
    EventManager::AddEvent(EventName::OnUISignInCoinAnimation, this, &UISignIn::OnUISignInCoinAnimation);
    EventManager::AddEvent(EventName::OnPlayAdSignInTipsChange, this, &UISignIn::OnPlayAdSignInTipsChange);
    if (btnClose) btnClose->onClick().AddListener([this] { Close(); });
    if (BtnGet) BtnGet->onClick().AddListener([this] { OnBtnGet(); });
    if (BtnMultiples) BtnMultiples->onClick().AddListener([this] { OnBtnMultiples(); });
    // The days share one handler without an index, because FillCalendar leaves only the next day's
    // button clickable and the amount comes from the player's own count.
    for (DayItem& day : days_)
        if (day.button) day.button->onClick().AddListener([this] { OnSignInItemClick(); });
    // The index is captured by value, so each button keeps its own place after the loop has ended.
    for (size_t i = 0; i < online_.size(); ++i)
        online_[i].button->onClick().AddListener([this, i] { OnOnlineRewardClick(static_cast<int>(i)); });
}

// Takes back the three registrations made in Start; a handler added there needs its removal here,
// or the event would still call a destroyed screen.
void UISignIn::OnDestroy() {
    EventManager::RemoveEvent(EventName::OnUIReceiveGet, this, &UISignIn::OnUIReceiveGet);
    EventManager::RemoveEvent(EventName::OnUISignInCoinAnimation, this, &UISignIn::OnUISignInCoinAnimation);
    EventManager::RemoveEvent(EventName::OnPlayAdSignInTipsChange, this, &UISignIn::OnPlayAdSignInTipsChange);
}

void UISignIn::OnEnable() {
    // A pop-up left open when the screen was closed is not carried over: what it showed
    // was not paid and stays claimable.
    if (receiveBG) engine::Tween::Kill(receiveBG);
    SetShown(UIReceive, false);
    // While this is down neither OnBtnGet nor OnReward pays; only OpenReceive raises it again.
    claimPending_ = false;
    FillCalendar();
    auto& data = DataManager::Instance();
    ShowPlayedTime();
    // Comes before SetOnlineBtnOnclick, which reads the state of the rewards to decide what can be
    // tapped.
    if (data.playerData.curOnlineRewardTimer == 0) data.GetAllOnlineReward();
    SetOnlineBtnOnclick();
}

// Redraws the whole calendar from the player's count. With a count of 9, next is 2: the first two
// days show as received, and "Day 3" gets the check mark and a live button if today's claim is
// still open.
void UISignIn::FillCalendar() {
    const auto& player = DataManager::Instance().playerData;
    const bool claimable = DataManager::Instance().SignInClaimableToday();
    const int days = static_cast<int>(signInCoins.size());
    const int next = ((player.reciveSignDays % days) + days) % days;
    // Stays null when nothing can be claimed today, and OnUISignInCoinAnimation then leaves the
    // calendar marks alone.
    todayItem = nullptr;
    for (size_t i = 0; i < days_.size(); ++i) {
        DayItem& day = days_[i];
        const int index = static_cast<int>(i);
        if (day.txtDays) day.txtDays->SetText(fmt::format("Day {}", index + 1));
        if (day.txtCoin && index < days) day.txtCoin->SetText(std::to_string(signInCoins[i]));
        SetClickable(day.button, false);
        SetShown(day.imgCheck, false);
        if (claimable) {
            EventManager::DispatchEvent(EventName::OnSignInTipsChange, true);
            if (index == next) {
                todayItem = day.node;
                SetShown(day.imgCheck, true);
                SetClickable(day.button, true);
            }
        }
        // The last day keeps its mark until the screen is made anew: only its claim shows it.
        if (i + 1 < days_.size()) SetShown(day.imgReceived, next >= index + 1);
    }
}

// Splits the counter into hours, minutes and seconds: 3725 gives 1, 2 and 5. The slider takes the
// undivided seconds, on the range of 0 to onlineSliderMax set in Awake.
void UISignIn::ShowPlayedTime() {
    const int seconds = DataManager::Instance().playerData.curOnlineRewardTimer;
    playedHours = seconds / 3600;
    playedMinutes = seconds / 60 % 60;
    playedSeconds = static_cast<float>(seconds % 60);
    if (TimeSlider) TimeSlider->SetValue(static_cast<float>(seconds));
    if (txtPlayingTime) txtPlayingTime->SetText(UIMainAllButton::FormatPlayingTime(seconds));
}

// Works in two passes. The first reports each reward that is still at state 0 and has reached its
// target time; the second paints the buttons, so a state changed by the first already shows in the
// same call. State 1 can be claimed and state 2 is paid.
void UISignIn::SetOnlineBtnOnclick() {
    auto& data = DataManager::Instance();
    auto& rewards = data.allOnlineRewardInfo;
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].state == 0 && rewards[i].targetTime <= data.playerData.curOnlineRewardTimer)
            data.OnlineProgressChange(static_cast<int>(i));
    for (size_t i = 0; i < online_.size(); ++i) {
        OnlineItem& item = online_[i];
        const bool claimable = i < rewards.size() && rewards[i].state == 1;
        SetClickable(item.button, claimable);
        if (engine::Node* done = item.button->GetNode().Find("imgReceived"))
            done->SetActive(i < rewards.size() && rewards[i].state == 2);
        // A pulse that is already running is kept, so calling this repeatedly does not stack
        // endless tweens on one icon.
        if (!claimable || !item.icon || item.iconTween.IsPlaying()) continue;
        // The tween starts from the current scale, so the icon is put back to 1 first; otherwise
        // the pulse would swing from wherever an earlier one stopped.
        item.icon->SetLocalScale({1, 1, 1});
        item.iconTween = engine::Tween::Scale(item.icon, kIconPulseScale, kIconPulseSeconds)
                             .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// The date is checked again because the button may have been enabled before today's claim was
// made. The pop-up shows the plain amount: for a count of 9 it reads 40, while the advert button
// pays 200.
void UISignIn::OnSignInItemClick() {
    GameSound::PlayButtonSound();
    if (!DataManager::Instance().SignInClaimableToday()) return;
    receiveMode = 1;
    OpenReceive(std::to_string(TodayCoins(DataManager::Instance().playerData.reciveSignDays)));
}

void UISignIn::OnOnlineRewardClick(int index) {
    GameSound::PlayButtonSound();
    auto& rewards = DataManager::Instance().allOnlineRewardInfo;
    if (index < 0 || index >= static_cast<int>(rewards.size()) || rewards[index].state != 1) return;
    // Marked claimed only when paid (CreditOnline): a pop-up that closes unpaid, or a game
    // quit with it open, leaves the reward claimable instead of losing its coins.
    if (static_cast<size_t>(index) < online_.size()) {
        OnlineItem& item = online_[index];
        SetClickable(item.button, false);
        // The pulse is ended before the scale is reset, since a running tween would overwrite it
        // on its next step. If the reward stays unpaid, SetOnlineBtnOnclick enables the button and
        // starts the pulse again.
        item.iconTween.Kill();
        if (item.icon) item.icon->SetLocalScale({1, 1, 1});
    }
    receiveMode = 2;
    onlineIndex_ = index;
    OpenReceive(rewards[index].missionDetails);
}

// Opens the pop-up for exactly one payment. The amount is display text only; what is paid is
// worked out again by CreditSignIn or CreditOnline.
void UISignIn::OpenReceive(const std::string& amount) {
    claimPending_ = true;
    if (txtCoinNum) txtCoinNum->SetText(amount);
    if (engine::Node* label = UIReceive ? UIReceive->Find("BG/BtnMultiples/txtMultiples") : nullptr)
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText(receiveMode == 1 ? fmt::format("x{}", adMultiple) : "Claim");
    SetShown(UIReceive, true);
    if (!receiveBG) return;
    // The shrink of an earlier closing may still be running; left alive, it would work against the
    // opening and then hide the pop-up at its end.
    engine::Tween::Kill(receiveBG);
    receiveBG->SetLocalScale({0, 0, 0});
    engine::Tween::Scale(receiveBG, 1.0f, kReceiveOpenSeconds);
}

// The pop-up is hidden only after the shrink, so that the animation can be seen; without a box to
// animate it is hidden at once. The callback goes through SelfRef because the screen may be
// destroyed before the tween ends.
void UISignIn::CloseReceive() {
    if (!receiveBG) {
        SetShown(UIReceive, false);
        return;
    }
    engine::Tween::Kill(receiveBG);
    engine::Tween::Scale(receiveBG, 0.0f, kReceiveCloseSeconds).OnComplete([self = SelfRef<UISignIn>()] {
        if (auto* s = self.Get()) SetShown(s->UIReceive, false);
    });
}

void UISignIn::CreditSignIn(int multiple) {
    auto& data = DataManager::Instance();
    auto& player = data.playerData;
    // Must be read before reciveSignDays goes up, or the next day's amount would be paid. With a
    // count of 9 and a multiple of 5 this is 40 * 5 = 200, and the count then becomes 10.
    const int coins = TodayCoins(player.reciveSignDays) * multiple;
    player.coin += static_cast<float>(coins);
    lastCredit = coins;
    player.lastReciveSignDate = engine::Clock::NowText();
    player.reciveSignDays += 1;
    data.MarkToday(PlayDays::Kind::SignIn);
}

// Pays the reward chosen by OnOnlineRewardClick, with no multiple on either button. An index
// outside the list or a reward already at state 2 leaves everything unchanged.
void UISignIn::CreditOnline() {
    auto& data = DataManager::Instance();
    auto& rewards = data.allOnlineRewardInfo;
    if (onlineIndex_ < 0 || onlineIndex_ >= static_cast<int>(rewards.size())) return;
    OnlineRewardInfo& reward = rewards[onlineIndex_];
    if (reward.state == 2) return;  // paid already
    const int coins = reward.coinNum;
    data.playerData.coin += static_cast<float>(coins);
    lastCredit = coins;
    // Set before the save, so that the stored list already holds the claim and the reward is not
    // offered again after a restart.
    reward.state = 2;
    SaveData::SaveOnlineRewardData();
    EventManager::DispatchEvent(EventName::OnOnlineSignInTipsChange);
    if (static_cast<size_t>(onlineIndex_) < online_.size())
        if (engine::Node* done = online_[onlineIndex_].button->GetNode().Find("imgReceived")) done->SetActive(true);
}

void UISignIn::OnBtnGet() {
    GameSound::PlayButtonSound();
    // The closing pop-up still takes taps for a second: only the first one pays.
    if (!claimPending_) return;
    claimPending_ = false;
    auto& data = DataManager::Instance();
    if (receiveMode == 1) {
        CreditSignIn(1);
        // The sign-in hint is shared with the time rewards, so it is switched off only when none
        // of those is waiting either.
        if (!data.GetOnlineRewardCanReceive()) EventManager::DispatchEvent(EventName::OnSignInTipsChange, false);
    } else if (receiveMode == 2) {
        CreditOnline();
    }
    // Sent after the credit: its handler closes the pop-up and marks the day. receiveMode keeps
    // its value because that handler still reads it.
    EventManager::DispatchEvent(EventName::OnUISignInCoinAnimation);
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
}

void UISignIn::OnBtnMultiples() {
    GameSound::PlayButtonSound();
    if (!claimPending_) return;
    if (!VoreloApp::RewardAdIsReady(CustomEventName::AdViewsSignInCoin))
        if (auto* manager = UIManager::Instance()) manager->ShowTips("No Ads");
    // Each request takes a new number and its callback keeps a copy. After two requests, numbered
    // 1 and 2, an answer to the first no longer matches adRequest_ and is dropped.
    const unsigned number = ++adRequest_;
    VoreloApp::ShowRewardVideoAd(CustomEventName::AdViewsSignInCoin,
                                 VoreloSDK::OnRewardListener::Create([self = SelfRef<UISignIn>(), number](double) {
                                     UISignIn* screen = self.Get();
                                     if (screen && screen->adRequest_ == number) screen->OnReward();
                                 }));
}

// The advert's counterpart of OnBtnGet: a sign-in day is paid adMultiple times, a time reward at
// its plain amount. Its events go through MainThreadDispatchEvent instead of being dispatched
// directly.
void UISignIn::OnReward() {
    // A plain claim made while the advert played has already paid.
    if (!claimPending_) return;
    claimPending_ = false;
    if (receiveMode == 1) {
        CreditSignIn(adMultiple);
        VoreloApp::CustomEvent(CustomEventName::AdViewsSignInCoin, "1");
        EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayAdSignInTipsChange));
    } else if (receiveMode == 2) {
        CreditOnline();
        VoreloApp::CustomEvent(CustomEventName::AdViewsOnlineCoin, "1");
    }
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnUISignInCoinAnimation));
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
}

// The balances come up over this screen's dim so that the player sees the coins land and
// count up; the flight then opens above them.
void UISignIn::PlayCoinFlight() {
    auto* manager = UIManager::Instance();
    if (!manager) return;
    if (engine::Component* overlay = manager->FindUI(UIName::UIMainAllButton)) overlay->GetNode().SetAsLastSibling();
    if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation)) flight->SetIconId(1);
}

// Ends the pop-up like OnUISignInCoinAnimation but leaves the calendar marks untouched.
void UISignIn::OnUIReceiveGet() {
    PlayCoinFlight();
    CloseReceive();
}

void UISignIn::OnUISignInCoinAnimation() {
    PlayCoinFlight();
    CloseReceive();
    // The marks are changed by hand here because FillCalendar runs only when the screen is shown.
    // After day 7 the count is 7 and next is 0, so a refill would not mark the last day as
    // received.
    if (receiveMode != 1 || !todayItem) return;
    for (DayItem& day : days_) {
        if (day.node != todayItem) continue;
        SetShown(day.imgCheck, false);
        SetClickable(day.button, false);
        SetShown(day.imgReceived, true);
    }
}

// Makes the check that OnBtnGet makes inline, for the sign-in claim paid by an advert.
void UISignIn::OnPlayAdSignInTipsChange() {
    if (!DataManager::Instance().GetOnlineRewardCanReceive())
        EventManager::DispatchEvent(EventName::OnSignInTipsChange, false);
}

// An open pop-up is not dealt with here; OnEnable clears it at the next showing.
void UISignIn::Close() {
    GameSound::PlayButtonSound();
    UIAnimator::HideWithExit(GetNode());
}
