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
#include "screens/UIOffers.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

using ShopScreens = HomeScreenFixture;

bool Sent(const VoreloSDK::ScriptedSdk& sdk, const std::string& name) {
    for (auto& event : sdk.Events())
        if (event.size() == 3 && event[0] == "CUSTOM" && event[1] == name && event[2] == "1") return true;
    return false;
}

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

TEST_F(ShopScreens, BuyingNoAdsSendsTheOrderAndOnItsAnswerStopsTheAdvertsSavesAndCloses) {
    auto& player = DataManager::Instance().playerData;
    player.userId = "user-7";
    auto* noads = Open<UINoAds>(UIName::UINoAds);
    Frames(1);
    ASSERT_NE(noads->btnBuy, nullptr);
    ASSERT_NE(noads->btnRestore, nullptr);
    EXPECT_EQ(noads->txtSpend->GetText(), "USD $9.99");
    EXPECT_TRUE(noads->btnBuy->Interactable());
    noads->btnBuy->onClick().Invoke();
    auto order = nlohmann::json::parse(sdk_->PendingOrderJson().value_or("{}"));
    EXPECT_EQ(order.value("productId", ""), "com.kelvra.morvanta.freeads");
    EXPECT_EQ(order.value("user", ""), "user-7");
    EXPECT_FALSE(order.value("devOrderCode", "").empty());
    EXPECT_EQ(order.value("devParams", "x"), "");
    ASSERT_TRUE(sdk_->AnswerPurchase(true));
    Frames(3);
    EXPECT_TRUE(player.isVip);
    EXPECT_EQ(Tip(Manager()), "Purchase succeeded!");
    EXPECT_EQ(sdk_->CountOf("ClearBanner"), 1);
    Seconds(0.5);
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UINoAds)) << "destroyed after closing";
    FileSaver::Instance().Flush();
    EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "PlayerData.txt"));

    auto* again = Open<UINoAds>(UIName::UINoAds);
    Frames(1);
    EXPECT_FALSE(again->btnBuy->Interactable()) << "the owner cannot buy twice";
    EXPECT_FALSE(again->btnRestore->Interactable());
}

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

TEST_F(ShopScreens, AnOfferwallClosingCreditsItsCoinsAndFinishesTheOffersTaskEvenForNone) {
    for (int credits : {0, 350}) {
        SCOPED_TRACE(credits);
        auto& player = DataManager::Instance().playerData;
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
        sdk_->ClearCalls();
    }
}

TEST_F(ShopScreens, TheLoadingBarRestartsOnASecondTapAndTimesOutAfterFiveSecondsWhileALateCloseStillCredits) {
    auto& player = DataManager::Instance().playerData;
    auto* offers = Open<UIOffers>(UIName::UIOffers);
    Frames(1);
    auto* iron = offers->GetNode().Find("BGIronSource/btnIronSource")->GetComponent<engine::Button>();
    iron->onClick().Invoke();
    Seconds(3);
    EXPECT_GT(offers->progress->Value(), 0.5f);
    iron->onClick().Invoke();
    EXPECT_FLOAT_EQ(offers->progress->Value(), 0.0f);
    EXPECT_TRUE(Sent(*sdk_, "ClickIronSource"));
    Seconds(4);
    EXPECT_TRUE(offers->trsLoading->ActiveSelf()) << "restarted, so not timed out yet";
    Seconds(1.2);
    EXPECT_FALSE(offers->trsLoading->ActiveSelf());
    EXPECT_EQ(Tip(Manager()), "Connection timed out!");
    ASSERT_TRUE(sdk_->CloseOfferwall());
    Frames(3);
    ASSERT_TRUE(sdk_->CreditOfferwall(20));
    Frames(3);
    EXPECT_EQ(player.coin, 20.0f);
}

}  // namespace
}  // namespace screentest
