/*
 * Runs the overlay with the coin and cash balances, and with it the timers that belong to no
 * single screen. Player-data events lead to RefreshCoin, which animates both balances and saves
 * the player data. The CountDown routine grants a wheel spin when the cooldown ends, and
 * OnlineTime counts the seconds played, feeds the sign-in screen's slider and checks the online
 * rewards. OnEnable starts these routines again, as hiding the overlay ends them.
 */
#include "screens/UIMainAllButton.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/SaveData.h"
#include "data/SaveFileReader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "ui/GameSound.h"
#include "ui/MoneyFormat.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/TweenExt.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

float UIMainAllButton::CooldownFrom(engine::LocalTime reference, engine::LocalTime now) {
    long long elapsed = (now - reference).count();
    // Only the seconds field of the elapsed time is taken off: 75 elapsed seconds take off 15, and
    // a reference 10 seconds ahead of now adds 10 to the cooldown.
    int secondsField = static_cast<int>(elapsed % 60);  // keeps the sign, as a time span's field does
    return turntableCdSeconds - static_cast<float>(secondsField);
}

std::string UIMainAllButton::FormatPlayingTime(int seconds) {
    // The clock's minutes and seconds, after hours written without padding.
    std::string clock = TweenExt::ToHour(seconds);
    // The padded hours, up to the first colon, are cut off and replaced by the plain number, which
    // is 1 for 3725 seconds. Without a colon, npos + 1 wraps to 0 and the whole clock text is
    // kept.
    return fmt::format("{}:{}", seconds / 3600, clock.substr(clock.find(':') + 1));
}

std::string UIMainAllButton::FormatPaypal(float dollars) { return MoneyFormat::Format("${0:N2}", dollars); }

void UIMainAllButton::Awake() {
    engine::Node& self = GetNode();
    btnCoin = FindWidget<engine::Button>(self, "btnCoin");
    txtCoin = FindWidget<engine::Text>(self, "btnCoin/txtCoin");
    txtPaypal = FindWidget<engine::Text>(self, "imgPaypal/txtPaypal");
    BtnDailyTask = FindWidget<engine::Button>(self, "BtnDailyTask");
    BtnTurntable = FindWidget<engine::Button>(self, "BtnTurntable");
    BtnIsOrganic = FindWidget<engine::Button>(self, "BtnIsOrganic");
    txtIsOrganic = FindWidget<engine::Text>(self, "BtnIsOrganic/txtIsOrganic");
    trsUpDailyTask = self.Find("trsUpDailyTask");
    trsDownDailyTask = self.Find("trsDownDailyTask");
    trsUpTurntable = self.Find("trsUpTurntable");
    trsDownTurntable = self.Find("trsDownTurntable");
    saveNotice = FindNode(self, "saveNotice");
}

void UIMainAllButton::OnEnable() {
    ShowSaveNotice();
    // The countdown ended when the overlay was last hidden, so the time left is worked out again
    // from dtCDTime and the routine restarted if no spin is waiting.
    GetTruntableNowCD();
    // The counter runs while the overlay lives; a routine ends when its owner is hidden.
    StartRoutine("OnlineTime", OnlineTime());
}

void UIMainAllButton::Start() {
    EventManager::AddEvent(EventName::IsOrganic, this, &UIMainAllButton::RefreshCoin);
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIMainAllButton::RefreshCoin);
    EventManager::AddEvent(EventName::GetTruntableNowCD, this, &UIMainAllButton::GetTruntableNowCD);
    RefreshCoin();
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange, DataManager::Instance().playerData.truntableTimes > 0);
    if (btnCoin) btnCoin->onClick().AddListener([this] { OnCoinTap(); });
    if (BtnDailyTask) BtnDailyTask->onClick().AddListener([this] { OnDailyTaskClick(); });
    if (BtnTurntable) BtnTurntable->onClick().AddListener([this] { OnTurntableClick(); });
    if (auto* cash = FindWidget<engine::Button>(GetNode(), "imgPaypal"))
        cash->onClick().AddListener([] {
            GameSound::PlayButtonSound();
            if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UIWithdarwPaypal);
        });
    if (BtnIsOrganic) {
        BtnIsOrganic->onClick().AddListener([this] { OnIsOrganicClick(); });
        // Stays hidden until OnCoinTap has counted three taps.
        BtnIsOrganic->GetNode().SetActive(false);
    }
}

void UIMainAllButton::OnDestroy() {
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIMainAllButton::RefreshCoin);
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIMainAllButton::RefreshCoin);
    EventManager::RemoveEvent(EventName::GetTruntableNowCD, this, &UIMainAllButton::GetTruntableNowCD);
}

// The position makes no difference: any call hides both buttons. The home and loading screens call
// this when they change screens.
void UIMainAllButton::ChangeBtnPos(int /*position*/) {
    if (BtnDailyTask) BtnDailyTask->GetNode().SetActive(false);
    if (BtnTurntable) BtnTurntable->GetNode().SetActive(false);
}

void UIMainAllButton::RefreshCoin() {
    float target = DataManager::Instance().playerData.coin;
    if (txtCoin) {
        // The count starts from the number on the label, so a refresh in the middle of a count
        // goes on from where it stood. Text that is not wholly a number, or does not fit an int,
        // starts from 0.
        int shown = 0;
        const std::string& text = txtCoin->GetText();
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
        if (error != std::errc() || end != text.data() + text.size()) shown = 0;
        // The earlier count must stop first, or two tweens would write different numbers to the
        // same label.
        coinTween_.Kill();
        engine::Text* label = txtCoin;
        float current = static_cast<float>(shown);
        coinTween_ = engine::Tween::To(
            &GetNode(), [current] { return current; },
            [label](float v) { label->SetText(fmt::format("{}", static_cast<long long>(std::floor(v)))); }, target,
            0.4f);
    }
    if (txtPaypal) {
        paypalTween_.Kill();
        engine::Text* label = txtPaypal;
        // The cash label carries a dollar sign and rounded cents, so it is not read back as the
        // coin label is. The exact amount on show is kept in paypalShown_, updated at each step,
        // and the next count starts from it.
        float* shown = &paypalShown_;
        paypalTween_ = engine::Tween::To(
            &GetNode(), [shown] { return *shown; },
            [label, shown](float v) {
                *shown = v;
                label->SetText(FormatPaypal(v));
            },
            DataManager::Instance().playerData.paypal, 0.4f);
    }
    // Because of this save, code that changes a balance only has to raise OnPlayerDataChange to
    // have it written out.
    SaveData::SavePlayerData();
}

void UIMainAllButton::GetTruntableNowCD() {
    auto& data = DataManager::Instance();
    engine::LocalTime now = engine::Clock::Now();
    if (data.playerData.truntableTimes > 0) {
        engine::Log::Info("结束倒计时");
        // Waiting spins do not add up: a count of 3 becomes 1, and no cooldown runs while one is
        // waiting.
        data.playerData.truntableTimes = 1;
        StopRoutine("CountDown");
        return;
    }
    engine::Log::Info("倒计时");
    turntableCdRemaining = CooldownFrom(data.dtCDTime, now);
    StartRoutine("CountDown", CountDown());
}

engine::Routine UIMainAllButton::CountDown() {
    while (true) {
        // The second is taken off before the wait: with 2 left the routine waits twice and grants
        // the spin on the third pass. A value of 0 or less grants it at once.
        if (turntableCdRemaining > 0) {
            turntableCdRemaining -= 1;
            co_await engine::WaitForSeconds{1};
            continue;
        }
        auto& data = DataManager::Instance();
        // The next cooldown is measured from this moment. The spin is also stored before the
        // events below, since OnPlayerDataChange makes RefreshCoin save the player data.
        data.dtCDTime = engine::Clock::Now();
        data.playerData.truntableTimes = 1;
        EventManager::DispatchEvent(EventName::OnTurntableTipsChange, true);
        EventManager::DispatchEvent(EventName::OnTurntableImgPlayChange, false);
        EventManager::DispatchEvent(EventName::OnPlayerDataChange);
        // With a spin now waiting, this call takes the branch that stops the countdown rather than
        // the one that starts it.
        GetTruntableNowCD();
        co_return;
    }
}

engine::Routine UIMainAllButton::OnlineTime() {
    auto& player = DataManager::Instance().playerData;
    // The comparison includes the limit, so the last pass takes the timer to one second past it.
    // CheckOnlineRewards wants more than the target time, so a reward whose target equals the
    // limit is still reached.
    while (player.curOnlineRewardTimer <= onlineTimeLimit) {
        co_await engine::WaitForSeconds{1};
        player.curOnlineRewardTimer += 1;
        ShowSaveNotice();  // a file may be locked out later in the run, too
        ShowOnlineTime(player.curOnlineRewardTimer);
        CheckOnlineRewards();
    }
}

void UIMainAllButton::ShowOnlineTime(int seconds) {
    auto* manager = UIManager::Instance();
    if (!manager) return;
    engine::Component* signIn = manager->FindUI(UIName::UISignIn);
    // The widgets are looked up once for each sign-in screen object, not every second;
    // signInLookedUp_ remembers which object they came from, and a newly made screen is searched
    // again. They are held as Refs because that screen can be destroyed while the overlay lives
    // on.
    if (signIn && signInLookedUp_.Get() != signIn) {
        auto* slider = FindWidget<engine::Slider>(signIn->GetNode(), "OnlineRewards/TimeSlider");
        auto* text = FindWidget<engine::Text>(signIn->GetNode(), "OnlineRewards/PlayingTime/txtPlayingTime");
        onlineSlider = slider ? slider->SelfRef<engine::Slider>() : engine::Ref<engine::Slider>();
        txtPlayingTime = text ? text->SelfRef<engine::Text>() : engine::Ref<engine::Text>();
        signInLookedUp_ = signIn->SelfRef();
    }
    if (!manager->GetUIActive(UIName::UISignIn)) return;
    onlineHours = seconds / 3600;
    // For 3725 seconds: 3725 / 60 is 62, and 62 % 60 leaves 2 minutes, beside 1 hour and 5
    // seconds.
    onlineMinutes = seconds / 60 % 60;
    onlineSeconds = static_cast<float>(seconds % 60);
    if (onlineSlider) onlineSlider->SetValue(static_cast<float>(seconds));
    if (txtPlayingTime) txtPlayingTime->SetText(FormatPlayingTime(seconds));
    if (auto* signIn = dynamic_cast<OnlineButtonScreen*>(manager->FindUI(UIName::UISignIn)))
        signIn->SetOnlineBtnOnclick();
}

void UIMainAllButton::ShowSaveNotice() {
    // OnlineTime calls this every second, so the lock is asked about only while the notice is
    // still hidden. Once shown, it is not hidden again here.
    if (saveNotice && !saveNotice->ActiveSelf() && SaveFileReader::ProgressLocked()) saveNotice->SetActive(true);
}

void UIMainAllButton::CheckOnlineRewards() {
    auto& data = DataManager::Instance();
    const int played = data.playerData.curOnlineRewardTimer;
    for (size_t i = 0; i < data.allOnlineRewardInfo.size(); ++i) {
        // A target of 300 is passed at 301 seconds, and only a reward in state 0 is moved on. The
        // state is read afresh below, as the call may just have changed it.
        if (played > data.allOnlineRewardInfo[i].targetTime && data.allOnlineRewardInfo[i].state == 0)
            data.OnlineProgressChange(static_cast<int>(i));
        // Sent again every second while a reward stands in state 1; the home screen answers by
        // recomputing its badge, so the repeats change nothing.
        if (data.allOnlineRewardInfo[i].state == 1) EventManager::DispatchEvent(EventName::OnOnlineSignInTipsChange);
    }
}

void UIMainAllButton::OnCoinTap() {
    // Two taps are only counted; the third resets the count and flips the button, so three more
    // hide it again. There is no time limit between taps.
    if (++coinTapCount < 3) return;
    coinTapCount = 0;
    if (BtnIsOrganic) BtnIsOrganic->GetNode().SetActive(!BtnIsOrganic->GetNode().ActiveSelf());
}

void UIMainAllButton::OnIsOrganicClick() {
    GameSound::PlayButtonSound();
    auto& player = DataManager::Instance().playerData;
    player.isOrganic = !player.isOrganic;
    if (txtIsOrganic) txtIsOrganic->SetText(player.isOrganic ? "关" : "开");
    // Besides the balances, this saves the player data, and the changed flag with it.
    RefreshCoin();
}

void UIMainAllButton::OnDailyTaskClick() {
    GameSound::PlayButtonSound();
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UIDailyTask, false);
}

void UIMainAllButton::OnTurntableClick() {
    engine::Log::Info("点击了转盘");
    GameSound::PlayButtonSound();
    auto* manager = UIManager::Instance();
    // A wheel the manager already has is shown again and moved under the overlay; a new one is
    // made from the template only when there is none.
    if (manager && manager->uiTurntable) {
        engine::Node& wheel = manager->uiTurntable->GetNode();
        wheel.SetActive(true);
        wheel.SetParent(&GetNode());
        return;
    }
    auto source = engine::Template::Load(std::string(DataPath::UIPath) + std::string(UIName::UITurntable));
    if (!source) return;
    if (engine::Node* wheel = source->Instantiate(&GetNode())) {
        wheel->SetActive(true);
        wheel->SetAsLastSibling();
    }
}

