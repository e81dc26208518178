/*
 * These tests drive the desktop SDK the way the game and the player would. Start builds a
 * DesktopSdk over the test's data folder and hands it to a GateSwap, after which the static
 * VoreloApp calls reach that object. A test makes a request, acts on the open panel by closing it,
 * buying or answering, lets time pass with Play, and then checks what the listeners recorded.
 * Answers arrive late and from a worker, so Play or Settle has to come before a check on them.
 * Calling Start again in the same test keeps the folder, which is how the next run of an install
 * is played out.
 */
#include <fstream>
#include <thread>

#include "SdkTestSupport.h"
#include "engine/Resources.h"
#include "sdk/CustomEventName.h"
#include "sdk/desktop/DesktopSdk.h"

using namespace VoreloSDK;

namespace {

// Holds the SDK under test together with the reward tallies that RewardCounter writes, so a test
// can check how often, how much and on which thread it was paid.
class DesktopSdkTest : public sdktest::SdkTest {
protected:
    // Can be called again within a test. The fixture's old reference goes first, and
    // std::optional::emplace destroys the previous GateSwap before it builds the new one, so two
    // swaps are not alive at once. Files in Folder() stay, which the tests on stored purchases and
    // identity rely on.
    void Start(DesktopSdkSettings settings = {}) {
        desktop.reset();
        desktop = std::make_shared<DesktopSdk>(std::move(settings), Folder());
        gate_.emplace(desktop);
    }
    // The gate is released before the SDK object it was given, and the base fixture is torn down
    // last.
    void TearDown() override {
        gate_.reset();
        desktop.reset();
        SdkTest::TearDown();
    }
    // Frames of 1/60 s, then every answer the worker owes is handed over and drained.
    void Play(float seconds) {
        // The time is tested before each step, so the simulated span overshoots by about a frame
        // at most. Tests therefore keep a margin around a limit, such as 5.1 s for a countdown of
        // 5 s.
        for (float t = 0; t < seconds; t += 1.0f / 60) desktop->Update(1.0f / 60);
        Settle();
    }
    // Waiting comes before draining: an answer still with the worker would miss the drain and turn
    // up in a later check. No simulated time passes here, so an answer that is due after a delay
    // stays pending.
    void Settle() {
        desktop->WaitForAnswers();
        Drain();
    }
    // The listener writes to the fixture through this, so every counter made in one test adds to
    // the same tallies. A second payment shows up as rewards == 2, whichever listener received it.
    std::shared_ptr<OnRewardListener> RewardCounter() {
        return OnRewardListener::Create([this](double revenue) {
            ++rewards;
            paid += revenue;
            answeredOn = std::this_thread::get_id();
        });
    }

    std::shared_ptr<DesktopSdk> desktop;
    std::optional<testsupport::GateSwap> gate_;
    int rewards = 0;
    double paid = 0;
    // A default-constructed id equals that of no running thread, so comparing it with the current
    // thread fails if the listener was not called.
    std::thread::id answeredOn;
};

const std::string placement = CustomEventName::ClickLevelUp;

}  // namespace

TEST_F(DesktopSdkTest, ARewardedVideoWatchedToTheEndPaysOnceOnTheMainThread) {
    Start();
    ASSERT_TRUE(VoreloApp::RewardAdIsReady(placement));
    VoreloApp::ShowRewardVideoAd(placement, RewardCounter());
    EXPECT_EQ(desktop->Panel().kind, PanelKind::RewardedVideo);
    EXPECT_EQ(desktop->Panel().placement, placement);
    // The default countdown is 5 seconds, so 5.1 takes it to its end. The panel stays open at
    // zero, and the reward waits for ClosePanel.
    Play(5.1f);
    EXPECT_EQ(desktop->Panel().secondsLeft, 0);
    EXPECT_EQ(rewards, 0) << "it pays when the player closes it";
    desktop->ClosePanel();
    Settle();
    EXPECT_EQ(rewards, 1);
    // 0.0125 is the default revenue of a single view; a double payment would give 0.025.
    EXPECT_DOUBLE_EQ(paid, 0.0125);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(desktop->Panel().kind, PanelKind::None);
}

TEST_F(DesktopSdkTest, ClosedEarlyPaysNothingAndTheNextAdvertNeedsItsFillDelay) {
    Start();
    VoreloApp::ShowRewardVideoAd(placement, RewardCounter());
    // Two of the five countdown seconds have passed, so the close that follows counts as an early
    // one.
    Play(2);
    desktop->ClosePanel();
    Settle();
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(VoreloApp::RewardAdIsReady(placement));
    VoreloApp::ShowRewardVideoAd(placement, RewardCounter());  // nothing ready: nothing shows, nothing answers
    EXPECT_EQ(desktop->Panel().kind, PanelKind::None);
    // The wait is bracketed: not ready after 2.9 s, ready after 3.1 s in total. Settle adds no
    // time, so the delay is measured from the close, and the show refused in between does not
    // start it again.
    Play(2.9f);
    EXPECT_FALSE(VoreloApp::RewardAdIsReady(placement));
    Play(0.2f);
    EXPECT_TRUE(VoreloApp::RewardAdIsReady(placement));
    // Both listeners share the tally, so this covers the advert closed early and the show that was
    // refused.
    EXPECT_EQ(rewards, 0);
}

TEST_F(DesktopSdkTest, AShowWhileAnAdvertIsShowingIsIgnored) {
    Start();
    VoreloApp::ShowRewardVideoAd(placement, RewardCounter());
    // Neither of these two calls may replace the open panel or queue behind it. Had the second
    // reward listener been kept and paid, the tally below would be 2.
    VoreloApp::ShowRewardVideoAd(CustomEventName::ClickTurntable, RewardCounter());
    VoreloApp::ShowInterstitialAd(CustomEventName::InterstitialLevelUP, OnIntersListener::Create(nullptr));
    EXPECT_EQ(desktop->Panel().placement, placement);
    EXPECT_FALSE(VoreloApp::InterstitialIsReady(CustomEventName::InterstitialLevelUP)) << "nothing over an advert";
    EXPECT_TRUE(desktop->AnswerAdvert(AdvertAnswer::Reward));
    Settle();
    EXPECT_EQ(rewards, 1);
    // The first answer closed the advert, so there is nothing left to answer and the call reports
    // false.
    EXPECT_FALSE(desktop->AnswerAdvert(AdvertAnswer::Reward));
}

TEST_F(DesktopSdkTest, ReadinessFollowsTheFillSetting) {
    DesktopSdkSettings never;
    never.adverts = AdvertFill::Never;
    Start(never);
    EXPECT_FALSE(VoreloApp::RewardAdIsReady(placement));
    EXPECT_FALSE(VoreloApp::InterstitialIsReady(placement));
    // Ten seconds is well past the default fill delay, which shows that Never is not just a longer
    // wait.
    Play(10);
    EXPECT_FALSE(VoreloApp::RewardAdIsReady(placement));

    DesktopSdkSettings sometimes;
    sometimes.adverts = AdvertFill::Sometimes;
    // Each round below plays 0.6 s, a little more than this delay, so an advert closed in one
    // round no longer holds back the next.
    sometimes.fillDelaySeconds = 0.5f;
    Start(sometimes);
    int readyFrames = 0, frames = 0;
    for (int round = 0; round < 200; ++round) {
        if (VoreloApp::RewardAdIsReady(placement)) {
            ++readyFrames;
            // A show without a listener is allowed. The advert is closed at once so that the next
            // round does not find it still open.
            VoreloApp::ShowRewardVideoAd(placement, nullptr);
            desktop->AnswerAdvert(AdvertAnswer::Close);
        }
        ++frames;
        Play(0.6f);
    }
    // The draw is random, so the bounds are wide: more than 20 of 200 rounds rules out hardly
    // ever, and fewer than all 200 rules out always.
    EXPECT_GT(readyFrames, 20);
    EXPECT_LT(readyFrames, frames);
}

TEST_F(DesktopSdkTest, InterstitialClosesOnlyOnceItsButtonHasAppeared) {
    Start();
    int closed = 0;
    ASSERT_TRUE(VoreloApp::InterstitialSafeIsReady(CustomEventName::InterstitialPauseReturn));
    VoreloApp::ShowInterstitialSafeAd(CustomEventName::InterstitialPauseReturn, OnIntersListener::Create([&] { ++closed; }));
    // This close comes before the button has appeared, so the panel must survive it. The same call
    // works after 2.1 s, and closed == 1 shows that the early try did not call the listener as
    // well.
    desktop->ClosePanel();
    Settle();
    EXPECT_EQ(desktop->Panel().kind, PanelKind::Interstitial);
    Play(2.1f);
    desktop->ClosePanel();
    Settle();
    EXPECT_EQ(closed, 1);
}

TEST_F(DesktopSdkTest, ThePurchaseDialogAnswersWithTheProductOrAnError) {
    Start();
    std::vector<std::string> answers;
    // Each Pay gets its own listener, but they all append to one list, so the final comparison
    // checks the order of the answers as well as their text.
    auto listener = [&] {
        return OnPayListener::Create([&](const std::string& r, const std::string& p) { answers.push_back("payed " + r + " " + p); },
                                     [&](int c, const std::string& m) { answers.push_back(fmt::format("error {} {}", c, m)); });
    };
    EXPECT_TRUE(VoreloApp::CanPay());
    VoreloApp::Pay(Order("com.kelvra.morvanta.noads", "638000", "", "u", ""), listener());
    EXPECT_EQ(desktop->Panel().kind, PanelKind::Purchase);
    EXPECT_EQ(desktop->Panel().productId, "com.kelvra.morvanta.noads");
    // This order is refused with -1 and leaves the open dialog alone. Its answer comes first in
    // the list because Buy is called only afterwards.
    VoreloApp::Pay(Order("other", "1", "", "u", ""), listener());  // while the dialog is open
    desktop->Buy();
    Settle();
    // An order without a price still opens the dialog, as the true result of AnswerPurchase shows.
    // Cancelling it answers -2 with the product id as the message.
    VoreloApp::Pay(Order("com.kelvra.morvanta.noads", "", "", "u", ""), listener());
    EXPECT_TRUE(desktop->AnswerPurchase(false));
    // With no product id either, the order is refused as malformed and no dialog is needed for the
    // answer.
    VoreloApp::Pay(Order("", "", "", "", ""), listener());
    Settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"error -1 the store is not available now",
                                                 "payed 638000 com.kelvra.morvanta.noads",
                                                 "error -2 com.kelvra.morvanta.noads", "error -1 malformed order"}));
}

TEST_F(DesktopSdkTest, ABoughtProductIsOnRecordAcrossRunsAndAnswersThePurchasedQuery) {
    Start();
    EXPECT_TRUE(VoreloApp::CanQueryPurchased());
    std::vector<std::string> answers;
    auto ask = [&](const std::string& product) {
        VoreloApp::GetPurchased(product, OnGetPurchasedListener::Create([&answers, product](bool owned) {
            answers.push_back(product + (owned ? " owned" : " not owned"));
        }));
        // Waiting inside the helper gets each answer in before the next step, so the list lines up
        // with the order of the questions.
        Play(0.4f);
    };
    ask("noads");
    VoreloApp::Pay(Order("noads", "1", "", "u", ""), OnPayListener::Create([](auto&, auto&) {}, [](int, auto&) {}));
    EXPECT_TRUE(desktop->AnswerPurchase(false));  // a cancelled purchase is not on record
    ask("noads");
    VoreloApp::Pay(Order("noads", "2", "", "u", ""), OnPayListener::Create([](auto&, auto&) {}, [](int, auto&) {}));
    EXPECT_TRUE(desktop->AnswerPurchase(true));
    // Purchases are kept in a file in the data folder, which this restart leaves in place. The new
    // object must therefore report noads as owned without a new purchase.
    Start();  // the next run of the install
    ask("noads");
    ask("other");
    EXPECT_EQ(answers, (std::vector<std::string>{"noads not owned", "noads not owned", "noads owned", "other not owned"}));

    // A malformed record is kept aside: no purchase on record, the next one written anew.
    std::ofstream(Folder() / DesktopSdk::PurchasesFileName) << "{\"purchased\": [1]}";
    // The stream was a temporary, so the file is flushed and closed by now. Its JSON is valid, but
    // it lists a number where product names belong, and noads, bought earlier, reads as not owned.
    Start();
    answers.clear();
    ask("noads");
    EXPECT_EQ(answers, (std::vector<std::string>{"noads not owned"}));
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LoggedPart("DesktopSdkPurchases.json\": malformed; kept as"));
}

TEST_F(DesktopSdkTest, CashOutAcceptsRefusesOrAsks) {
    std::vector<bool> answers;
    auto listener = [&] { return CashoutCallbackListener::Create([&](bool ok) { answers.push_back(ok); }); };
    const CashOutData option{"Japan", "JP", 1, 12000, 1, 5};
    for (auto decision : {CashOutDecision::Accept, CashOutDecision::Refuse}) {
        DesktopSdkSettings settings;
        settings.cashOut = decision;
        Start(settings);
        // The count is 0 in the first round and 1 in the second. Settle lets no time pass, so an
        // unchanged count shows that the answer waits for a delay, which the 0.4 s then covers.
        auto before = answers.size();
        VoreloApp::Cashout(option, 15000, 3, 4, 1, listener());
        Settle();
        EXPECT_EQ(answers.size(), before) << "the answer takes a moment";
        Play(0.4f);
    }
    DesktopSdkSettings ask;
    ask.cashOut = CashOutDecision::Ask;
    Start(ask);
    VoreloApp::Cashout(option, 15000, 3, 4, 1, listener());
    EXPECT_EQ(desktop->Panel().kind, PanelKind::CashOut);
    EXPECT_EQ(desktop->Panel().country, "Japan");
    EXPECT_EQ(desktop->Panel().gold, 12000) << "the option's price, not the 15000 coins the player holds";
    EXPECT_EQ(desktop->Panel().amount, 1);
    EXPECT_TRUE(desktop->AnswerCashOut(true));
    // The first answer closed the panel, so a second one is turned down and must not reach the
    // listener.
    EXPECT_FALSE(desktop->AnswerCashOut(true));
    Settle();
    // In order: true from Accept, false from Refuse, and true from the one answer given to the Ask
    // panel.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

TEST_F(DesktopSdkTest, TheCashOutListIsTheShippedResource) {
    Start();
    std::vector<CashOutData> list;
    VoreloApp::GetGoldCashOut(GetGoldCashOutListener::Create([&](const std::vector<CashOutData>& l) { list = l; }));
    Play(0.4f);
    // This has to be an ASSERT: with an empty list the loop below would check nothing and pass.
    ASSERT_GE(list.size(), 12u);
    std::set<std::string> countries;
    for (auto& option : list) {
        countries.insert(option.abbr);
        EXPECT_GT(option.amount, 0);
        EXPECT_GT(option.gold, 0);
        // The abbreviation doubles as the name of the flag image, so an option added to the list
        // needs a matching PNG in NationalFlag.
        EXPECT_TRUE(std::filesystem::exists(engine::Application::AssetsPath() / "Resources/Image/NationalFlag" /
                                            (option.abbr + ".png")))
            << option.abbr;
    }
    EXPECT_GE(countries.size(), 5u);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(DesktopSdkTest, ACashOutListInTheDataFolderReplacesTheResourceUnlessItIsNoList) {
    Start();
    std::vector<CashOutData> list;
    auto ask = [&] {
        // Clearing first makes a request that goes unanswered show as an empty list and not as the
        // previous result.
        list.clear();
        VoreloApp::GetGoldCashOut(GetGoldCashOutListener::Create([&](const std::vector<CashOutData>& l) { list = l; }));
        Play(0.4f);
    };
    std::filesystem::create_directories(Folder());
    // The file is written after Start and is still used, so the list is looked up when it is asked
    // for and not once at start-up.
    std::ofstream(Folder() / DesktopSdk::CashOutListFileName)
        << R"([{"country": "X", "abbr": "US", "amount": 5, "gold": 1000}, {"country": "Y", "abbr": "GB", "amount": 1, "gold": 300}])";
    ask();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].country, "Y");
    EXPECT_EQ(list[1].gold, 300);

    // Opening the stream again truncates the earlier list. The new content is valid JSON but an
    // object, which tells the check for a list apart from a plain parse error.
    std::ofstream(Folder() / DesktopSdk::CashOutListFileName) << R"({"country": "X"})";
    ask();
    EXPECT_GE(list.size(), 12u) << "the shipped list";
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LoggedPart("is not a JSON list of cash-out options; the built-in cash-out list is answered"));
}

TEST_F(DesktopSdkTest, CompletedOffersAreCreditedOnceByGetOfferwall) {
    Start();
    std::vector<int> credited;
    int closed = 0;
    VoreloApp::ShowOfferwall(OfferWallType::Tapjoy, OnOfferwallListener::Create([&] { ++closed; }));
    ASSERT_EQ(desktop->Panel().kind, PanelKind::Offerwall);
    ASSERT_EQ(desktop->Panel().offers.size(), 3u);
    desktop->CompleteOffer(0);
    // Completing the same offer a second time must not add its coins again.
    desktop->CompleteOffer(0);
    desktop->CompleteOffer(2);
    desktop->ClosePanel();
    Settle();
    EXPECT_EQ(closed, 1);
    auto credits = [&] { return OnGetOfferwallListener::Create([&](int c) { credited.push_back(c); }); };
    // Credits are kept per offerwall type, so asking for another type gives 0 and leaves the
    // Tapjoy coins untouched.
    VoreloApp::GetOfferwall(OfferWallType::Ironsource, credits());
    VoreloApp::GetOfferwall(OfferWallType::Tapjoy, credits());
    VoreloApp::GetOfferwall(OfferWallType::Tapjoy, credits());
    Play(0.4f);
    // 190 is the sum of offers 0 and 2, with offer 0 counted once. Fetching the credits also uses
    // them up, which is why the second Tapjoy query gives 0.
    EXPECT_EQ(credited, (std::vector<int>{0, 190, 0}));
}

TEST_F(DesktopSdkTest, StartUpAnswersLaterWithAStableAdvertisingId) {
    DesktopSdkSettings settings;
    settings.organic = false;
    settings.network = "Tapjoy_int";
    settings.adgroup = "g";
    Start(settings);
    std::string adid;
    VoreloApp::GetInitState(SDKCallbackListener::Create([&](const std::string& id, bool, const std::string&, const std::string&) { adid = id; }));
    // The start-up answer is bracketed: nothing after 0.5 s, and there by 1.1 s in total.
    Play(0.5f);
    EXPECT_TRUE(adid.empty()) << "answered only after the start-up delay";
    Play(0.6f);
    // 36 characters is the text form of a UUID: 32 hex digits and 4 hyphens.
    EXPECT_EQ(adid.size(), 36u);
    EXPECT_TRUE(VorSDKInfo::Instance().isJFC);
    EXPECT_FALSE(VorSDKInfo::Instance().isZrl);
    auto adjust = VoreloApp::GetAdjustIdFromLocal();
    EXPECT_FALSE(adjust.empty());

    Start(settings);  // the next run of the same install
    // The id is available straight after Start, without the start-up delay, because it is read
    // back from the data folder.
    EXPECT_EQ(desktop->AdvertisingId(), adid);
    EXPECT_EQ(VoreloApp::GetAdjustIdFromLocal(), adjust);
    std::string google;
    VoreloApp::GetGoogleAdid(GetStringListener::Create([&](const std::string& id) { google = id; }));
    Play(0.4f);
    EXPECT_EQ(google, adid);
}

TEST_F(DesktopSdkTest, EveryEventIsOneJsonLineInTheAnalyticsFile) {
    Start();
    // A fixed clock makes the time field predictable, so whole lines can be compared.
    engine::Clock::Set(*engine::Clock::Parse("2026-05-04-10:11:12"));
    VoreloApp::LevelEnter("7", true);
    VoreloApp::CustomEvent("Feedback", "a \"quoted\"\ntext");
    // Work that is still owed has to be finished before the file is opened for reading.
    Settle();
    std::ifstream file(Folder() / "analytics.jsonl");
    std::string first, second, third;
    std::getline(file, first);
    std::getline(file, second);
    // A failed third read proves that there are exactly two lines. The line break inside the
    // Feedback text must be written as the two characters \n, or it would split that event in two.
    EXPECT_FALSE(std::getline(file, third));
    EXPECT_EQ(first, R"({"time":"2026-05-04-10:11:12","kind":"LEVEL","name":"7|0|1","value":"ENTER"})");
    EXPECT_EQ(second, R"({"time":"2026-05-04-10:11:12","kind":"CUSTOM","name":"Feedback","value":"a \"quoted\"\ntext"})");
}

TEST_F(DesktopSdkTest, BannerVibrationRatingAndLoginReachTheOverlay) {
    Start();
    HeadlessOverlay overlay;
    // The SDK keeps a plain pointer to this local object. It has to be taken back at the end of
    // the test, since the SDK lives on until TearDown; an ASSERT that returned early would skip
    // that step, and so the checks here are EXPECTs.
    desktop->SetOverlay(&overlay);
    VoreloApp::CreateBanner(320, 50, false, 10, 0);
    EXPECT_TRUE(overlay.banner.visible);
    EXPECT_EQ(overlay.banner.width, 320);
    VoreloApp::ClearBanner();
    EXPECT_FALSE(overlay.banner.visible);
    VoreloApp::Vibrator({100, 20});
    EXPECT_EQ(overlay.shakes, 1);
    // The pattern is in milliseconds and its parts are added up: 100 + 20 = 120 ms, which is 0.12
    // s in a single shake.
    EXPECT_FLOAT_EQ(overlay.lastShakeSeconds, 0.12f);
    VoreloApp::AppReview();
    EXPECT_EQ(overlay.panel.kind, PanelKind::Rating);
    desktop->Rate(5);
    EXPECT_EQ(overlay.panel.kind, PanelKind::None);
    EXPECT_FALSE(VoreloApp::CheckLogin());
    int code = 0;
    VoreloApp::GuestLogin(OnLoginListener::Create([&](int c, const std::string&) { code = c; }, nullptr));
    // The guest login is answered after a short delay, like the SDK's other answers, and
    // CheckLogin turns true with it.
    Play(0.4f);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(VoreloApp::CheckLogin());
    VoreloApp::Logout();
    EXPECT_FALSE(VoreloApp::CheckLogin());
    desktop->SetOverlay(nullptr);
}

TEST_F(DesktopSdkTest, SettingsComeFromTheDataFolderThenTheOptions) {
    WriteDataFile("DesktopSdk.json", R"({"adverts": "sometimes", "countdownSeconds": 2, "organic": "no",
                                         "offers": [{"title": "One", "coins": 5}]})");
    // Options are applied after the file, so countdownSeconds ends at 3 and not at the file's 2. A
    // refused option leaves what was there before: adverts=rarely keeps the file's "sometimes",
    // not the built-in default.
    auto settings = DesktopSdkSettings::Load(Folder(), {"countdownSeconds=3", "network=Tapjoy_int", "cashOut=ask",
                                                        "bogus=1", "adverts=rarely"});
    EXPECT_EQ(settings.adverts, AdvertFill::Sometimes);
    EXPECT_FLOAT_EQ(settings.countdownSeconds, 3);
    EXPECT_TRUE(settings.organic) << "a wrong value keeps the default";
    EXPECT_EQ(settings.network, "Tapjoy_int");
    EXPECT_EQ(settings.cashOut, CashOutDecision::Ask);
    ASSERT_EQ(settings.offers.size(), 1u);
    EXPECT_EQ(settings.offers[0].coins, 5);
    EXPECT_EQ(ErrorCount(), 3);  // organic, bogus, rarely
    // The error lines say what would have been taken.
    EXPECT_TRUE(LoggedPart("\"bogus=1\": unknown key; the keys are adverts (always, never, sometimes), fillChance (0 to 1)"));
    EXPECT_TRUE(LoggedPart("cashOut (accept, refuse, ask), canPay (true, false), offers (a JSON list)"));
    EXPECT_TRUE(LoggedPart("field adverts has a wrong value (it takes always, never, sometimes); keeping \"sometimes\""));

    WriteDataFile("DesktopSdk.json", "{ nope");
    // A file that does not parse is dropped as a whole. The error count runs on from before: 3 + 1
    // = 4.
    auto defaults = DesktopSdkSettings::Load(Folder());
    EXPECT_EQ(defaults.adverts, AdvertFill::Always);
    EXPECT_EQ(ErrorCount(), 4);
}

TEST_F(DesktopSdkTest, AnUnreadableSettingsFileIsLoggedAndTheDefaultsApply) {
    std::filesystem::create_directories(Folder() / "DesktopSdk.json");  // there, but not a file
    // Options still apply when the file cannot be read: they are laid over the defaults.
    auto settings = DesktopSdkSettings::Load(Folder(), {"countdownSeconds=3"});
    EXPECT_EQ(settings.adverts, AdvertFill::Always);
    EXPECT_FLOAT_EQ(settings.countdownSeconds, 3);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LoggedPart("DesktopSdk.json\": a folder, not a file; using the defaults"));
}

TEST_F(DesktopSdkTest, AListenerThatThrowsOnTheSdkThreadIsLoggedAndTheSdkGoesOn) {
    Start();
    // It implements the gate's interface itself and goes straight to the SDK object, so the
    // exception is thrown in the SDK's own call and not inside a VoreloApp listener.
    struct Throwing : VoreloGate::OnGetStringListener {
        void onResult(const std::string&) override { throw std::runtime_error("bad answer"); }
    };
    desktop->GetGoogleAdid(std::make_shared<Throwing>());
    Play(0.4f);
    EXPECT_TRUE(LoggedPart("bad answer"));
    // An exception that leaves a std::thread's function ends the process, so it has to be caught
    // around the call. A normal answer to this second request shows that the worker is still
    // serving.
    std::string adid;
    VoreloApp::GetGoogleAdid(GetStringListener::Create([&](const std::string& id) { adid = id; }));
    Play(0.4f);
    EXPECT_FALSE(adid.empty());
}

TEST_F(DesktopSdkTest, UnknownKeysAndNonsenseValuesInTheFileAreRefusedOneLineEach) {
    WriteDataFile("DesktopSdk.json", R"({"countdownSeconds": -5, "fillChance": 7, "revenue": -3,
                                         "countdwnSeconds": 2, "adverts": "never", "interstitialSeconds": 0})");
    // fillChance passes three steps: 7 from the file is refused and 0.5 stays, 1.5 is refused as
    // well, and 0.25 fits and is taken.
    auto settings = DesktopSdkSettings::Load(Folder(), {"fillChance=1.5", "fillChance=0.25"});
    EXPECT_FLOAT_EQ(settings.countdownSeconds, 5);
    EXPECT_DOUBLE_EQ(settings.revenue, 0.0125);
    EXPECT_FLOAT_EQ(settings.fillChance, 0.25f) << "a later option that fits applies";
    EXPECT_EQ(settings.adverts, AdvertFill::Never);
    // Zero is the lower end of the range and is accepted, so it must not add an error line.
    EXPECT_FLOAT_EQ(settings.interstitialSeconds, 0);
    EXPECT_TRUE(LoggedPart("DesktopSdk.json\": field countdownSeconds = -5 is outside 0 to 600; keeping 5.0"));
    EXPECT_TRUE(LoggedPart("field fillChance = 7 is outside 0 to 1; keeping 0.5"));
    EXPECT_TRUE(LoggedPart("field revenue = -3 is outside 0 to 1000; keeping 0.0125"));
    EXPECT_TRUE(LoggedPart("unknown field \"countdwnSeconds\" (did you mean \"countdownSeconds\"?)"));
    EXPECT_TRUE(LoggedPart("--sdk fillChance=1.5\": field fillChance = 1.5 is outside 0 to 1"));
    // One line each for countdownSeconds, fillChance and revenue in the file, the misspelt key,
    // and the option fillChance=1.5.
    EXPECT_EQ(ErrorCount(), 5);
}

TEST_F(DesktopSdkTest, AMalformedIdentityIsKeptAsideAndTheChangeOfIdIsLogged) {
    // The name of the file kept aside carries the clock's time, so the clock is fixed before
    // Start. 12:30:45 appears as 123045, without the colons.
    engine::Clock::Set(*engine::Clock::Parse("2026-12-29-12:30:45"));
    const std::string malformed = R"({"adid": "not-an-id", "adjustId": "0123"})";
    WriteDataFile(DesktopSdk::IdentityFileName, malformed);
    Start();
    const std::string adid = desktop->AdvertisingId();
    EXPECT_EQ(adid.size(), 36u);
    std::ifstream aside(Folder() / "DesktopSdkIdentity.json.corrupt-2026-12-29-123045", std::ios::binary);
    // The bad content is kept byte for byte, which is why the stream is opened in binary mode.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), malformed);
    EXPECT_TRUE(LoggedPart("kept as \"DesktopSdkIdentity.json.corrupt-2026-12-29-123045\"; the advertising id changed"));

    Start();  // the new identity was stored
    // The same id after a restart shows that the replacement was written in a form the SDK
    // accepts, and is not made anew on each run.
    EXPECT_EQ(desktop->AdvertisingId(), adid);
}
