// The cash bonus: the band search over the cash table with its mend, the drawn amounts,
// and the pop-up's advert, late collect button and interstitials; the home bubble opening it.

#include <cmath>
#include <set>
#include <string>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/GameConfigData.h"
#include "engine/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardComponents.h"
#include "screens/CashBonusDraw.h"
#include "screens/UICashBonus.h"
#include "ui/MoneyFormat.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

// Tests the cash bonus at two levels: the draw by itself against small tables, and the pop-up that
// shows the drawn amount and pays it after an advert. A draw picks the table row whose band holds
// the player's balance, remembers that row's id for the next search, and derives a random amount
// from the row's value. Both fixtures load their table into the shared configuration and empty it
// afterwards, so no rows reach the next test. The pop-up tests set the balance before opening,
// because the showing draws from it.
PlayerData& Player() { return DataManager::Instance().playerData; }

// "ID MinBalance MaxBalance AvailableNumerical" rows after the two header lines.
std::string Table(const std::string& rows) {
    return "ID\tMinBalance\tMaxBalance\tAvailableNumerical\nband\tfrom\tto\tcentre\n" + rows;
}

// The bands touch, so 20 ends row 0 and starts row 1, which lets the cases below pin down which
// row owns a boundary.
const std::string kBands = Table("0\t-1000\t20\t0.5\n1\t20\t50\t0.3\n2\t50\t100\t0.05\n3\t100\t1000\t0.01\n");

class CashDraw : public ::testing::Test {
protected:
    void SetUp() override { GameConfigData::Instance().Init(kBands, ""); }
    void TearDown() override { GameConfigData::Instance().Init("", ""); }
};

TEST_F(CashDraw, TheSearchGoesUpFromTheKeptIdThenOnceFromZeroThenTakesTheLastRow) {
    // Each case is a search from the kept id. From 3 with balance 5, row 3 (100 to 1000) does not
    // match, the search restarts at 0, and row 0 (-1000 to 20) is found. With balance 5000 no row
    // matches in either pass, so the last row, id 3, is the answer.
    struct Case {
        const char* table;  // empty: kBands
        int from;
        float balance;
        int found;  // -1: none
    } cases[] = {
        {"", 0, 0, 0},
        {"", 0, 20, 1},        // "MinBalance" is in its band
        {"", 0, 49.99f, 1},    // "MaxBalance" is not
        {"", 2, 75, 2},
        {"", 1, 500, 3},
        {"", 3, 5, 0},         // a withdrawal lowered the balance below the kept band
        {"", 99, 30, 1},       // a kept id past the table
        {"", 0, 5000, 3},      // no band holds it: the last row
        {"gap", 0, 30, 2},     // between two bands: the last row
        {"empty", 0, 10, -1},
        {"bad", 0, 30, 2},     // row 1 unreadable: skipped, and nothing else holds 30
    };
    const std::string gap = Table("0\t0\t20\t0.5\n1\t50\t100\t0.2\n2\t100\t200\t0.1\n");
    // The word "lots" cannot be read as a number, so row 1 drops out. The expected 2 is the id
    // written in the row and not its position among the rows that remain.
    const std::string bad = Table("0\t0\t20\t0.5\n1\t20\tlots\t0.3\n2\t50\t100\t0.2\n");
    for (const Case& c : cases) {
        const std::string which = c.table;
        if (which == "gap") GameConfigData::Instance().Init(gap, "");
        else if (which == "empty") GameConfigData::Instance().Init(Table(""), "");
        else if (which == "bad") GameConfigData::Instance().Init(bad, "");
        else GameConfigData::Instance().Init(kBands, "");
        auto band = CashBonusDraw::FindBand(c.from, c.balance);
        const int found = c.found;
        if (found < 0) {
            EXPECT_FALSE(band) << c.balance;
        } else {
            // A fatal check, because the next line reads through band.
            ASSERT_TRUE(band) << c.balance;
            EXPECT_EQ(band->id, found) << which << " from " << c.from << " balance " << c.balance;
        }
    }
}

TEST_F(CashDraw, TheBandOfFiveCentsOffersOnlyFortyFiftyOrSixtyCents) {
    engine::Random::SeedShared(3);
    std::set<int> cents;
    CashBonusDraw draw;
    // Balance 75 selects row 2 with the value 0.05. Rounding is needed because a float times 100
    // can land just under the whole cent, where a plain cast would lose one. The set merges
    // repeats, so the equality below demands that all three amounts turn up and no other.
    for (int i = 0; i < 400; ++i) cents.insert(static_cast<int>(std::lround(draw.Draw(75) * 100)));
    EXPECT_EQ(cents, (std::set<int>{40, 50, 60}));
    EXPECT_EQ(draw.cashId, 2);
}

TEST_F(CashDraw, TheKeptIdFollowsTheBalanceAndATableWithoutRowsOffersNothing) {
    CashBonusDraw draw;
    draw.Draw(60);
    EXPECT_EQ(draw.cashId, 2);
    // The search starts at the kept id 2, finds nothing for 10 in rows 2 and 3, and restarts at
    // row 0. Its value of 0.5 gives amounts from 4 to 6, in the same proportion as 0.05 gives 0.40
    // to 0.60.
    const float amount = draw.Draw(10);
    EXPECT_EQ(draw.cashId, 0);
    EXPECT_GE(amount, 4.0f);
    EXPECT_LE(amount, 6.0f);
    GameConfigData::Instance().Init(Table(""), "");
    // Without rows the amount is zero and the kept id stays where it was.
    EXPECT_EQ(draw.Draw(10), 0.0f);
    EXPECT_EQ(draw.cashId, 0);
}

// Only the reward advert is made ready here; a test that counts interstitials has to make those
// ready itself.
class CashBonus : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        RegisterBoardComponents();  // the reward flight
        GameConfigData::Instance().Init(kBands, "");
        sdk_->SetRewardReady(true);
    }
    void TearDown() override {
        HomeScreenFixture::TearDown();
        GameConfigData::Instance().Init("", "");
    }
    // GetUIComponent also brings the screen up, so no OpenUI is needed, and a repeated call shows
    // a closed pop-up again.
    UICashBonus& Open() {
        auto* bonus = Manager().GetUIComponent<UICashBonus>(UIName::UICashBonus);
        EXPECT_NE(bonus, nullptr);
        Frames(1);
        return *bonus;
    }
    engine::Node& Collect(UICashBonus& bonus) { return *bonus.GetNode().Find("BG/BtnCollect"); }
    std::string Shown(UICashBonus& bonus) {
        return bonus.GetNode().Find("BG/txtCash")->GetComponent<engine::Text>()->GetText();
    }
    size_t Interstitials() { return sdk_->CallsOf("ShowInterstitialAd").size(); }
};

TEST_F(CashBonus, CollectShowsAfterTwoSecondsOfEveryShowingAndPaysNothing) {
    Player().paypal = 75;
    // The second pass shows that the button is hidden again and its wait restarts, since a
    // leftover state would already show it at 1.9 seconds.
    for (int showing = 0; showing < 2; ++showing) {
        UICashBonus& bonus = Open();
        EXPECT_EQ(bonus.CashId(), 2);
        Seconds(1.9);
        EXPECT_FALSE(Collect(bonus).ActiveSelf()) << showing;
        Seconds(0.2);
        EXPECT_TRUE(Collect(bonus).ActiveSelf()) << showing;
        Collect(bonus).GetComponent<engine::Button>()->onClick().Invoke();
        Seconds(0.5);
        EXPECT_FALSE(bonus.GetNode().ActiveSelf());
        EXPECT_FLOAT_EQ(Player().paypal, 75);
        EXPECT_EQ(Player().AdViewsPaypal, 0);
    }
}

TEST_F(CashBonus, TheAdvertPaysTheAmountShownAndCountsTwoCashAdverts) {
    Player().paypal = 10;
    UICashBonus& bonus = Open();
    const float offered = bonus.BonusCash();
    EXPECT_EQ(Shown(bonus), MoneyFormat::Format("${0:N2} USD", offered));
    EXPECT_TRUE(Shown(bonus).ends_with(" USD"));
    bonus.OnGet();
    EXPECT_FALSE(bonus.GetNode().ActiveSelf()) << "hidden as the advert starts";
    // 10 lies in row 0, which offers at least 4.00, while 30 lies in row 1, whose 0.3 gives about
    // 2.40 to 3.60. If 5.00 was offered first, the balance must become 35.00: the advert pays the
    // amount on show when it was started, not the newer one.
    Player().paypal = 30;                    // another band: the next showing offers less
    Manager().OpenUI(UIName::UICashBonus);  // shown again before the reward comes
    Frames(1);
    sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward);
    Frames(3);
    EXPECT_LT(bonus.BonusCash(), offered);
    EXPECT_FLOAT_EQ(Player().paypal, 30 + offered);
    EXPECT_EQ(Player().paypalCardAdViews, 1);
    EXPECT_EQ(Player().AdViewsPaypal, 1);
    // No advert is pending any more, so this extra answer must change nothing.
    sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward);
    Frames(3);
    EXPECT_EQ(Player().AdViewsPaypal, 1) << "one advert, one payment";
}

TEST_F(CashBonus, CollectShowsAReadyInterstitialOnEveryPressUnlessNoAdsWasBought) {
    sdk_->SetInterstitialReady(true);
    // Two showings without the purchase come in a row, to catch an interstitial that appears only
    // on some presses.
    for (bool vip : {false, false, true}) {
        Player().isVip = vip;
        const size_t before = Interstitials();
        UICashBonus& bonus = Open();
        bonus.OnCollect();
        Seconds(0.5);
        EXPECT_FALSE(bonus.GetNode().ActiveSelf());
        EXPECT_EQ(Interstitials() - before, vip ? 0u : 1u) << vip;
    }
}

TEST_F(CashBonus, WithoutAnAdvertTheTipShowsAndThePopUpStays) {
    sdk_->SetRewardReady(false);
    UICashBonus& bonus = Open();
    bonus.OnGet();
    Frames(1);
    EXPECT_TRUE(bonus.GetNode().ActiveSelf());
    EXPECT_TRUE(Manager().GetUIActive(UIName::UITips));
    // The SDK is asked once even though it has nothing ready, and the tip follows from its
    // refusal.
    EXPECT_EQ(sdk_->CallsOf("ShowRewardVideoAd").size(), 1u);
}

TEST_F(CashBonus, TheHomeBubbleOpensIt) {
    Manager().OpenUI(UIName::UILogin);
    Frames(2);
    engine::Node* bubble = Manager().FindUI(UIName::UILogin)->GetNode().Find("trsBubble/BtnBubble");
    ASSERT_NE(bubble, nullptr);
    bubble->GetComponent<engine::Button>()->onClick().Invoke();
    Frames(1);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UICashBonus));
}

}  // namespace
}  // namespace screentest
