// The no-ads purchase and the offers screen against the scripted SDK.

#include <filesystem>
#include <nlohmann/json.hpp>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "screens/UILogin.h"
#include "screens/UINoAds.h"
#include "screens/ItemSkin.h"
#include "screens/UIOffers.h"
#include "screens/UISkin.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/UIName.h"
#include "ui/UITips.h"

namespace screentest {
namespace {

using ShopScreens = HomeScreenFixture;

// An event counts only if it has exactly three parts: "CUSTOM", the name and "1". The whole
// recorded list is searched, so an earlier event of the same name also satisfies it until the
// calls are cleared.
bool Sent(const VoreloSDK::ScriptedSdk& sdk, const std::string& name) {
    for (auto& event : sdk.Events())
        if (event.size() == 3 && event[0] == "CUSTOM" && event[1] == name && event[2] == "1") return true;
    return false;
}

// Gives an empty string when there is no tip or it has no text component, so a missing tip fails
// the comparison instead of crashing the test. It reads the text without asking whether the tip is
// still visible.
std::string Tip(UIManager& manager) {
    engine::Node* text = manager.GetNode().Find("UITips/tipBg/txtTips");
    return text && text->GetComponent<engine::Text>() ? text->GetComponent<engine::Text>()->GetText() : "";
}

TEST_F(ShopScreens, TheHomeNoAdsButtonOpensTheNoAdsScreen) {
    auto* home = Open<UILogin>(UIName::UILogin);
    Frames(1);
    home->GetNode().Find("BtnNoAds")->GetComponent<engine::Button>()->onClick().Invoke();
    Frames(1);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UINoAds));
}

// Follows one purchase through: the click leaves a pending order in the scripted SDK,
// AnswerPurchase replies to it, and the frames after that let the reply reach the screen and the
// player data.
TEST_F(ShopScreens, BuyingNoAdsSendsTheOrderAndOnItsAnswerStopsTheAdvertsSavesAndCloses) {
    auto& player = DataManager::Instance().playerData;
    player.userId = "user-7";
    auto* noads = Open<UINoAds>(UIName::UINoAds);
    Frames(1);
    ASSERT_NE(noads->btnBuy, nullptr);
    ASSERT_NE(noads->btnRestore, nullptr);
    EXPECT_FALSE(noads->btnRestore->GetNode().ActiveInHierarchy()) << "nothing answers a restore yet";
    EXPECT_EQ(noads->txtSpend->GetText(), "USD $9.99");
    EXPECT_TRUE(noads->btnBuy->Interactable());
    noads->btnBuy->onClick().Invoke();
    // With no order pending this parses an empty object, so the field checks below report the
    // failure.
    auto order = nlohmann::json::parse(sdk_->PendingOrderJson().value_or("{}"));
    EXPECT_EQ(order.value("productId", ""), "com.kelvra.morvanta.freeads");
    EXPECT_EQ(order.value("user", ""), "user-7");
    EXPECT_FALSE(order.value("devOrderCode", "").empty());
    // The default "x" tells a missing field from an empty one: devParams has to be present and
    // empty.
    EXPECT_EQ(order.value("devParams", "x"), "");
    ASSERT_TRUE(sdk_->AnswerPurchase(true));
    Frames(3);
    EXPECT_TRUE(player.isVip);
    EXPECT_EQ(Tip(Manager()), "Purchase succeeded!");
    EXPECT_EQ(sdk_->CountOf("ClearBanner"), 1);
    Seconds(0.5);
    // The screen is gone from here on, so `noads` must not be used again; the second half of the
    // test opens a new one.
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UINoAds)) << "destroyed after closing";
    // Flushing first makes sure a save still waiting is written before the file is looked for.
    FileSaver::Instance().Flush();
    EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "PlayerData.txt"));

    auto* again = Open<UINoAds>(UIName::UINoAds);
    Frames(1);
    EXPECT_FALSE(again->btnBuy->Interactable()) << "the owner cannot buy twice";
    EXPECT_FALSE(again->btnRestore->Interactable());
    EXPECT_EQ(again->txtSpend->GetText(), "Owned") << "a greyed button says why";
}

// Two ways to grant nothing: a refused answer to a real order, then a success reported for a
// product other than no-ads. Either way the player stays without VIP, the banner stays and the
// button can be pressed again.
TEST_F(ShopScreens, ACancelledPurchaseOrAnotherProductChangesNothing) {
    auto& player = DataManager::Instance().playerData;
    auto* noads = Open<UINoAds>(UIName::UINoAds);
    Frames(1);
    noads->btnBuy->onClick().Invoke();
    ASSERT_TRUE(sdk_->AnswerPurchase(false));
    Frames(3);
    noads->OnPayed("com.kelvra.morvanta.coins");
    Frames(1);
    EXPECT_FALSE(player.isVip);
    EXPECT_EQ(sdk_->CountOf("ClearBanner"), 0);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UINoAds));
    EXPECT_TRUE(noads->btnBuy->Interactable());
}

TEST_F(ShopScreens, ARestoreAnswerEitherSaysThereIsNoRecordOrGrantsNoAds) {
    auto& player = DataManager::Instance().playerData;
    auto* noads = Open<UINoAds>(UIName::UINoAds);
    Frames(1);
    // The answer is handed to the screen directly, as its restore button is hidden. A negative
    // answer leaves the screen open, which lets the same instance take the positive one next.
    noads->OnPurchased(false);
    EXPECT_EQ(Tip(Manager()), "No Noads records");
    EXPECT_FALSE(player.isVip);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UINoAds));
    noads->OnPurchased(true);
    EXPECT_TRUE(player.isVip);
    EXPECT_EQ(Tip(Manager()), "Recover the Noads");
    Seconds(0.5);
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UINoAds));
}

TEST_F(ShopScreens, OffersHideTheWithdrawalEntriesAndShowTheCoins) {
    // The fraction is there to show that the display cuts it off: 1234.9 reads "1234", not "1235".
    DataManager::Instance().playerData.coin = 1234.9f;
    auto* offers = Open<UIOffers>(UIName::UIOffers);
    Frames(1);
    engine::Node& self = offers->GetNode();
    EXPECT_FALSE(self.Find("BG/PaypalBg")->ActiveSelf());
    EXPECT_FALSE(self.Find("BG/CoinBg/btnCashOutCoin")->ActiveSelf());
    EXPECT_FALSE(self.Find("txtOffersTips")->ActiveSelf());
    EXPECT_FALSE(self.Find("trsLoading")->ActiveSelf());
    Seconds(0.5);
    EXPECT_EQ(offers->txtCoin->GetText(), "1234");
}

// Runs with 0 and 350 credits from a balance of 100, giving 100 and 450. The zero round shows that
// the task is finished by the credit answer itself and not by a gain in coins.
TEST_F(ShopScreens, AnOfferwallClosingCreditsItsCoinsAndFinishesTheOffersTaskEvenForNone) {
    for (int credits : {0, 350}) {
        SCOPED_TRACE(credits);
        auto& player = DataManager::Instance().playerData;
        // The player data is shared between rounds, so the balance and the task flag are put back
        // before each one.
        player.coin = 100;
        player.isFinishOffers = false;
        auto* offers = Open<UIOffers>(UIName::UIOffers);
        Frames(1);
        offers->GetNode().Find("BGTapJoy/btnTapJoy")->GetComponent<engine::Button>()->onClick().Invoke();
        EXPECT_TRUE(Sent(*sdk_, "ClickTagjoy"));
        EXPECT_TRUE(offers->trsLoading->ActiveSelf());
        ASSERT_TRUE(sdk_->CloseOfferwall());
        Frames(3);
        EXPECT_TRUE(Sent(*sdk_, "IntoTagjoy"));
        EXPECT_FALSE(offers->trsLoading->ActiveSelf()) << "the close stops the loading bar";
        ASSERT_TRUE(sdk_->CreditOfferwall(credits));
        Frames(3);
        EXPECT_EQ(player.coin, 100.0f + credits);
        EXPECT_TRUE(player.isFinishOffers);
        Seconds(0.5);
        EXPECT_EQ(offers->txtCoin->GetText(), std::to_string(100 + credits));
        // Without this the second round's Sent checks could be met by the events of the first.
        sdk_->ClearCalls();
    }
}

TEST_F(ShopScreens, TheLoadingBarRestartsOnASecondTapAndTimesOutAfterFiveSecondsWhileALateCloseStillCredits) {
    auto& player = DataManager::Instance().playerData;
    auto* offers = Open<UIOffers>(UIName::UIOffers);
    Frames(1);
    auto* iron = offers->GetNode().Find("BGIronSource/btnIronSource")->GetComponent<engine::Button>();
    iron->onClick().Invoke();
    // Three of the five seconds have passed, so the bar should be beyond its middle.
    Seconds(3);
    EXPECT_GT(offers->progress->Value(), 0.5f);
    iron->onClick().Invoke();
    EXPECT_FLOAT_EQ(offers->progress->Value(), 0.0f);
    EXPECT_TRUE(Sent(*sdk_, "ClickIronSource"));
    // Seven seconds after the first tap but four after the second: a timeout still counting from
    // the first tap would already have hidden the bar.
    Seconds(4);
    EXPECT_TRUE(offers->trsLoading->ActiveSelf()) << "restarted, so not timed out yet";
    // Brings the wait since the second tap to 5.2 seconds, just past the limit.
    Seconds(1.2);
    EXPECT_FALSE(offers->trsLoading->ActiveSelf());
    EXPECT_EQ(Tip(Manager()), "Connection timed out!");
    // The timeout only ends the loading bar; the offerwall is still open in the SDK, and its 20
    // coins must arrive all the same.
    ASSERT_TRUE(sdk_->CloseOfferwall());
    Frames(3);
    ASSERT_TRUE(sdk_->CreditOfferwall(20));
    Frames(3);
    EXPECT_EQ(player.coin, 20.0f);
}

// Loads the skin table and sets level, coins and the worn skin before asking for the screen, so
// the shop is built from these values. Skin 0 is the one worn at the start.
UISkin* OpenShop(UIManager& manager, int level, float coins) {
    auto& data = DataManager::Instance();
    data.GetAllSkinInfo();
    data.playerData.level = level;
    data.playerData.coin = coins;
    data.playerData.skinID = 0;
    return manager.GetUIComponent<UISkin>(UIName::UISkin);
}

// Reads the part's own active flag, whatever its parents' state. The part must exist under the
// item, since the result of Find is used unchecked.
bool Shown(ItemSkin* item, const char* part) { return item->GetNode().Find(part)->ActiveSelf(); }

TEST_F(ShopScreens, AtLevelOneHundredTheShopUnlocksSkinsOneAndTwoAndMarksThreeAsNext) {
    auto* shop = OpenShop(Manager(), 100, 0);
    Frames(1);
    ASSERT_EQ(shop->items.size(), 7u);
    const auto& skins = DataManager::Instance().allSkinInfo;
    // As the checks below and the later tests use them: 4 is worn, 3 bought but not worn, 2
    // unlocked and for sale, 1 the next to unlock, 0 locked. States 0 and 1 both keep the mask,
    // and only the worn skin's button is disabled.
    const int states[] = {4, 2, 2, 1, 0, 0, 0};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ItemSkin* item = shop->items[i];
        EXPECT_EQ(skins[i].state, states[i]);
        EXPECT_EQ(Shown(item, "imgBgCoin"), states[i] == 2);
        EXPECT_EQ(Shown(item, "imgMask"), states[i] < 2);
        EXPECT_EQ(Shown(item, "imgIsNext"), states[i] == 1);
        EXPECT_EQ(Shown(item, "imgCheck"), states[i] == 4);
        EXPECT_EQ(item->button->Interactable(), states[i] != 4);
    }
    EXPECT_EQ(shop->items[1]->GetNode().Find("imgBgCoin/txtCoin")->GetComponent<engine::Text>()->GetText(), "10000");
    EXPECT_EQ(shop->items[3]->GetNode().Find("imgMask/txtLevel")->GetComponent<engine::Text>()->GetText(), "LEVEL:150");
    // A locked item still takes clicks and answers with a tip.
    shop->items[4]->OnClick();
    EXPECT_EQ(Tip(Manager()), "It's not unlocked yet");
}

TEST_F(ShopScreens, ASkinCostsExactlyItsPriceAndTooFewCoinsChangeNothing) {
    struct Case {
        float coins;
        bool bought;
    };
    for (Case c : {Case{10000, true}, Case{9999, false}}) {
        SCOPED_TRACE(c.coins);
        // Removes the previous round's screen, and the frame after it lets the removal happen, so
        // each case starts with a newly built shop.
        Manager().DestroyUI(UIName::UISkin);
        Frames(1);
        auto* shop = OpenShop(Manager(), 100, c.coins);
        Frames(1);
        auto& data = DataManager::Instance();
        shop->items[2]->OnClick();
        Frames(1);
        // With 10000 coins the price leaves exactly 0, skin 2 becomes worn (4) and skin 0 drops to
        // bought (3). With 9999 the coins, the worn skin and both states stay as they were.
        EXPECT_EQ(data.playerData.coin, c.bought ? 0.0f : c.coins);
        EXPECT_EQ(data.playerData.skinID, c.bought ? 2 : 0);
        EXPECT_EQ(data.allSkinInfo[2].state, c.bought ? 4 : 2);
        EXPECT_EQ(data.allSkinInfo[0].state, c.bought ? 3 : 4);
        EXPECT_EQ(Shown(shop->items[2], "imgCheck"), c.bought) << "refreshed on the skin change";
        if (!c.bought) {
            EXPECT_EQ(Tip(Manager()), "insufficient coins");
        }
    }
    FileSaver::Instance().Flush();
    EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "SkinData.txt"));
}

TEST_F(ShopScreens, SelectingABoughtSkinMovesTheMarkAndEndsATrial) {
    auto* shop = OpenShop(Manager(), 100, 0);
    auto& data = DataManager::Instance();
    // Marked as bought while the balance is 0, so the click can only succeed as a selection, not
    // as a purchase.
    data.allSkinInfo[1].state = 3;
    data.playerData.isTryOutSkin = true;
    // The trial is of a skin other than the one clicked: choosing any bought skin here has to end
    // it.
    data.playerData.tryOutSkinId = 5;
    Frames(1);
    shop->items[1]->OnClick();
    Frames(1);
    EXPECT_EQ(data.playerData.skinID, 1);
    EXPECT_FALSE(data.playerData.isTryOutSkin);
    EXPECT_TRUE(Shown(shop->items[1], "imgCheck"));
    EXPECT_FALSE(Shown(shop->items[0], "imgCheck"));
    EXPECT_FALSE(shop->items[1]->button->Interactable());
    EXPECT_TRUE(shop->items[0]->button->Interactable());
}

TEST_F(ShopScreens, TheHomeSkinsButtonOpensTheShop) {
    // This test opens the shop through the home button and not through OpenShop, so it loads the
    // skin table itself.
    DataManager::Instance().GetAllSkinInfo();
    auto* home = Open<UILogin>(UIName::UILogin);
    Frames(1);
    home->GetNode().Find("BtnSkin")->GetComponent<engine::Button>()->onClick().Invoke();
    Frames(1);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UISkin));
}

// A tall pop-up leaves no room above it for a tip; below it the advert banner takes the
// stage's foot, where tips once started half hidden.
TEST_F(ShopScreens, ATipUnderATallPopupStaysClearOfTheAdvertBanner) {
    DataManager::Instance().GetAllSkinInfo();
    struct Case {
        const char* screen;
        bool owner;  // no banner
    };
    for (const Case c : {Case{UIName::UISkin.data(), false}, Case{UIName::UISignIn.data(), false},
                         Case{UIName::UISkin.data(), true}}) {
        SCOPED_TRACE(c.screen);
        // Set before the screen opens, because ownership decides whether the banner's strip has to
        // be kept free.
        DataManager::Instance().playerData.isVip = c.owner;
        Manager().OpenUI(c.screen);
        Frames(2);
        Manager().ShowTips("No Ads");
        engine::Node* plate = Manager().GetNode().Find("UITips/tipBg");
        ASSERT_NE(plate, nullptr);
        // The plate's position is its centre, so half its height is taken off to get the lower
        // edge.
        const float lowest = plate->LocalPosition().y - UITips::PlateHalfHeight;
        // The stage's foot lies at -640. Without ownership the edge must also clear the banner's
        // height above that; an owner's tip may go right down to the foot.
        EXPECT_GE(lowest, -640 + (c.owner ? 0 : UIManager::BannerHeight)) << lowest;
        Seconds(3);
        Manager().CloseUI(c.screen);
        Frames(1);
    }
}

}  // namespace
}  // namespace screentest
