// The coin bonus pop-up: the advert's 300 coins, the late collect button, the interstitials.

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "engine/widgets/Button.h"
#include "engine/Random.h"
#include "game/BoardComponents.h"
#include "screens/UICoinBonus.h"
#include "sdk/SdkAutomation.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

// Checks the coin pop-up from opening to closing: its advert reward, the collect button that
// appears late, and the interstitials on the way out. Each test opens the screen through Open,
// calls a handler or presses the button, and lets time pass for the closing before it reads the
// result. Coins and counters come from the shared player record, adverts from the scripted SDK's
// call list. Reward adverts are ready by default, interstitials only where a test asks for them.
class CoinBonus : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        RegisterBoardComponents();  // the reward flight
        sdk_->SetRewardReady(true);
    }
    // Safe to call repeatedly within a test: it shows the pop-up again after a close and returns
    // its component once a frame has run.
    UICoinBonus& Open() {
        Manager().OpenUI(UIName::UICoinBonus, false);
        auto* bonus = Manager().GetUIComponent<UICoinBonus>(UIName::UICoinBonus);
        EXPECT_NE(bonus, nullptr);
        Frames(1);
        return *bonus;
    }
    engine::Node& Collect(UICoinBonus& bonus) { return *bonus.GetNode().Find("BG/BtnCollect"); }
    size_t Interstitials() { return sdk_->CallsOf("ShowInterstitialAd").size(); }
};

TEST_F(CoinBonus, CollectShowsAfterTwoSecondsOfEveryShowingAndPaysNothing) {
    for (int showing = 0; showing < 2; ++showing) {
        UICoinBonus& bonus = Open();
        // Together with the frame in Open this stays just under the two seconds, and the next 0.2
        // goes past them. The second round proves that the wait starts afresh with each showing.
        Seconds(1.9);
        EXPECT_FALSE(Collect(bonus).ActiveSelf()) << showing;
        Seconds(0.2);
        EXPECT_TRUE(Collect(bonus).ActiveSelf()) << showing;
        const float coins = DataManager::Instance().playerData.coin;
        Collect(bonus).GetComponent<engine::Button>()->onClick().Invoke();
        Seconds(0.5);
        EXPECT_FALSE(bonus.GetNode().ActiveSelf());
        EXPECT_FLOAT_EQ(DataManager::Instance().playerData.coin, coins);
    }
}

TEST_F(CoinBonus, AdvertPaysThreeHundredCoinsAndCountsTwoAdvertCounters) {
    UICoinBonus& bonus = Open();
    bonus.OnGet();
    EXPECT_FALSE(bonus.GetNode().ActiveSelf()) << "hidden as the advert starts";
    sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward);
    Frames(3);
    const auto& player = DataManager::Instance().playerData;
    // The balance starts at zero, so 300 is exactly one reward.
    EXPECT_FLOAT_EQ(player.coin, 300);
    EXPECT_EQ(player.coinCardAdViews, 1);
    EXPECT_EQ(player.AdViewsCoin, 1);
}

TEST_F(CoinBonus, NoAdvertKeepsThePopupOpenWithTheTip) {
    sdk_->SetRewardReady(false);
    UICoinBonus& bonus = Open();
    bonus.OnGet();
    Frames(1);
    EXPECT_TRUE(bonus.GetNode().ActiveSelf());
    EXPECT_TRUE(Manager().GetUIActive(UIName::UITips));
    EXPECT_EQ(sdk_->CallsOf("ShowRewardVideoAd").size(), 1u);
}

TEST_F(CoinBonus, CloseShowsTheInterstitialUnlessNoAdsWasBoughtAndLeavesTheBoxAtTheStart) {
    sdk_->SetInterstitialReady(true);
    for (bool vip : {false, true}) {
        DataManager::Instance().playerData.isVip = vip;
        const size_t before = Interstitials();
        UICoinBonus& bonus = Open();
        bonus.OnClose();
        Seconds(0.5);
        EXPECT_FALSE(bonus.GetNode().ActiveSelf());
        EXPECT_EQ(Interstitials() - before, vip ? 0u : 1u) << vip;
        engine::Node& box = *bonus.GetNode().Find("BG");
        // The closing has to leave the box on its start marker, from where the next showing can
        // begin.
        EXPECT_EQ(box.LocalPosition(), bonus.GetNode().Find("trsStartPos")->LocalPosition());
    }
}

TEST_F(CoinBonus, CollectShowsAnInterstitialOnAboutOnePressInThree) {
    sdk_->SetInterstitialReady(true);
    // A fixed seed makes the presses repeatable, so the result does not vary between runs.
    engine::Random::SeedShared(5);
    constexpr int presses = 60;
    for (int i = 0; i < presses; ++i) {
        UICoinBonus& bonus = Open();
        bonus.OnCollect();
        Seconds(0.4);
    }
    // One in three of 60 presses is about 20. The limits accept 9 to 31, wide enough for chance
    // yet far from both never and every time. The count needs no earlier value to subtract, as
    // nothing before the loop shows an interstitial.
    EXPECT_GT(Interstitials(), 8u);
    EXPECT_LT(Interstitials(), 32u);
}

}  // namespace
}  // namespace screentest
