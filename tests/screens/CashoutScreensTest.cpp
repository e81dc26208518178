// The PayPal withdrawal and its record list against the scripted SDK, on a small gear table.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "data/GameConfigData.h"
#include "data/SaveData.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "screens/ItemWithdrawalRecord.h"
#include "screens/UIWithdarwCoin.h"
#include "screens/UIWithdarwPaypal.h"
#include "screens/UIWithdrawalRecord.h"
#include "ui/EventManager.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

// Checks how the PayPal withdrawal, the coin redemption and the record list turn balances and taps
// into SDK requests, changes to the player record and withdrawal records. A test sets up the
// DataManager singleton, brings a screen up through the UI manager, invokes click events by node
// path and then reads texts, active flags and the SDK's recorded calls. A payout has two halves:
// the tap leaves a CashOut call waiting in the scripted SDK, and the balance changes only after
// the test answers it and steps a few frames. RedemptionScreen extends CashoutScreens with a list
// of goods and keeps its gear table, since one route to the goods starts on the PayPal screen.
constexpr const char* kGears =
    "ID\tGear\tActiveDays\tgrading\tAdViews\n"
    "id\tamount\tdays\tlevel\tadverts\n"
    "1\t200\t7\t30\t20\n"
    "2\t500\t0\t0\t0\n";

class CashoutScreens : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        // The second row of kGears describes the columns and is not a gear, so this table gives
        // two tabs, $200 and $500.
        GameConfigData::Instance().Init("", kGears);
    }
    // GameConfigData is a singleton that outlives the fixture, so the gears are emptied out again
    // or they would reach whichever test runs next.
    void TearDown() override {
        HomeScreenFixture::TearDown();
        GameConfigData::Instance().Init("", "");
    }

    PlayerData& Player() { return DataManager::Instance().playerData; }

    // GetUIComponent brings the screen up by itself, with no OpenUI call needed. The frame lets
    // the screen settle before a test reads it.
    UIWithdarwPaypal* OpenPaypal() {
        auto* screen = Manager().GetUIComponent<UIWithdarwPaypal>(UIName::UIWithdarwPaypal);
        Frames(1);
        return screen;
    }
    engine::Node* Find(UIWithdarwPaypal& screen, const char* path) { return screen.GetNode().Find(path); }
    // Asks for the whole chain of parents, so a node under a hidden panel counts as not shown, and
    // so does a path that finds nothing.
    bool Shown(UIWithdarwPaypal& screen, const char* path) {
        engine::Node* node = Find(screen, path);
        return node && node->ActiveInHierarchy();
    }
    // Invokes the click event directly, without pointer input, so neither a covering panel nor a
    // hidden parent stops it. The ASSERT leaves this helper only; the calling test goes on after
    // the failure.
    void Tap(engine::Node& root, const char* path) {
        engine::Node* node = root.Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->GetComponent<engine::Button>()->onClick().Invoke();
    }
    std::string Text(engine::Node& root, const char* path) {
        engine::Node* node = root.Find(path);
        return node && node->GetComponent<engine::Text>() ? node->GetComponent<engine::Text>()->GetText() : "<none>";
    }
    // The tip hangs under the manager's node, not under a screen, so it can still be read after
    // the screen that raised it has closed.
    std::string Tip() { return Text(Manager().GetNode(), "UITips/tipBg/txtTips"); }
    // A player who meets every requirement of gear 1.
    void MeetGearOne() {
        // These are exactly the values in the gear's row, 7 days, level 30 and 20 adverts, so
        // reaching a requirement has to be enough to meet it.
        Player().gameDays = 7;
        Player().level = 30;
        Player().AdViewsPaypal = 20;
    }
    // Chooses a gear and asks for its payout.
    void CashOut(UIWithdarwPaypal& screen, int gear) {
        // Gears count from 1 and tabButtons from 0, so gear 1 is index 0. The tab comes first
        // because the task panel's button pays out the gear chosen last.
        screen.tabButtons.at(static_cast<size_t>(gear) - 1)->onClick().Invoke();
        Tap(screen.GetNode(), "goTask/bgTask/btnTaskCashOut");
    }
};

TEST_F(CashoutScreens, TheBalanceDecidesBetweenThePlainViewTheOffersAndTheGearTabs) {
    struct Case {
        float paypal;
        bool tabs, offers;
        const char* cash;
    };
    // The balance in cents, and from 200 on beside the tabs too (once never shown there);
    // 0.009994507 is what $200 of $200.01 leaves.
    for (const Case c : {Case{149.99f, false, true, "$149.99"}, Case{150, false, false, "$150"},
                         Case{200, true, false, "$200"}, Case{12.5f, false, true, "$12.5"},
                         Case{250.5f, true, false, "$250.5"}, Case{200.01f - 200.0f, false, true, "$0.01"}}) {
        Player().paypal = c.paypal;
        auto* screen = OpenPaypal();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Shown(*screen, "BG/goTab"), c.tabs) << c.paypal;
        EXPECT_EQ(Shown(*screen, "BG/goDefault"), !c.tabs) << c.paypal;
        // Reads the button's own flag, since its parent goDefault is hidden in the tab view and
        // would make it look hidden whatever the flag says.
        EXPECT_EQ(Find(*screen, "BG/goDefault/btnOffers")->ActiveSelf(), c.offers) << c.paypal;
        EXPECT_EQ(Text(screen->GetNode(), "BG/goDefault/BgCash/txtCash"), c.cash);
        // Both labels are checked in each case, including the one in the view that is hidden at
        // the time.
        EXPECT_EQ(Text(screen->GetNode(), "BG/goTab/BgCash/txtCash"), c.cash);
        if (!c.tabs) {
            Tap(screen->GetNode(), "BG/goDefault/btnCashOut");
            // This wording has no exclamation mark; the refusal for a gear's unmet requirements
            // ends with one, so the two tips can be told apart.
            EXPECT_EQ(Tip(), "You can't withdraw money yet");
        }
        // Closed with true so that the next case gets a newly made screen, laid out for its own
        // balance.
        Manager().CloseUI(UIName::UIWithdarwPaypal, true);
        Frames(1);
    }
}

TEST_F(CashoutScreens, GearTabsFollowTheTableAndUnmetRequirementsRefuseThePayout) {
    Player().paypal = 250;
    // The one unmet requirement: 5 of 7 days. Level 40 passes 30, 30 adverts pass 20 and the
    // balance of 250 covers 200, so the refusal below can come from the days alone.
    Player().gameDays = 5;
    Player().level = 40;
    // 30 adverts over the five counters that count; a doubled level reward does not.
    Player().AdViewsCoin = 10;
    Player().AdViewsPaypal = 5;
    Player().refreshAdViews = 5;
    Player().turntableAdViews = 5;
    Player().promptAdViews = 5;
    // Large enough to stand out: if this counter were included, the total would be 130 instead of
    // 30.
    Player().passRewardDoubleAdViews = 100;
    auto* screen = OpenPaypal();
    ASSERT_EQ(screen->tabTexts.size(), 2u);
    EXPECT_EQ(screen->tabTexts[0]->GetText(), "$200");
    EXPECT_EQ(screen->tabTexts[1]->GetText(), "$500");
    EXPECT_EQ(UIWithdarwPaypal::AdvertTotal(), 30);
    CashOut(*screen, 1);
    engine::Node& self = screen->GetNode();
    EXPECT_EQ(screen->selectedAmount, 200.0f);
    EXPECT_EQ(Text(self, "goTask/bgTask/ImgPaypal/txtTaskPaypal"), "$200");
    EXPECT_EQ(Text(self, "goTask/bgTask/toggleActiveDays/txtActiveDays"), "active 5/7 days");
    EXPECT_EQ(Text(self, "goTask/bgTask/toggleReachLvs/txtReachLvs"), "Reach 40/30 levels");
    EXPECT_EQ(Text(self, "goTask/bgTask/toggleWatchAds/txtWatchAds"), "30/20 times watch ads");
    EXPECT_FALSE(self.Find("goTask/bgTask/toggleActiveDays")->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_TRUE(self.Find("goTask/bgTask/toggleReachLvs")->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_TRUE(self.Find("goTask/bgTask/toggleWatchAds")->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_EQ(Tip(), "You can't withdraw money yet!");
    // The refusal happens on the screen itself, before any request reaches the SDK.
    EXPECT_EQ(sdk_->CountOf("CashOut"), 0);
}

TEST_F(CashoutScreens, AGearAboveTheBalanceIsRefusedAndTheBalanceNeverGoesBelowZero) {
    Player().paypal = 250;
    auto* screen = OpenPaypal();
    // With no requirements on gear 2, the balance is all that can refuse it: 250 is below 500.
    CashOut(*screen, 2);  // $500, no requirements
    EXPECT_EQ(Tip(), "Insufficient balance");
    EXPECT_EQ(sdk_->CountOf("CashOut"), 0);
    EXPECT_EQ(Player().paypal, 250.0f);

    // The balance fell while the SDK answered: what is paid out still leaves 0, not less.
    MeetGearOne();
    CashOut(*screen, 1);
    // Changed after the tap, so the balance check has already passed at 250. Taking 200 from 120
    // would give -80, and the result has to stop at 0.
    Player().paypal = 120;
    ASSERT_TRUE(sdk_->AnswerCashOut(true));
    Frames(2);
    EXPECT_EQ(Player().paypal, 0.0f);
}

TEST_F(CashoutScreens, ASuccessPaysOnceRecordsOnceAndClosesTheScreen) {
    Player().paypal = 250;
    MeetGearOne();
    auto* screen = OpenPaypal();
    CashOut(*screen, 1);
    // The first request is still unanswered, so this tap must not send another; the count below
    // stays at 1.
    Tap(screen->GetNode(), "goTask/bgTask/btnTaskCashOut");  // a second tap while the first waits
    ASSERT_EQ(sdk_->CountOf("CashOut"), 1);
    // The arguments checked are the coins at 1, the days played at 2, the advert total at 3 and
    // the gear's amount at 4.
    const auto call = sdk_->CallsOf("CashOut")[0];
    EXPECT_EQ(call.args[1], "0") << "no coins in a PayPal withdrawal";
    EXPECT_EQ(call.args[2], "7");
    EXPECT_EQ(call.args[3], "20");
    EXPECT_EQ(call.args[4], "200");
    // The amount is fixed when the request is sent: 250 - 200 leaves 50, although the $500 tab is
    // selected by the time the answer arrives.
    screen->tabButtons[1]->onClick().Invoke();  // another gear chosen meanwhile changes nothing paid
    ASSERT_TRUE(sdk_->AnswerCashOut(true));
    Frames(3);
    // Delivers the answer to the same request a second time. Without a guard it would take another
    // 200 and add a second record.
    ASSERT_TRUE(sdk_->AnswerCashOutAgain(true));
    Frames(3);
    EXPECT_EQ(Player().paypal, 50.0f);
    const auto& records = DataManager::Instance().allWithdrawalRecordInfo;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 0);
    EXPECT_EQ(records[0].amount, 200);
    EXPECT_EQ(records[0].account, "");
    EXPECT_EQ(records[0].state, 0);
    // The time comes from the clock, so only its length is compared, 19 characters.
    EXPECT_EQ(records[0].time.size(), std::string("yyyy-MM-dd-HH:mm:ss").size());
    EXPECT_FALSE(Manager().GetUIActive(UIName::UIWithdarwPaypal));
    // The task panel is hidden as well as the screen, so it is not still open over the gears the
    // next time the screen is shown.
    EXPECT_FALSE(screen->GetNode().Find("goTask")->ActiveSelf());
    EXPECT_EQ(Tip(), "Request sent") << "the screen closes, and says why";
    // Pending writes have to be finished first, or the load on the next line could read the
    // storage as it was before the payout.
    FileSaver::Instance().Flush();
    EXPECT_EQ(SaveData::LoadWithdrawalRecordData(), records) << "the record survives a restart";
}

TEST_F(CashoutScreens, AnAnswerAfterTheScreenWentAwayStillPaysOnceAndARefusalChangesNothing) {
    Player().paypal = 250;
    MeetGearOne();
    CashOut(*OpenPaypal(), 1);
    ASSERT_TRUE(sdk_->AnswerCashOut(false));
    Frames(2);
    EXPECT_EQ(Player().paypal, 250.0f);
    EXPECT_TRUE(DataManager::Instance().allWithdrawalRecordInfo.empty());
    EXPECT_TRUE(Manager().GetUIActive(UIName::UIWithdarwPaypal));
    EXPECT_EQ(Tip(), "Request refused, nothing was taken");

    // A refusal has to release the block on repeated taps, otherwise this second request would not
    // be sent and there would be nothing to answer below.
    CashOut(*Manager().GetUIComponent<UIWithdarwPaypal>(UIName::UIWithdarwPaypal), 1);
    Manager().CloseUI(UIName::UIWithdarwPaypal, true);
    Frames(1);
    // The screen is gone by now, so taking the money and adding the record must not depend on it:
    // 250 - 200 = 50, with one record.
    ASSERT_TRUE(sdk_->AnswerCashOut(true));
    Frames(3);
    EXPECT_EQ(Player().paypal, 50.0f);
    EXPECT_EQ(DataManager::Instance().allWithdrawalRecordInfo.size(), 1u);
}

TEST_F(CashoutScreens, TheRecordListShowsEveryRecordAndOnReopeningTheNewOnesAtTheEnd) {
    auto* screen = OpenPaypal();
    Tap(screen->GetNode(), "BG/btnWithdrawRecord");
    // With no records the button shows a tip, and the list screen is not even made.
    EXPECT_EQ(Tip(), "No Withdrawal record");
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UIWithdrawalRecord));

    auto& records = DataManager::Instance().allWithdrawalRecordInfo;
    records.push_back({0, "2026-01-02-10:00:00", "", 200, 0});
    records.push_back({1, "2026-01-03-10:00:00", "me@example.com", 5, 1});
    Tap(screen->GetNode(), "BG/btnWithdrawRecord");
    Frames(1);
    auto* list = Manager().GetUIComponent<UIWithdrawalRecord>(UIName::UIWithdrawalRecord);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 2u);
    engine::Node& first = list->items[0]->GetNode();
    EXPECT_EQ(Text(first, "txtAmount"), "200$");
    // State 0 shows this text and state 1 shows "in review". The amount has its dollar sign at the
    // end here, unlike on the gear tabs.
    EXPECT_EQ(Text(first, "txtState"), "Apporved");
    EXPECT_EQ(Text(first, "txtPaypalAccount"), "");
    EXPECT_EQ(Text(list->items[1]->GetNode(), "txtState"), "in review");
    EXPECT_EQ(Text(list->items[1]->GetNode(), "txtPaypalAccount"), "me@example.com");

    Tap(list->GetNode(), "BG/btnClose");
    // Gives the closing time to finish; the screen is checked as inactive only after that.
    Seconds(0.5);
    EXPECT_FALSE(Manager().GetUIActive(UIName::UIWithdrawalRecord));
    records.push_back({2, "2026-01-04-10:00:00", "", 500, 0});
    Manager().OpenUI(UIName::UIWithdrawalRecord);
    Frames(1);
    // The list pointer from before the closing is still used, so the reopened screen is the same
    // one. It must keep its two items and append the new one, not build all three again and end
    // with five.
    ASSERT_EQ(list->items.size(), 3u);
    EXPECT_EQ(Text(list->items[2]->GetNode(), "txtAmount"), "500$");
}

TEST_F(CashoutScreens, ALongPaypalAccountIsShownWholeOnItsRecord) {
    const std::string account = "alexandra.montgomery-fitzgerald@example-company.com";
    DataManager::Instance().allWithdrawalRecordInfo.push_back({0, "2026-01-02-10:00:00", account, 5, 0});
    Manager().OpenUI(UIName::UIWithdrawalRecord);
    Frames(2);
    auto* list = Manager().GetUIComponent<UIWithdrawalRecord>(UIName::UIWithdrawalRecord);
    ASSERT_EQ(list->items.size(), 1u);
    auto* text = list->items[0]->GetNode().Find("txtPaypalAccount")->GetComponent<engine::Text>();
    // Lays the text out at once so that visibleChars is up to date. A count below the account's
    // length would mean that part of the address is cut off.
    text->LayoutNow();
    EXPECT_EQ(text->Layout().visibleChars, static_cast<int>(account.size()));
}

TEST_F(CashoutScreens, ATableValueThatIsNotAWholeNumberIsLoggedAndReadAsZero) {
    // The row of x stands where the column descriptions go, and the row after it is gear 1, with a
    // word in ActiveDays.
    GameConfigData::Instance().Init("", "ID\tGear\tActiveDays\tgrading\tAdViews\nx\tx\tx\tx\tx\n1\t200\tseven\t1\t1\n");
    const auto line = GameConfigData::Instance().GetWithdrawalRequirementsById("1");
    ASSERT_TRUE(line);
    EXPECT_EQ(UIWithdarwPaypal::ReadRequirement(*line).activeDays, 0);
    // Exactly one error: the other columns hold whole numbers and must not be logged.
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "\"ActiveDays\" is not a whole number"), 1);
}

// Adds the coin redemption to the PayPal fixture. An entry of the list names a country, its
// abbreviation, the amount paid and the price in coins, so the first one is $5 for 1000 coins.
class RedemptionScreen : public CashoutScreens {
protected:
    void SetUp() override {
        CashoutScreens::SetUp();
        // Countries X, Y, X: two goods of X around one of Y.
        DataManager::Instance().listCashOutData = {{"X", "US", 5, 1000, 0, 0}, {"Y", "GB", 1, 300, 0, 0},
                                                   {"X", "US", 10, 1800, 0, 0}};
    }
    // Opens the screen directly, without the PayPal screen's redeem button. If there are no goods
    // yet, opening it sends the request for the list.
    UIWithdarwCoin* OpenCoin() {
        auto* screen = Manager().GetUIComponent<UIWithdarwCoin>(UIName::UIWithdarwCoin);
        Frames(1);
        return screen;
    }
    // The number is a position among the entries on show, counted from 1, not an index into the
    // whole list: entry 1 is X's $5 good, or Y's $1 good once Y is selected.
    engine::Node* Good(UIWithdarwCoin& screen, int n) {
        return screen.GetNode().Find("BG/objGoods/Viewport/Content/Good" + std::to_string(n));
    }
    // The tests fill both fields before Redeem opens the panel, so choosing a good has to leave
    // the typed addresses alone.
    void Emails(UIWithdarwCoin& screen, const char* email, const char* confirm) {
        screen.GetNode().Find("goREDEEM/bgREDEEM/inputEmail")->GetComponent<engine::InputField>()->SetText(email);
        screen.GetNode().Find("goREDEEM/bgREDEEM/inputConfirmEmail")->GetComponent<engine::InputField>()->SetText(confirm);
    }
    void Redeem(UIWithdarwCoin& screen, int good) {
        Good(screen, good)->GetComponent<engine::Button>()->onClick().Invoke();
        Tap(screen.GetNode(), "goREDEEM/bgREDEEM/btnREDEEM");
    }
};

TEST_F(RedemptionScreen, CountriesComeInOrderOfFirstAppearanceEachListingItsOwnGoods) {
    auto* screen = OpenCoin();
    ASSERT_NE(screen, nullptr);
    // X appears twice in the list but once here, and its later good joins the earlier one under
    // the same country.
    EXPECT_EQ(screen->inside, (std::vector<std::string>{"X", "Y"}));
    auto* dropdown = screen->GetNode().Find("BG/Dropdown")->GetComponent<engine::Dropdown>();
    ASSERT_EQ(dropdown->Options().size(), 2u);
    EXPECT_NE(dropdown->Options()[0].image, nullptr) << "the flag of US";
    EXPECT_EQ(screen->selectedCountry, "X");
    ASSERT_TRUE(Good(*screen, 1)->ActiveSelf());
    ASSERT_TRUE(Good(*screen, 2)->ActiveSelf());
    EXPECT_EQ(Text(*Good(*screen, 1), "bgAmount/txtAmount"), "$5");
    EXPECT_EQ(Text(*Good(*screen, 2), "bgAmount/txtAmount"), "$10");
    EXPECT_EQ(Text(*Good(*screen, 2), "bgGold/txtGold"), "1800");

    // Changing the value is enough to switch country, with no further step. The same entry nodes
    // are filled again, so what X needed beyond Y's single good has to be hidden.
    dropdown->SetValue(1);
    EXPECT_EQ(screen->selectedCountry, "Y");
    EXPECT_TRUE(Good(*screen, 1)->ActiveSelf());
    EXPECT_EQ(Text(*Good(*screen, 1), "bgAmount/txtAmount"), "$1");
    EXPECT_FALSE(Good(*screen, 2)->ActiveSelf()) << "the second entry hidden again";
}

TEST_F(RedemptionScreen, TheChecksRunInOrderAddressThenCoinsThenOfferwall) {
    struct Case {
        const char* email;
        const char* confirm;
        float coins;
        bool offers;
        const char* tip;
    };
    // The rows show the order by failing several checks at once. The second has a malformed
    // address, too few coins and no finished offer, yet reports the address; the third has a good
    // address and reports the coins. The last has exactly 1000 coins, which is enough, so the
    // offer is what remains.
    const Case cases[] = {
        {"me@example.com", "you@example.com", 5000, true, "Email error"},
        {"me@example", "me@example", 999, false, "Email error"},
        {"me@example.com", "me@example.com", 999, false, "You need 1000 coins to cash out"},
        {"me@example.com", "me@example.com", 1000, false, "Request to cash out after finshing 1 task in offers"},
    };
    auto* screen = OpenCoin();
    // One screen serves all the cases, so a refusal must leave it ready for another try.
    for (const Case& c : cases) {
        Player().coin = c.coins;
        Player().isFinishOffers = c.offers;
        Emails(*screen, c.email, c.confirm);
        Redeem(*screen, 1);
        EXPECT_EQ(Tip(), c.tip) << c.email << " " << c.coins;
    }
    EXPECT_EQ(sdk_->CountOf("CashOut"), 0);
}

TEST_F(RedemptionScreen, TheLastChosenGoodIsRedeemedOnceForThePriceWithTheAddressOnTheRecord) {
    // The fraction follows the coins through: the request carries 1500, while the record keeps it,
    // 1500.7 - 1000 = 500.7.
    Player().coin = 1500.7f;
    Player().isFinishOffers = true;
    Player().gameDays = 3;
    Player().AdViewsCoin = 4;
    auto* screen = OpenCoin();
    Emails(*screen, "me@example.com", "me@example.com");
    Good(*screen, 2)->GetComponent<engine::Button>()->onClick().Invoke();  // good B first...
    Redeem(*screen, 1);                                                    // ...then A, redeemed
    // The panel shows the good chosen last, $5, and the request has to carry that amount, not the
    // $10 of the good tapped before it.
    EXPECT_EQ(Text(screen->GetNode(), "goREDEEM/bgREDEEM/ImgPaypal/txtREDEEMPaypal"), "$5");
    Tap(screen->GetNode(), "goREDEEM/bgREDEEM/btnREDEEM");  // again while the first waits
    ASSERT_EQ(sdk_->CountOf("CashOut"), 1);
    const auto call = sdk_->CallsOf("CashOut")[0];
    auto option = nlohmann::json::parse(call.args[0]);
    EXPECT_EQ(option.value("amount", 0.0), 5);
    EXPECT_EQ(call.args[1], "1500") << "the player's whole coins, not the price";
    EXPECT_EQ(call.args[2], "3");
    EXPECT_EQ(call.args[3], "4");
    ASSERT_TRUE(sdk_->AnswerCashOut(true));
    Frames(3);
    // A repeated answer must not take another 1000 coins, which would leave the player below zero.
    ASSERT_TRUE(sdk_->AnswerCashOutAgain(true));
    Frames(3);
    EXPECT_FLOAT_EQ(Player().coin, 500.7f);
    const auto& records = DataManager::Instance().allWithdrawalRecordInfo;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].account, "me@example.com");
    EXPECT_EQ(records[0].amount, 5);
    EXPECT_TRUE(screen->GetNode().Find("goREDEEM")->ActiveSelf()) << "the panel stays open after a success";
    EXPECT_EQ(Tip(), "Request sent") << "and says that the request went";
    FileSaver::Instance().Flush();
    EXPECT_FLOAT_EQ(SaveData::LoadPlayerData().coin, 500.7f) << "the coins paid out are saved with the record";
}

TEST_F(RedemptionScreen, TheRedeemButtonAsksForTheListFirstAndOpensOnItsAnswerOrAfterAWait) {
    // The fixture has filled the list already; it is emptied so that the button has something to
    // ask for.
    DataManager::Instance().listCashOutData.clear();
    auto* paypal = OpenPaypal();
    Tap(paypal->GetNode(), "BG/btnRedeem");
    Frames(1);
    EXPECT_EQ(sdk_->CountOf("GetGoldCashOut"), 1);
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UIWithdarwCoin));
    ASSERT_TRUE(sdk_->AnswerGoldCashOut(R"([{"country": "X", "abbr": "US", "amount": 5, "gold": 1000}])"));
    Frames(3);
    ASSERT_TRUE(Manager().GetUIActive(UIName::UIWithdarwCoin));
    EXPECT_EQ(Manager().GetUIComponent<UIWithdarwCoin>(UIName::UIWithdarwCoin)->inside.size(), 1u);

    // Made already: opened at once. Gone again, with an SDK that never answers: after the wait.
    Manager().CloseUI(UIName::UIWithdarwCoin, true);
    Frames(1);
    // Drops the first request from the count, so the total at the end covers the second tap alone.
    sdk_->ClearCalls();
    Tap(paypal->GetNode(), "BG/btnRedeem");
    Frames(1);
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UIWithdarwCoin));
    // Just past the limit, with no answer given, so it is the wait running out that opens the
    // screen.
    Seconds(UIWithdarwPaypal::ListWaitSeconds + 0.1);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UIWithdarwCoin));
    // The single call is the button's own. The goods from the first answer are still held, so the
    // screen has no reason to ask again when it opens.
    EXPECT_EQ(sdk_->CountOf("GetGoldCashOut"), 1) << "the kept list built its goods";
}

// The list answered after the wait (`answerDelaySeconds=4`) once left the screen empty for
// the whole run: it says it is loading, builds the goods on the late answer, and a screen
// still without goods asks again when it opens again.
TEST_F(RedemptionScreen, GoodsThatComeLateAreBuiltAndAnEmptyScreenAsksAgainOnOpening) {
    DataManager::Instance().listCashOutData.clear();
    auto* screen = OpenCoin();
    ASSERT_NE(screen, nullptr);
    engine::Node* loading = screen->GetNode().Find("BG/objGoods/txtLoading");
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->ActiveInHierarchy());
    EXPECT_EQ(sdk_->CountOf("GetGoldCashOut"), 1);
    EXPECT_FALSE(Good(*screen, 1)->ActiveSelf());

    // Closed without true, so the same screen comes back and the loading pointer taken above can
    // still be used at the end.
    Manager().CloseUI(UIName::UIWithdarwCoin);
    Frames(1);
    OpenCoin();
    EXPECT_EQ(sdk_->CountOf("GetGoldCashOut"), 2) << "asked again on the next opening";
    // Lets a long wait pass with the screen open and empty; the answer that follows must still
    // build the goods without another opening.
    Seconds(5);
    ASSERT_TRUE(sdk_->AnswerGoldCashOut(R"([{"country": "X", "abbr": "US", "amount": 5, "gold": 1000},
                                            {"country": "Y", "abbr": "GB", "amount": 1, "gold": 300}])"));
    Frames(2);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_EQ(screen->inside, (std::vector<std::string>{"X", "Y"}));
    ASSERT_TRUE(Good(*screen, 1)->ActiveSelf());
    EXPECT_EQ(Text(*Good(*screen, 1), "bgAmount/txtAmount"), "$5");

    Manager().CloseUI(UIName::UIWithdarwCoin);
    Frames(1);
    OpenCoin();
    EXPECT_EQ(sdk_->CountOf("GetGoldCashOut"), 2) << "goods built: nothing more to ask";
    // The loading text has to stay hidden on reopening too, now that there are goods to show.
    EXPECT_FALSE(loading->ActiveSelf());
}

}  // namespace
}  // namespace screentest
