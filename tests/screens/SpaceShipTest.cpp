// The bonus ships and their pop-ups: the home ship's tap opening the cash pop-up, the cash
// credited at once, the board ship's coins for an advert, the interstitials of the closes.

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/GameConfigData.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardComponents.h"
#include "screens/UISpaceShip.h"
#include "screens/UISpaceShipCoin.h"
#include "screens/UISpaceShipPaypal.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/MoneyFormat.h"
#include "ui/SpaceShipFlight.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

// Drives the two bonus ship pop-ups, and the ship on the home screen, through the real screen
// manager with a scripted SDK. A test opens a screen, calls its handlers or invokes its buttons,
// lets frames pass, and then reads the outcome from the shared player record and the SDK's list of
// calls. The fixture loads a two-row cash table in which balances below 20 use row 0 and those
// from 20 use row 1, and clears it again afterwards. Reward adverts and interstitials are both
// ready from the start, so an interstitial that fails to appear comes from the game's own
// decision.
PlayerData& Player() { return DataManager::Instance().playerData; }

class Ships : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        RegisterBoardComponents();  // the reward flight
        GameConfigData::Instance().Init(
            "ID\tMinBalance\tMaxBalance\tAvailableNumerical\n-\t-\t-\t-\n0\t-1000\t20\t0.05\n1\t20\t1000\t0.01\n", "");
        sdk_->SetRewardReady(true);
        sdk_->SetInterstitialReady(true);
    }
    void TearDown() override {
        HomeScreenFixture::TearDown();
        GameConfigData::Instance().Init("", "");
    }
    // T has to be the component type registered for the screen called name, as the cast gives null
    // for another type. The check is EXPECT_NE because gtest's fatal assertions need a void
    // function. The single frame lets the opened screen run once before a test touches it.
    template <class T>
    T& Pop(std::string_view name) {
        Manager().OpenUI(name);
        auto* screen = dynamic_cast<T*>(Manager().FindUI(name));
        EXPECT_NE(screen, nullptr);
        Frames(1);
        return *screen;
    }
    size_t Interstitials() { return sdk_->CallsOf("ShowInterstitialAd").size(); }
};

TEST_F(Ships, TheHomeShipsTapStopsItAtItsStartAndOpensTheCashPopUp) {
    Manager().OpenUI(UIName::UILogin);
    Frames(2);
    engine::Node* node = Manager().FindUI(UIName::UILogin)->GetNode().Find("SpaceShip");
    ASSERT_NE(node, nullptr);
    auto* ship = node->GetComponent<UISpaceShip>();
    auto* flight = node->GetComponent<SpaceShipFlight>();
    ASSERT_TRUE(ship && flight);
    flight->CrossNow();
    Seconds(2);
    // Proves that the ship had left its start, so the equality after the tap shows a reset and not
    // a ship that never flew.
    EXPECT_NE(node->LocalPosition(), ship->startPosition);
    node->GetComponent<engine::Button>()->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(node->LocalPosition(), ship->startPosition);
    EXPECT_FALSE(flight->Crossing());
    EXPECT_GE(ship->moveNumber, UISpaceShip::MoveNumberFrom);
    EXPECT_LE(ship->moveNumber, UISpaceShip::MoveNumberTo);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UISpaceShipPaypal));
    Seconds(300);
    EXPECT_FALSE(flight->Crossing()) << "no crossing while its pop-up covers the home screen";
}

TEST_F(Ships, TheShipsCashIsCreditedAtOnceAndCountsACashAdvertOnce) {
    // A balance of 1 falls in row 0 (-1000 to 20), whose value 0.05 leads to offers of 0.40, 0.50
    // or 0.60. With an offer of 0.50 the balance must end at 1.50, and a second credit would make
    // it 2.00.
    Player().paypal = 1;
    auto& popUp = Pop<UISpaceShipPaypal>(UIName::UISpaceShipPaypal);
    const float cash = popUp.BonusCash();
    EXPECT_TRUE(cash == 0.4f || cash == 0.5f || cash == 0.6f) << cash;
    EXPECT_EQ(popUp.GetNode().Find("BG/BgCash/txtCash")->GetComponent<engine::Text>()->GetText(),
              MoneyFormat::Format("${0:N2}", cash));
    popUp.OnFree();
    popUp.OnFree();  // a second tap while it closes
    EXPECT_FLOAT_EQ(Player().paypal, 1 + cash);
    EXPECT_EQ(Player().spaceShipPaypalAdViews, 1);
    EXPECT_EQ(Player().AdViewsPaypal, 1);
    // The cash and both advert counters go up although no reward video is requested.
    EXPECT_EQ(sdk_->CountOf("ShowRewardVideoAd"), 0);
    Seconds(0.5);
    EXPECT_FALSE(popUp.GetNode().ActiveSelf());
}

TEST_F(Ships, TheShipsBandFollowsTheBalanceDownAfterAWithdrawal) {
    // 50 selects row 1. The later 5 belongs to row 0, so a search that only went upwards from the
    // kept id 1 would miss it.
    Player().paypal = 50;
    auto& ship = Pop<UISpaceShipPaypal>(UIName::UISpaceShipPaypal);
    EXPECT_EQ(ship.draw.cashId, 1);
    Player().paypal = 5;
    // Hiding the screen first makes the next OpenUI a new showing, which draws again on the same
    // component that ship refers to.
    ship.GetNode().SetActive(false);
    Manager().OpenUI(UIName::UISpaceShipPaypal);
    EXPECT_EQ(ship.draw.cashId, 0) << "a lower balance is found again from the first row";
}

TEST_F(Ships, TheBoardShipsAdvertPaysOneHundredFiftyCoinsAndClosesThePopUp) {
    auto& popUp = Pop<UISpaceShipCoin>(UIName::UISpaceShipCoin);
    EXPECT_EQ(popUp.GetNode().Find("BG/BgCoin/txtCoin")->GetComponent<engine::Text>()->GetText(), "150");
    EXPECT_FALSE(popUp.GetNode().Find("BG/txtTip")->ActiveSelf());
    EventManager::DispatchEvent(EventName::GetSpaceShipCoinReward);  // not its own reward
    Frames(1);
    EXPECT_TRUE(popUp.GetNode().ActiveSelf());
    // Set to true beforehand, so that the false expected at the end can only come from the reward.
    Manager().isCanSpaceShipMove = true;
    popUp.OnFree();
    EXPECT_FALSE(popUp.GetNode().ActiveSelf()) << "hidden as the advert starts";
    sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward);
    Frames(3);
    EXPECT_FLOAT_EQ(Player().coin, 150);
    EXPECT_EQ(Player().spaceShipCoinAdViews, 1);
    EXPECT_EQ(Player().AdViewsCoin, 1);
    EXPECT_FALSE(Manager().isCanSpaceShipMove);
}

TEST_F(Ships, ClosingEitherPopUpShowsAnInterstitialUnlessNoAdsWasBoughtAndPaysNothing) {
    for (bool vip : {false, true}) {
        Player().isVip = vip;
        for (std::string_view name : {UIName::UISpaceShipCoin, UIName::UISpaceShipPaypal}) {
            // The SDK's call list keeps growing through the loop, so each closing is measured as a
            // difference from the count just before it.
            const size_t before = Interstitials();
            Manager().OpenUI(name);
            Frames(1);
            Manager().FindUI(name)->GetNode().Find("BG/BtnClose")->GetComponent<engine::Button>()->onClick().Invoke();
            Seconds(0.5);
            EXPECT_FALSE(Manager().GetUIActive(name)) << name;
            EXPECT_EQ(Interstitials() - before, vip ? 0u : 1u) << name << " vip " << vip;
        }
    }
    EXPECT_FLOAT_EQ(Player().coin, 0);
    EXPECT_FLOAT_EQ(Player().paypal, 0);
}

}  // namespace
}  // namespace screentest
