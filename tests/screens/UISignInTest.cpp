// The daily sign-in screen: the seven-day calendar, its claims plain and by advert, the
// online-time rewards, and the home screen's calendar badge.

#include <chrono>
#include <string>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "data/PlayDays.h"
#include "engine/Clock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "game/BoardComponents.h"
#include "screens/UILogin.h"
#include "screens/UIMainAllButton.h"
#include "screens/UISignIn.h"
#include "sdk/SdkAutomation.h"
#include "ui/EventName.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

using namespace std::chrono_literals;
using VoreloSDK::AdvertAnswer;

// Drives the screen against a clock that the tests set themselves. A claim takes two steps, a tap
// on a day that opens the receive pop-up and a tap in the pop-up that pays, and the tests check
// the coins and the record after each.
class SignIn : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        RegisterBoardComponents();  // the reward flight
        // A known date and hour make "today" the same on every run. The last-claim dates written
        // in the tests are chosen against it.
        engine::Clock::Set(*engine::Clock::Parse("2026-12-29-10:00:00"));
    }

    // Tests keep the returned pointer while they close the screen and show it again, so they rely
    // on getting the same instance each time.
    UISignIn* Show() {
        auto* screen = Open<UISignIn>(UIName::UISignIn);
        Frames(1);
        return screen;
    }
    engine::Node& Node(const std::string& path) {
        engine::Node* node = Manager().FindUI(UIName::UISignIn)->GetNode().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    bool Clickable(const std::string& path) { return Node(path).GetComponent<engine::Button>()->IsInteractable(); }
    // A tap as the player makes it: a button that does not take taps does nothing.
    void Tap(const std::string& path) {
        auto* button = Node(path).GetComponent<engine::Button>();
        if (button->IsInteractable()) button->onClick().Invoke();
        Frames(1);
    }
    std::string Text(const std::string& path) { return Node(path).GetComponent<engine::Text>()->GetText(); }
    // Moves on by exactly a day, so the date changes while the hour stays the same.
    void NextDay() { engine::Clock::Advance(24h); }
    static std::string Day(int i) { return "ItemGrid/Day" + std::to_string(i); }
    static float Coins() { return DataManager::Instance().playerData.coin; }
};

TEST_F(SignIn, TheCalendarMarksTheNextDayOfTheCycleAndTheDaysBefore) {
    struct Case {
        int claims;        // reciveSignDays
        bool claimedToday;
        int today;         // the marked entry, 0 for none
        int received;      // entries 1..received show their claimed mark (day 7 is never set here)
    };
    // The marked day is claims % 7 + 1 and the days before it count as received: 13 claims give
    // day 7 with six received, and 7 claims start a new cycle at day 1 with none. A claim made
    // today marks no day but keeps the received ones.
    for (Case c : {Case{0, false, 1, 0}, Case{3, false, 4, 3}, Case{6, false, 7, 6}, Case{7, false, 1, 0},
                   Case{13, false, 7, 6}, Case{3, true, 0, 3}}) {
        SCOPED_TRACE(c.claims);
        auto& player = DataManager::Instance().playerData;
        player.reciveSignDays = c.claims;
        player.lastReciveSignDate = c.claimedToday ? engine::Clock::NowText() : "2026-12-28-09:00:00";
        // The calendar is worked out when the screen is shown, so each case closes it and opens it
        // again after changing the record. In the first case there is nothing open yet.
        Manager().CloseUI(UIName::UISignIn);
        Show();
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Text(Day(i) + "/txtDays"), "Day " + std::to_string(i));
            EXPECT_EQ(Text(Day(i) + "/txtCoin"), std::to_string(UISignIn::signInCoins[i - 1]));
            EXPECT_EQ(Clickable(Day(i)), i == c.today);
            EXPECT_EQ(Node(Day(i) + "/imgCheck").ActiveSelf(), i == c.today);
            if (i < 7) {
                EXPECT_EQ(Node(Day(i) + "/imgReceived").ActiveSelf(), i <= c.received);
            }
        }
    }
}

TEST_F(SignIn, AReceivedDaysCheckLeavesItsAmountReadable) {
    DataManager::Instance().playerData.reciveSignDays = 6;
    DataManager::Instance().playerData.lastReciveSignDate = "2026-12-28-09:00:00";
    Show();
    for (int i = 1; i <= 7; ++i) {
        // Compares positions, not visibility, so day 7 is measured too although six claims leave
        // it without a mark.
        const engine::Rect check = Node(Day(i) + "/imgReceived/check").WorldRect();
        EXPECT_FALSE(check.Overlaps(Node(Day(i) + "/txtCoin").WorldRect())) << "day " << i;
    }
}

TEST_F(SignIn, AWeekOfPlainClaimsPaysTheTableThenTheCycleStartsAgain) {
    auto* screen = Show();
    float expected = 0;
    // Eight claims: the first seven go through the whole table and the eighth, with 7 % 7 + 1 = 1,
    // returns to day 1.
    for (int claim = 0; claim < 8; ++claim) {
        SCOPED_TRACE(claim);
        const int day = claim % 7 + 1;
        ASSERT_TRUE(Clickable(Day(day)));
        if (claim == 7) {
            for (int i = 1; i < 7; ++i) EXPECT_FALSE(Node(Day(i) + "/imgReceived").ActiveSelf()) << "a new cycle: " << i;
            EXPECT_TRUE(Node(Day(7) + "/imgReceived").ActiveSelf()) << "day 7 keeps its mark on this screen";
        }
        // This opens the pop-up with the day's amount. The credit comes with the button inside it.
        Tap(Day(day));
        EXPECT_TRUE(screen->ReceiveOpen());
        EXPECT_EQ(Text("UIReceive/BG/txtCoinNum"), std::to_string(UISignIn::signInCoins[claim % 7]));
        Tap("UIReceive/BG/BtnGet");
        Tap("UIReceive/BG/BtnGet");  // the closing pop-up still takes taps
        expected += static_cast<float>(UISignIn::signInCoins[claim % 7]);
        EXPECT_EQ(Coins(), expected) << "one credit per claim";
        EXPECT_EQ(screen->lastCredit, UISignIn::signInCoins[claim % 7]);
        // Gives the pop-up time to finish closing before its state is read.
        Seconds(1.1);
        EXPECT_FALSE(screen->ReceiveOpen());
        EXPECT_FALSE(Clickable(Day(day))) << "no second claim on one day";
        EXPECT_TRUE(Node(Day(day) + "/imgReceived").ActiveSelf());

        Manager().CloseUI(UIName::UISignIn);
        Show();
        for (int i = 1; i <= 7; ++i) EXPECT_FALSE(Clickable(Day(i))) << "the same day, shown again: " << i;
        Manager().CloseUI(UIName::UISignIn);
        // The date changes while the screen is closed, so the next Show works out the new day.
        NextDay();
        Show();
    }
    EXPECT_EQ(expected, 20 + 30 + 40 + 50 + 60 + 70 + 100 + 20);
    // The count of claims is not set back at the end of a week. It goes on to 8, and the place in
    // the cycle is taken from its remainder.
    EXPECT_EQ(DataManager::Instance().playerData.reciveSignDays, 8);
}

// The record keeps only the last claim's date; the days already paid keep a clock turned
// back and forth from paying one of them again (it once paid three claims in a real day).
TEST_F(SignIn, ADayAlreadyPaidNeverPaysAgainWhenTheClockIsTurnedBack) {
    auto claimIfOffered = [&](const char* now) {
        engine::Clock::Set(*engine::Clock::Parse(now));
        Manager().CloseUI(UIName::UISignIn);
        Show();
        // Worked out before the tap, because a claim raises the count and would point to the
        // following day. Whether the day was offered is also read first, since a claimed day stops
        // taking taps.
        const int next = DataManager::Instance().playerData.reciveSignDays % 7 + 1;
        const bool offered = Clickable(Day(next));
        Tap(Day(next));
        Tap("UIReceive/BG/BtnGet");
        Seconds(1.1);
        return offered;
    };
    EXPECT_TRUE(claimIfOffered("2026-12-28-10:00:00"));
    EXPECT_TRUE(claimIfOffered("2026-12-29-10:00:00"));
    // The last claim is dated the 29th, so that date alone does not rule out the 28th. The list of
    // paid days does, and it also refuses the 29th when the clock moves forward again.
    EXPECT_FALSE(claimIfOffered("2026-12-28-11:00:00"));
    EXPECT_FALSE(claimIfOffered("2026-12-29-11:00:00"));
    EXPECT_EQ(Coins(), 20 + 30);
    EXPECT_EQ(DataManager::Instance().playerData.reciveSignDays, 2);
    EXPECT_FALSE(DataManager::Instance().GetOnlineRewardCanReceive()) << "no badge for a day already paid";
    EXPECT_TRUE(claimIfOffered("2026-12-30-09:00:00")) << "a new day pays";

    // The days paid outlive the run: they are in the game's own file.
    FileSaver::Instance().Flush();
    // Loaded afresh from storage, so the check does not depend on what the running game remembers.
    // The dates are given at midnight although the claims came later in the day, because days are
    // compared without the hour.
    auto days = PlayDays::Load();
    for (const char* date : {"2026-12-28-00:00:00", "2026-12-29-00:00:00", "2026-12-30-00:00:00"})
        EXPECT_TRUE(days.Seen(PlayDays::Kind::SignIn, engine::Clock::Day(*engine::Clock::Parse(date)))) << date;
}

TEST_F(SignIn, TheAdvertClaimPaysFiveTimesOnceAndOnlyWhenTheRewardComes) {
    auto* screen = Show();
    sdk_->SetRewardReady(true);
    Tap(Day(1));
    Tap("UIReceive/BG/BtnMultiples");
    EXPECT_EQ(Text("UIReceive/BG/BtnMultiples/txtMultiples"), "x5");
    // An advert closed early settles nothing: no coins are paid and the pop-up stays open, so the
    // same claim can be tried again below.
    ASSERT_TRUE(sdk_->AnswerAdvert(AdvertAnswer::Close));
    Frames(2);
    EXPECT_EQ(Coins(), 0) << "an advert closed early pays nothing";
    EXPECT_TRUE(screen->ReceiveOpen()) << "and the plain claim stays possible";

    Tap("UIReceive/BG/BtnMultiples");
    ASSERT_TRUE(sdk_->AnswerAdvert(AdvertAnswer::Reward));
    Frames(2);
    // Day 1 is worth 20, so five times is 100 in all and not 100 on top of the plain 20. The claim
    // counts as one sign-in day like a plain one.
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(screen->lastCredit, 100);
    EXPECT_EQ(DataManager::Instance().playerData.reciveSignDays, 1);
    bool sent = false;
    // The size is tested before the fields are read, which keeps shorter events from being indexed
    // beyond their end.
    for (auto& event : sdk_->Events()) sent |= event.size() == 3 && event[1] == "AdViewsSignInCoin" && event[2] == "1";
    EXPECT_TRUE(sent);
    Tap("UIReceive/BG/BtnGet");
    EXPECT_EQ(Coins(), 100) << "the plain button after the advert paid nothing more";
    Seconds(1.1);
    EXPECT_FALSE(Clickable(Day(1)));
}

TEST_F(SignIn, APlainClaimDuringTheAdvertLeavesItsRewardUnpaid) {
    Show();
    sdk_->SetRewardReady(false);
    Tap(Day(1));
    Tap("UIReceive/BG/BtnMultiples");
    EXPECT_EQ(sdk_->CountOf("ShowRewardVideoAd"), 1) << "asked for even with none ready";
    auto* tips = Manager().GetUIComponent(UIName::UITips);
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->GetNode().ActiveSelf()) << "the tip \"No Ads\"";
    // The plain claim overtakes the advert, whose request is still open. When the reward comes the
    // day is already paid, so the total stays at 20 instead of rising by another 100, and one day
    // is counted.
    Tap("UIReceive/BG/BtnGet");
    sdk_->AnswerAdvert(AdvertAnswer::Reward);
    Frames(2);
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(DataManager::Instance().playerData.reciveSignDays, 1);
}

TEST_F(SignIn, OnlineRewardsUnlockAtTheirTargetAndPayTheirCoinsOnce) {
    auto& data = DataManager::Instance();
    data.GetAllOnlineReward();
    // One second short of the first target, which the second half of this test reaches at 600.
    data.playerData.curOnlineRewardTimer = 599;
    auto* screen = Show();
    EXPECT_FALSE(Clickable("OnlineRewards/TimeSlider/Reward1")) << "locked at 599 s";
    // The slider works in seconds, not in a fraction from 0 to 1.
    EXPECT_EQ(Node("OnlineRewards/TimeSlider").GetComponent<engine::Slider>()->Value(), 599);
    EXPECT_EQ(Text("OnlineRewards/PlayingTime/txtPlayingTime"), "0:09:59");

    data.playerData.curOnlineRewardTimer = 600;
    Manager().CloseUI(UIName::UISignIn);
    Show();
    // This screen unlocks a reward when the time equals the target. The overlay's own check waits
    // until the time has passed it, so the two can differ for one second.
    EXPECT_EQ(data.allOnlineRewardInfo[0].state, 1) << "the screen takes the target itself as reached";
    EXPECT_TRUE(Clickable("OnlineRewards/TimeSlider/Reward1"));
    EXPECT_FALSE(Clickable("OnlineRewards/TimeSlider/Reward2"));

    Tap("OnlineRewards/TimeSlider/Reward1");
    EXPECT_EQ(data.allOnlineRewardInfo[0].state, 1) << "claimed once paid, not when shown";
    EXPECT_EQ(Text("UIReceive/BG/txtCoinNum"), "x20");
    EXPECT_FALSE(Clickable("OnlineRewards/TimeSlider/Reward1"));
    Tap("UIReceive/BG/BtnGet");
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(data.allOnlineRewardInfo[0].state, 2);
    EXPECT_EQ(screen->lastCredit, 20);

    data.playerData.curOnlineRewardTimer = 1200;
    // Brings the reward buttons up to date with the new time without closing the screen. The wait
    // after it lets the earlier pop-up go away before the next tap.
    screen->SetOnlineBtnOnclick();
    Seconds(1.1);
    sdk_->SetRewardReady(true);
    Tap("OnlineRewards/TimeSlider/Reward2");
    Tap("UIReceive/BG/BtnMultiples");
    sdk_->AnswerAdvert(AdvertAnswer::Reward);
    Frames(2);
    // The first reward paid 20 and the second adds 40, which makes 60. The fivefold factor of the
    // daily claim does not apply to online rewards.
    EXPECT_EQ(Coins(), 60) << "the advert pays the same 40 coins";
    EXPECT_EQ(DataManager::Instance().playerData.reciveSignDays, 0) << "an online claim is not a sign-in";

    Manager().CloseUI(UIName::UISignIn);
    Show();
    EXPECT_FALSE(Clickable("OnlineRewards/TimeSlider/Reward1")) << "claimed stays claimed";
    EXPECT_TRUE(Node("OnlineRewards/TimeSlider/Reward1/imgReceived").ActiveSelf());
}

TEST_F(SignIn, TheOverlayKeepsTheVisibleScreensPlayedTimeAndRewardsCurrent) {
    auto& data = DataManager::Instance();
    data.GetAllOnlineReward();
    // The overlay adds one each second, so this reaches 599 and then 600. The open sign-in screen
    // must follow without being shown again.
    data.playerData.curOnlineRewardTimer = 598;
    Open<UIMainAllButton>(UIName::UIMainAllButton);
    Show();
    Seconds(1.0);
    EXPECT_EQ(Text("OnlineRewards/PlayingTime/txtPlayingTime"), "0:09:59");
    EXPECT_FALSE(Clickable("OnlineRewards/TimeSlider/Reward1"));
    Seconds(1.0);
    EXPECT_TRUE(Clickable("OnlineRewards/TimeSlider/Reward1")) << "reached at 600 s while the screen is up";
    EXPECT_EQ(Node("OnlineRewards/TimeSlider").GetComponent<engine::Slider>()->Value(), 600);

    data.playerData.curOnlineRewardTimer = 3724;
    Seconds(1.0);
    EXPECT_EQ(Text("OnlineRewards/PlayingTime/txtPlayingTime"), "1:02:05") << "hours, then minutes and seconds";
    EXPECT_EQ(Node("OnlineRewards/TimeSlider").GetComponent<engine::Slider>()->Value(), 3725);
    Manager().CloseUI(UIName::UISignIn);
    Seconds(1.0);
    // The overlay goes on counting, to 3726, while the closed screen keeps the text from 3725.
    EXPECT_EQ(Text("OnlineRewards/PlayingTime/txtPlayingTime"), "1:02:05") << "a hidden sign-in screen is not refreshed";
    EXPECT_EQ(data.playerData.curOnlineRewardTimer, 3726);
}

TEST_F(SignIn, TheHomeBadgeShowsWhileADayOrAnOnlineRewardWaits) {
    auto& data = DataManager::Instance();
    data.GetAllOnlineReward();
    auto* home = Open<UILogin>(UIName::UILogin);
    Frames(1);
    // The pointer is kept while the home screen is closed and opened again below, so the test
    // relies on the same badge node coming back.
    engine::Node* badge = home->GetNode().Find("BtnSignIn/imgTips");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveSelf()) << "a new player has a day to claim";

    auto* screen = Show();
    Tap(Day(1));
    Tap("UIReceive/BG/BtnGet");
    EXPECT_FALSE(badge->ActiveSelf());

    // Written straight into the data, so nothing announces it. The event has to be dispatched by
    // hand before the badge can react.
    data.allOnlineRewardInfo[0].state = 1;
    EventManager::DispatchEvent(EventName::OnOnlineSignInTipsChange);
    EXPECT_TRUE(badge->ActiveSelf());
    Seconds(1.1);
    // The sign-in screen has not seen the changed state either. Its reward buttons are refreshed
    // here so that the next tap is accepted.
    screen->SetOnlineBtnOnclick();
    Tap("OnlineRewards/TimeSlider/Reward1");
    EXPECT_TRUE(badge->ActiveSelf()) << "shown in its pop-up, not paid yet";
    Tap("UIReceive/BG/BtnGet");
    EXPECT_FALSE(badge->ActiveSelf());

    Manager().CloseUI(UIName::UILogin);
    // The new day begins while the home screen is closed and no event is sent, so the badge can
    // come back only through the check made on opening.
    NextDay();
    Open<UILogin>(UIName::UILogin);
    Frames(1);
    EXPECT_TRUE(badge->ActiveSelf()) << "recomputed each time home is shown";
}

TEST_F(SignIn, TheOverlayCountsTheCashBalanceUp) {
    DataManager::Instance().playerData.paypal = 12.5f;
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    Seconds(0.5);
    auto* text = overlay->GetNode().Find("imgPaypal/txtPaypal")->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "$12.50");
    // Changing the balance alone does not start the count-up; the event below does. Both amounts
    // are exact in a float, so the texts carry no rounding.
    DataManager::Instance().playerData.paypal = 13.25f;
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    Seconds(0.5);
    EXPECT_EQ(text->GetText(), "$13.25");
}

}  // namespace
}  // namespace screentest
