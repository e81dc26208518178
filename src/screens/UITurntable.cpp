/*
 * Turns a press, or a reward earned from an advert, into one spin of the wheel and one prize
 * pop-up. Both routes meet in Spin, which draws the angle, and ShowPrize, which converts it to a
 * prize once the wheel rests. Two flags guard this path: `isOnclickBtnStart` blocks further
 * presses, while `spinning_` marks an actual turn, and ShowPrize clears both. The prize reaches
 * its pop-up through TurntableData, so it must be written there before the pop-up opens.
 */
#include "screens/UITurntable.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/TurntableData.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "game/BoardSound.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIAnimator.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

// The first bound that r does not exceed picks the sector, so the gaps between bounds are the
// weights: 10, 15, 15, 15, 15, 15, 10 and 5 percent. For example, r = 41 passes 10, 25 and 40,
// stops at 55 (k = 3) and gives 135. The bounds must stay ascending and end at 100.
int UITurntable::BaseAngle(int r) {
    // Upper bounds of r, one per 45-degree sector, in sector order.
    static constexpr int upper[] = {10, 25, 40, 55, 70, 85, 95, 100};
    for (int k = 0; k < 8; ++k)
        if (r <= upper[k]) return 45 * k;
    return 315;
}

// The offset of 0 to 44 varies the resting place without leaving the sector: 135 + 44 = 179 still
// divides to index 3 in PrizeOf.
int UITurntable::DrawSpinAngle(engine::Random& random) {
    const int base = BaseAngle(random.Range(1, 101));
    return base + random.Range(0, 45);
}

// With ten equally likely values of d, each bound sets a share: `d <= 6` covers seven values,
// hence 70 percent for a count of 3.
int UITurntable::PropCount(int d, bool large) {
    if (large) return d <= 6 ? 3 : d <= 8 ? 4 : 5;
    return d <= 5 ? 1 : d <= 8 ? 2 : 3;
}

UITurntable::Prize UITurntable::PrizeOf(int angle, engine::Random& random) {
    struct Sector {
        const char* type;
        int low, high;  // coins, both ends included
        bool large;     // props: 3 to 5 rather than 1 to 3
    };
    // Entry k covers the angles from 45 * k up to 45 * k + 44, the same order as the bounds in
    // BaseAngle. Moving an entry changes its odds as well as its place on the wheel.
    static constexpr Sector sectors[] = {
        {"Coin", 10, 50, false},   {"Return", 0, 0, false}, {"Coin", 50, 100, false},  {"Refresh", 0, 0, false},
        {"Coin", 100, 150, false}, {"Prompt", 0, 0, false}, {"Coin", 150, 200, false}, {"Refresh", 0, 0, true},
    };
    // The clamp keeps the index within 0 to 7 for any angle. An angle of 100 gives index 2, coins
    // from 50 to 100.
    const int index = std::clamp(angle, 0, 359) / 45;
    const Sector& s = sectors[index];
    Prize prize;
    prize.type = s.type;
    if (prize.type == "Coin") {
        // The upper end of Range is exclusive, so 1 is added to make `high` reachable.
        prize.count = random.Range(s.low, s.high + 1);
        prize.popup = UIName::UITurntableGift;
    } else {
        prize.count = PropCount(random.Range(0, 10), s.large);
        prize.popup = UIName::UITurntableProp;
    }
    return prize;
}

void UITurntable::Awake() {
    engine::Node& self = GetNode();
    BtnClose = FindWidget<engine::Button>(self, "BtnClose");
    BtnStart = FindWidget<engine::Button>(self, "BtnStart");
    ImgInTheTurntable = FindNode(self, "ImgInTheTurntable");
    ImgPlay = FindNode(self, "BtnStart/ImgPlay");
    if (auto* manager = UIManager::Instance()) manager->uiTurntable = SelfRef();
}

void UITurntable::OnEnable() {
    VoreloApp::CustomEvent(CustomEventName::OpenTurntable, "1");
    ShowImgPlay(DataManager::Instance().playerData.truntableTimes <= 0);
}

// The subscriptions last until OnDestroy, not just while the wheel is shown, and each needs its
// matching RemoveEvent there.
void UITurntable::Start() {
    EventManager::AddEvent(EventName::OnTurntableImgPlayChange, this, &UITurntable::OnTurntableImgPlayChange);
    EventManager::AddEvent(EventName::OnStartTruntable, this, &UITurntable::OnStartTruntable);
    if (BtnStart) BtnStart->onClick().AddListener([this] { OnBtnStart(); });
    if (BtnClose) BtnClose->onClick().AddListener([this] { OnBtnClose(); });
}

void UITurntable::OnDestroy() {
    EventManager::RemoveEvent(EventName::OnTurntableImgPlayChange, this, &UITurntable::OnTurntableImgPlayChange);
    EventManager::RemoveEvent(EventName::OnStartTruntable, this, &UITurntable::OnStartTruntable);
}

void UITurntable::ShowImgPlay(bool show) {
    if (ImgPlay) ImgPlay->SetActive(show);
}

void UITurntable::OnTurntableImgPlayChange(bool show) { ShowImgPlay(show); }

void UITurntable::OnBtnStart() {
    engine::Log::Info("isOnclickBtnStart = {}", isOnclickBtnStart);
    // The flag stays set through an advert's wait as well as a turn, so repeated presses cannot
    // spend a second free spin or ask for a second advert.
    if (isOnclickBtnStart) return;
    // The wheel's sound and its return to zero come with the turn (Spin): a press that finds
    // no advert leaves the wheel where it rests, under the "No Ads" tip.
    isOnclickBtnStart = true;
    auto& data = DataManager::Instance();
    if (data.playerData.truntableTimes > 0) {
        data.playerData.truntableTimes -= 1;
        data.TaskProgressChange(1);
        EventManager::DispatchEvent(EventName::OnTaskTipsChange);
        EventManager::DispatchEvent(EventName::OnTurntableTipsChange, false);
        Spin();
        ShowImgPlay(true);
        EventManager::DispatchEvent(EventName::GetTruntableNowCD);
        return;
    }
    RequestAdvertSpin();
}

void UITurntable::RequestAdvertSpin() {
    const bool ready = VoreloApp::RewardAdIsReady(CustomEventName::ClickTurntable);
    // No advert: the player may retry; it is asked for all the same.
    if (!ready) isOnclickBtnStart = false;
    // The reward handler captures nothing from this screen. It records the view and task progress
    // by itself, and the spin is started by the event that OnStartTruntable listens to.
    advert_.Show(*this, CustomEventName::ClickTurntable, [] {
        VoreloApp::CustomEvent(CustomEventName::ClickTurntable, "1");
        auto& data = DataManager::Instance();
        data.TaskProgressChange(1);
        data.playerData.turntableAdViews += 1;
        EventManager::MainThreadDispatchEvent(std::string(EventName::OnStartTruntable));
        EventManager::MainThreadDispatchEvent(std::string(EventName::OnTaskTipsChange));
        EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
    });
}

void UITurntable::OnStartTruntable() {
    // A late reward may arrive while another spin is turning. Starting again here would overwrite
    // `spinAngle` under the running tween, and both turns would then call ShowPrize.
    if (spinning_) {
        engine::Log::Warning("UITurntable: a spin is already turning; the advert's spin is dropped");
        return;
    }
    isOnclickBtnStart = true;  // the wait may have ended when focus came back
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange, false);
    ShowImgPlay(true);
    EventManager::DispatchEvent(EventName::GetTruntableNowCD);
    Spin();
}

void UITurntable::OnApplicationFocus(bool hasFocus) {
    // Focus also returns for reasons unrelated to adverts, so the grace period starts only while
    // an advert is awaited and no spin has begun.
    if (hasFocus && advert_.Waiting() && isOnclickBtnStart && !spinning_) StartRoutine("AdvertClosed", AdvertClosed());
}

engine::Routine UITurntable::AdvertClosed() {
    co_await engine::WaitForSecondsRealtime{RewardGraceSeconds};
    // The state is tested again because the reward may have arrived, and its spin begun, during
    // the half second of waiting.
    if (!isOnclickBtnStart || spinning_ || !advert_.Waiting()) co_return;
    // A reward that still comes spins the wheel; a new press asks for a new advert.
    engine::Log::Info("UITurntable: the advert closed without a reward; the wheel is free again");
    isOnclickBtnStart = false;
}

void UITurntable::Spin() {
    spinning_ = true;
    spinAngle = static_cast<float>(DrawSpinAngle(engine::Random::Shared()));
    // Without the wheel node there is no tween to finish, so the prize is shown at once rather
    // than leaving both flags set.
    if (!ImgInTheTurntable) {
        ShowPrize();
        return;
    }
    BoardSound::Play("RotarySound");
    // Starting from zero makes the end rotation depend on the drawn angle alone. An angle of 100
    // turns the wheel to -820: two full turns and then 100 degrees.
    ImgInTheTurntable->SetLocalRotation(0);
    engine::Tween::LocalRotate(ImgInTheTurntable, -(FullTurns + spinAngle), SpinSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self = SelfRef<UITurntable>()] {
            // The tween holds a weak-style reference that is checked on completion, because the
            // screen may be gone before the three seconds are over.
            if (auto* wheel = self.Get()) wheel->ShowPrize();
        });
}

void UITurntable::ShowPrize() {
    const Prize prize = PrizeOf(static_cast<int>(spinAngle), engine::Random::Shared());
    // Type and count are stored before OpenUI because the pop-ups read them in their OnEnable.
    TurntableData::Instance().GetPropType = prize.type;
    TurntableData::Instance().GetPropCount = prize.count;
    engine::Log::Info("UITurntable: angle {} wins {} x{}", spinAngle, prize.type, prize.count);
    if (auto* manager = UIManager::Instance()) manager->OpenUI(prize.popup, false);
    spinning_ = false;
    isOnclickBtnStart = false;
}

void UITurntable::OnBtnClose() {
    GameSound::PlayButtonSound();
    BoardAds::Interstitial(CustomEventName::InterstitialTurntable);
    UIAnimator::HideWithExit(GetNode());
}
