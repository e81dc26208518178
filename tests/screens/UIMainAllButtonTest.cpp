// The balances overlay: the free-spin cool-down, the online-time counter and the
// claimable online rewards, the coin display and the hidden organic switch.

#include <chrono>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "engine/Clock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardHooks.h"
#include "screens/UIMainAllButton.h"
#include "ui/EventName.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

using namespace std::chrono_literals;
using Overlay = HomeScreenFixture;

TEST(OverlayArithmetic, TheCoolDownSubtractsOnlyTheSecondsFieldOfTheElapsedTime) {
    const engine::LocalTime reference = *engine::Clock::Parse("2026-12-29-10:00:00");
    struct Case {
        std::chrono::seconds elapsed;
        float remaining;
    };
    // Whole minutes and hours drop out: 125 s is 2 min 5 s, so 14400 - 5 = 14395, and exactly 60 s
    // leaves the full 14400. A reference five seconds ahead gives a field of -5 and so 14405.
    for (Case c : {Case{0s, 14400}, Case{59s, 14341}, Case{60s, 14400}, Case{125s, 14395},
                   Case{3h + 30s, 14370}, Case{-5s, 14405}}) {
        SCOPED_TRACE(c.elapsed.count());
        EXPECT_EQ(UIMainAllButton::CooldownFrom(reference, reference + c.elapsed), c.remaining);
    }
}

TEST(OverlayArithmetic, PlayedTimeShowsHoursUnpaddedAndMinutesAndSecondsInTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3725 s is one hour, two minutes and five seconds. Hours are not carried into days, so 216000
    // s reads as 60 hours.
    for (Case c : {Case{0, "0:00:00"}, Case{60, "0:01:00"}, Case{3600, "1:00:00"}, Case{3725, "1:02:05"},
                   Case{216000, "60:00:00"}})
        EXPECT_EQ(UIMainAllButton::FormatPlayingTime(c.seconds), c.text);
}

TEST(OverlayArithmetic, TheCashPillWritesAmountsAsTheCashPopUpsDo) {
    struct Case {
        float dollars;
        const char* text;
    };
    // Thousands grouped like "$1,234.50 USD" on the cash bonus; a float balance read as itself.
    for (Case c : {Case{0, "$0.00"}, Case{0.5f, "$0.50"}, Case{149.99f, "$149.99"}, Case{1234.5f, "$1,234.50"},
                   Case{-0.001f, "$0.00"}})
        EXPECT_EQ(UIMainAllButton::FormatPaypal(c.dollars), c.text) << c.dollars;
}

TEST_F(Overlay, ANewPlayerRunsNoCountDownAndTooManyFreeSpinsShrinkToOne) {
    DataManager::Instance().playerData.truntableTimes = 3;
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    ASSERT_NE(overlay, nullptr);
    // Opening the overlay is what cuts the stock of spins down to one. Since a spin is left, no
    // count-down runs and the remaining time stays at 0 after two seconds.
    EXPECT_EQ(DataManager::Instance().playerData.truntableTimes, 1);
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "结束倒计时"), 1);
    Seconds(2);
    EXPECT_EQ(overlay->turntableCdRemaining, 0);
}

TEST_F(Overlay, ASpentSpinCoolsDownAndASecondCountDownDoublesTheSpeed) {
    // The clock is set first so that the last spin can be placed exactly 17 seconds before it.
    // With no spin left, opening then starts from 14400 - 17 = 14383.
    engine::Clock::Set(*engine::Clock::Parse("2026-12-29-10:00:00"));
    auto& data = DataManager::Instance();
    data.dtCDTime = engine::Clock::Now() - 17s;
    data.playerData.truntableTimes = 0;
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    // The routine takes its first second at once.
    EXPECT_EQ(overlay->turntableCdRemaining, 14400 - 17 - 1);
    Seconds(1.0);
    EXPECT_EQ(overlay->turntableCdRemaining, 14400 - 17 - 2);

    float before = overlay->turntableCdRemaining;
    EventManager::DispatchEvent(EventName::GetTruntableNowCD);  // the wheel's second spin by advert
    // Read again after the event, because the new routine also takes its first second at once. The
    // difference then covers just the two seconds that follow: two routines at one second each,
    // twice over, make 4.
    before = overlay->turntableCdRemaining;
    Seconds(2.0);
    EXPECT_EQ(before - overlay->turntableCdRemaining, 4);
}

TEST_F(Overlay, TheEndOfTheCountDownGivesBackTheFreeSpin) {
    auto& data = DataManager::Instance();
    data.playerData.truntableTimes = 0;
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    int tips = 0;
    // Adding the bool counts the true announcements, so a message that switches the tip off would
    // not raise the number.
    EventManager::AddEvent<bool>(EventName::OnTurntableTipsChange, this, [&tips](bool on) { tips += on; });
    // Set after opening, since opening works out the remaining time itself. Two seconds stand in
    // for the four-hour wait.
    overlay->turntableCdRemaining = 2;
    Seconds(3.1);
    EXPECT_EQ(data.playerData.truntableTimes, 1);
    EXPECT_EQ(tips, 1);
    // A routine still running would go on lowering this value, so an unchanged number after two
    // more seconds shows that none is left.
    float left = overlay->turntableCdRemaining;
    Seconds(2);
    EXPECT_EQ(overlay->turntableCdRemaining, left) << "every count-down stopped";
}

TEST_F(Overlay, OnlineRewardsBecomeClaimableOneSecondAfterTheirTargetIsPassed) {
    auto& data = DataManager::Instance();
    data.GetAllOnlineReward();
    // Starting one second short, the first tick makes the timer equal to the target and the reward
    // stays locked. The second tick passes the target and sets state 1. The announcement comes
    // again with the third tick, so listeners must cope with repeats.
    data.playerData.curOnlineRewardTimer = data.allOnlineRewardInfo[0].targetTime - 1;
    int tips = 0;
    EventManager::AddEvent(EventName::OnOnlineSignInTipsChange, this, [&tips] { ++tips; });
    Open<UIMainAllButton>(UIName::UIMainAllButton);
    Seconds(1.0);
    EXPECT_EQ(data.playerData.curOnlineRewardTimer, data.allOnlineRewardInfo[0].targetTime);
    EXPECT_EQ(data.allOnlineRewardInfo[0].state, 0) << "equal is not past";
    EXPECT_EQ(tips, 0);
    Seconds(1.0);
    EXPECT_EQ(data.allOnlineRewardInfo[0].state, 1);
    EXPECT_EQ(data.allOnlineRewardInfo[1].state, 0);
    EXPECT_EQ(tips, 1);
    Seconds(1.0);
    EXPECT_EQ(tips, 2) << "a claimable reward is announced every second";
}

TEST_F(Overlay, TheOnlineCounterStopsAboveSixtyHours) {
    auto& player = DataManager::Instance().playerData;
    // A timer equal to the limit still gets one more tick. After that it is above the limit and
    // stands still, so three seconds add 1 and not 3.
    player.curOnlineRewardTimer = UIMainAllButton::onlineTimeLimit;
    Open<UIMainAllButton>(UIName::UIMainAllButton);
    Seconds(3);
    EXPECT_EQ(player.curOnlineRewardTimer, UIMainAllButton::onlineTimeLimit + 1);
}

TEST_F(Overlay, TheCoinDisplayCountsUpToTheBalanceAndSaves) {
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    Frames(1);
    auto* text = overlay->GetNode().Find("btnCoin/txtCoin")->GetComponent<engine::Text>();
    DataManager::Instance().playerData.coin = 250.7f;
    overlay->RefreshCoin();
    // This moment lies inside the count-up, so the number must be strictly between the old and the
    // new balance. The further 0.25 s carry it to its end, where 250.7 is shown without its
    // fraction.
    Seconds(0.2);
    int halfway = std::stoi(text->GetText());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 250);
    Seconds(0.25);
    EXPECT_EQ(text->GetText(), "250");
    // The refresh also asks for a save. The flush makes sure that it has reached the disk before
    // the file is looked for.
    FileSaver::Instance().Flush();
    EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "PlayerData.txt"));
}

TEST_F(Overlay, LargeBalancesShowWholeInTheirPills) {
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    DataManager::Instance().playerData.coin = 12345678;
    DataManager::Instance().playerData.paypal = 12345.67f;
    overlay->RefreshCoin();
    // Waits for the count-up to end, so that the longest text is the one measured.
    Seconds(0.5);
    for (const char* path : {"btnCoin/txtCoin", "imgPaypal/txtPaypal"}) {
        auto* text = overlay->GetNode().Find(path)->GetComponent<engine::Text>();
        // Lays out the final text now, so that the line and character counts do not belong to an
        // earlier value. One line with every character visible means that nothing was wrapped or
        // cut off.
        text->LayoutNow();
        EXPECT_EQ(text->Layout().lines.size(), 1u) << path << " " << text->GetText();
        EXPECT_EQ(text->Layout().visibleChars, static_cast<int>(text->GetText().size())) << path << " " << text->GetText();
    }
}

TEST_F(Overlay, ThreeCoinTapsToggleTheOrganicSwitchWhichFlipsTheFlag) {
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    Frames(1);
    engine::Node* organic = overlay->GetNode().Find("BtnIsOrganic");
    EXPECT_FALSE(organic->ActiveSelf());
    overlay->OnCoinTap();
    overlay->OnCoinTap();
    EXPECT_FALSE(organic->ActiveSelf());
    overlay->OnCoinTap();
    EXPECT_TRUE(organic->ActiveSelf());
    // The third tap resets the count, so hiding the switch again takes three new taps, as the loop
    // at the end does.
    EXPECT_EQ(overlay->coinTapCount, 0);

    auto& player = DataManager::Instance().playerData;
    // The labels below depend on the starting value: the first click turns the flag false and
    // shows "开", the second turns it true and shows "关".
    ASSERT_TRUE(player.isOrganic);
    overlay->OnIsOrganicClick();
    EXPECT_FALSE(player.isOrganic);
    EXPECT_EQ(organic->Find("txtIsOrganic")->GetComponent<engine::Text>()->GetText(), "开");
    overlay->OnIsOrganicClick();
    EXPECT_EQ(organic->Find("txtIsOrganic")->GetComponent<engine::Text>()->GetText(), "关");

    for (int i = 0; i < 3; ++i) overlay->OnCoinTap();
    EXPECT_FALSE(organic->ActiveSelf());
}

// The board's screens reach it through BoardHooks, which leaves any other component alone.
TEST_F(Overlay, ChangeBtnPosFromTheBoardHidesBothShortcuts) {
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    // Both shortcuts are switched on first, so that finding them hidden later can be put down to
    // the last call. Null and a component of another type have to leave them as they are.
    overlay->GetNode().Find("BtnDailyTask")->SetActive(true);
    overlay->GetNode().Find("BtnTurntable")->SetActive(true);
    BoardHooks::ChangeBtnPos(nullptr, 0);
    BoardHooks::ChangeBtnPos(&Manager(), 0);
    EXPECT_TRUE(overlay->GetNode().Find("BtnDailyTask")->ActiveSelf());
    BoardHooks::ChangeBtnPos(overlay, 0);
    EXPECT_FALSE(overlay->GetNode().Find("BtnDailyTask")->ActiveSelf());
    EXPECT_FALSE(overlay->GetNode().Find("BtnTurntable")->ActiveSelf());
}

TEST_F(Overlay, TheWheelShortcutMakesAnUncachedWheelOrMovesTheKnownOneUnderTheOverlay) {
    // Gives the overlay a wheel template to build from, with a plain test screen in place of the
    // real component.
    WriteTemplate("UITurntable", R"({"name": "UITurntable", "components": [{"type": "TestScreen"}]})");
    auto* overlay = Open<UIMainAllButton>(UIName::UIMainAllButton);
    overlay->OnTurntableClick();
    engine::Node* made = overlay->GetNode().Find("UITurntable");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->ActiveInHierarchy());
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UITurntable)) << "not entered in the screen cache";
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "点击了转盘"), 1);

    // The second path: once the manager holds a reference to a wheel, the click moves that node
    // under the overlay and activates it. It starts inactive and elsewhere so that both changes
    // show.
    engine::Node* known = Scene().CreateNode("KnownWheel");
    known->SetActive(false);
    Manager().uiTurntable = known->AddComponent<TestScreen>()->SelfRef();
    overlay->OnTurntableClick();
    EXPECT_EQ(known->Parent(), &overlay->GetNode());
    EXPECT_TRUE(known->ActiveInHierarchy());
}

}  // namespace
}  // namespace screentest
