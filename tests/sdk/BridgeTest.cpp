/*
 * Drives the static VoreloApp calls against a scripted SDK and checks what crosses in each
 * direction. Outgoing calls are recorded with their arguments as texts, in order, while answers
 * wait in a queue until the test drains it, so results may be read only after Drain. Stored state,
 * log lines and the settable clock are checked beside the calls. The pure helpers for network
 * names, event names and the locale are tested directly, without the fixture.
 */
#include <regex>
#include <thread>

#include "SdkTestSupport.h"
#include "data/NoteData.h"
#include "sdk/CustomEventName.h"

using namespace VoreloSDK;
using sdktest::SdkTest;
using Texts = std::vector<std::string>;

// Names are put in lower case, lose their spaces and every "_int", and a few are then renamed.
// "Sponsor Pay_int" becomes "sponsorpay" and ends as "fyber". The offerwall check compares the
// whole normalised name, which is why "xtapjoyy" and "tapjoytapjoy" are refused.
TEST(Network, NormalisedNamesAndTheOfferwallNetworks) {
    struct Row {
        const char* reported;
        const char* normalised;
        bool jfc;
    };
    for (auto row : {Row{"Tapjoy_int", "tapjoy", true}, Row{"TAPJOY_INT", "tapjoy", true},
                     Row{"Skyflag_Int", "skyfall", true}, Row{"Smaad_int", "gmo", true},
                     Row{"Sponsor Pay_int", "fyber", true}, Row{"skyflag_skyfall", "skyflag_skyfall", true},
                     Row{"Organic", "organic", false}, Row{"Google Ads ACI", "googleadsaci", false},
                     Row{"tapjoy_int tapjoy_int", "tapjoytapjoy", false}, Row{"", "", false},
                     Row{"xtapjoy_inty", "xtapjoyy", false}}) {
        EXPECT_EQ(VoreloApp::NormaliseNetwork(row.reported), row.normalised) << row.reported;
        EXPECT_EQ(VoreloApp::IsOfferwallNetwork(VoreloApp::NormaliseNetwork(row.reported)), row.jfc) << row.reported;
    }
}

// The answer is processed only by Drain: the network is normalised and stored, and the caller
// receives the normalised name too, not the reported one.
TEST_F(SdkTest, InitStateIsStoredNormalisedThenHandedToTheCaller) {
    std::vector<std::string> answers;
    std::thread::id thread;
    VoreloApp::GetInitState(SDKCallbackListener::Create(
        [&](const std::string& adid, bool organic, const std::string& network, const std::string& adgroup) {
            // Noted to prove that the callback runs on the thread that drains, so callers need no
            // locking of their own for this answer.
            thread = std::this_thread::get_id();
            answers.push_back(fmt::format("{} {} {} {}", adid, organic, network, adgroup));
        }));
    EXPECT_TRUE(Logged("VoreloApp_GetInitState "));
    ASSERT_TRUE(sdk->AnswerInitState("ad-1", false, "Tapjoy_int", "group 7"));
    EXPECT_EQ(VorSDKInfo::Instance().network, "organic") << "nothing is stored before the drain";
    Drain();
    EXPECT_EQ(VorSDKInfo::Instance().adid, "ad-1");
    EXPECT_EQ(VorSDKInfo::Instance().network, "tapjoy");
    EXPECT_FALSE(VorSDKInfo::Instance().isZrl);
    EXPECT_EQ(VorSDKInfo::Instance().adgroup, "group 7");
    // This flag follows from the network name, while isZrl follows from the organic argument; the
    // second answer below turns both round.
    EXPECT_TRUE(VorSDKInfo::Instance().isJFC);
    EXPECT_FALSE(VorSDKInfo::Instance().isInited);
    EXPECT_EQ(answers, Texts{"ad-1 false tapjoy group 7"});
    EXPECT_EQ(thread, std::this_thread::get_id());

    // An organic answer clears the flag again; a missing caller is fine.
    VoreloApp::GetInitState(nullptr);
    sdk->AnswerInitState("ad-1", true, "Organic", "");
    Drain();
    EXPECT_EQ(VorSDKInfo::Instance().network, "organic");
    EXPECT_FALSE(VorSDKInfo::Instance().isJFC);
    EXPECT_TRUE(VorSDKInfo::Instance().isZrl);
}

TEST_F(SdkTest, OrderNumbersAreLocalTicksFollowedByASuffixBelow9999) {
    engine::Clock::Set(*engine::Clock::Parse("2026-03-01-12:00:00"));
    // 2026-03-01 12:00:00 local, in 100 ns ticks since 0001-01-01.
    const std::string ticks = "639079632000000000";
    // Noon that day, read as if it were UTC, is 1772366400 seconds after 1970. Times ten million,
    // plus the 621355968000000000 ticks before 1970, that gives this value.
    EXPECT_EQ(std::to_string(VoreloApp::LocalTicks()), ticks);
    std::set<std::string> suffixes;
    for (int i = 0; i < 200; ++i) {
        auto number = VoreloApp::GenerateOrderNo();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        ASSERT_EQ(number.rfind(ticks, 0), 0u) << number;
        auto suffix = number.substr(ticks.size());
        // The suffix is not padded, so order numbers differ in length. The pattern would still let
        // 9999 through, which the next check rules out.
        ASSERT_TRUE(std::regex_match(suffix, std::regex("0|[1-9][0-9]{0,3}"))) << number;
        EXPECT_LT(std::stoi(suffix), 9999);
        suffixes.insert(suffix);
    }
    // The ticks are the same for all 200 orders, so only the suffix can tell them apart. Among
    // 9999 values about two repeats are to be expected; 100 leaves ample room.
    EXPECT_GT(suffixes.size(), 100u) << "each order draws from a newly seeded generator";
    // The two parts are simply written one after the other.
    EXPECT_EQ(VoreloApp::OrderNumber(5, 0), "50");
}

TEST_F(SdkTest, CurrentTimeIsUnixSecondsOfTheSettableClock) {
    engine::Clock::Set(*engine::Clock::Parse("2026-03-01-12:00:00"));
    auto first = VoreloApp::GetCurTime();
    engine::Clock::Advance(std::chrono::seconds(90));
    // The exact check is this difference; the comparison with the system clock below allows two
    // hours either way.
    EXPECT_EQ(VoreloApp::GetCurTime() - first, 90);
    engine::Clock::FollowSystem();
    auto unix = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    EXPECT_NEAR(static_cast<double>(VoreloApp::GetCurTime()), static_cast<double>(unix.count()), 3600 * 2);
}

// An event has three texts: its kind, then for levels the name joined to its numbers by "|", then
// the action. LevelEnter("7", true) gives "7|0|1", where the last number is the flag.
TEST_F(SdkTest, AnalyticsSendKindNameAndValue) {
    VoreloApp::LevelEnter("7", true);
    VoreloApp::LevelEnter("L12", false);
    VoreloApp::LevelPass("L12");
    VoreloApp::LevelPass("3", 5);
    VoreloApp::CustomEvent(CustomEventName::Format(CustomEventName::LevelFail, 8, 31), "1");
    VoreloApp::CustomEvent("NoteData", NoteData{}.ToString());
    EXPECT_EQ(sdk->Events(), (std::vector<Texts>{
                                 {"LEVEL", "7|0|1", "ENTER"},
                                 {"LEVEL", "L12|0|0", "ENTER"},
                                 {"LEVEL", "L12", "PASS"},
                                 {"LEVEL", "3|5", "PASS"},
                                 {"CUSTOM", "LevelFail_8_L31", "1"},
                                 {"CUSTOM", "NoteData", "lv=0&cad=0&pad=0&scad=0&spad=0&tad=0&wad=0&fad=0&pcdAd=0"},
                             }));
    // Extra numbers are appended in order, as many as are given.
    EXPECT_EQ(VoreloApp::ComposeLevelEvent("9", EventValue::FAIL, {1, 2}),
              (VoreloApp::EventTexts{"LEVEL", "9|1|2", "FAIL"}));
}

TEST(CustomEventNameTable, NamesAreTheirOwnValuesExceptTheLevelFormats) {
    const auto& all = CustomEventName::All();
    EXPECT_EQ(all.front(), "StartLoading");
    EXPECT_EQ(all.back(), "AdViewsOnlineCoin");
    std::set<std::string_view> distinct(all.begin(), all.end());
    // A set drops duplicates, so two entries sharing one name would bring the count below 54.
    // Adding an event means raising this number.
    EXPECT_EQ(distinct.size(), 54u);
    EXPECT_EQ(std::string_view(CustomEventName::LevelPass), "LevelPass_%a_L%b");
    // %a takes the first number and %b the second. A percent sign that belongs to neither stays as
    // it is, as the next line shows.
    EXPECT_EQ(CustomEventName::Format(CustomEventName::LevelEnter, 12, 340), "LevelEnter_12_L340");
    EXPECT_EQ(CustomEventName::Format("100%", 1, 2), "100%");
}

// Arguments are compared as the SDK receives them: booleans as words, enums as their numbers, and
// records as compact JSON with a fixed field order. The listeners may be empty because nothing
// answers in this test.
TEST_F(SdkTest, CallsCrossWithTheirArgumentsInOrder) {
    VoreloApp::CreateBanner(320, 50, false, 10, 0);
    VoreloApp::Vibrator({100, 20});
    VoreloApp::InterstitialSafeIsReady(CustomEventName::InterstitialLevelUP);
    VoreloApp::ShowInterstitialSafeAd(CustomEventName::InterstitialLevelUP, OnIntersListener::Create(nullptr));
    VoreloApp::PostCashOut("a", "b", "c", CashoutType::Amazon, 2.5);
    VoreloApp::ShowOfferwall(OfferWallType::Tapjoy, OnOfferwallListener::Create(nullptr));
    VoreloApp::AppReview();
    VoreloApp::Cashout(CashOutData{"Japan", "JP", 1.5, 9000, 0, 0}, 12000, 4, 6, 1.5, CashoutCallbackListener::Create(nullptr));
    VoreloApp::Pay(Order("noads", "6390", "", "u1", "p"), OnPayListener::Create(nullptr, nullptr));
    auto calls = sdk->Calls();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].args, (Texts{"320", "50", "false", "10", "0"}));
    EXPECT_EQ(calls[1].args, (Texts{"100", "20"}));
    // The second argument is not in the caller's list: the safe variants add it themselves, both
    // when asking for readiness and when showing.
    EXPECT_EQ(calls[2].args, (Texts{"InterstitialLevelUP", "true"}));
    EXPECT_EQ(calls[3].args, (Texts{"InterstitialLevelUP", "true"}));
    EXPECT_EQ(calls[4].args, (Texts{"a", "b", "c", "2", "2.5"}));
    EXPECT_EQ(calls[5].args, (Texts{"1"}));
    EXPECT_EQ(calls[6].method, "GGAppReview");
    EXPECT_EQ(calls[7].args, (Texts{R"({"country":"Japan","abbr":"JP","amount":1.5,"gold":9000,"days":0,"watch":0})",
                                    "12000", "4", "6", "1.5"}));
    EXPECT_EQ(calls[8].args,
              (Texts{R"({"productId":"noads","devOrderCode":"6390","serverName":"","user":"u1","devParams":"p"})"}));
}

// This call neither reaches the SDK nor runs its callback, so no caller may wait for its answer.
TEST_F(SdkTest, GetPurchasedNeverAsksTheSdkNorAnswers) {
    bool answered = false;
    VoreloApp::GetPurchased("noads", OnGetPurchasedListener::Create([&](bool) { answered = true; }));
    Drain();
    EXPECT_TRUE(sdk->Calls().empty());
    EXPECT_FALSE(answered);
}

// With no SDK behind the bridge, questions are answered with false and listeners are simply never
// called. A caller has to check readiness first instead of counting on a callback.
TEST_F(SdkTest, WithoutAnSdkReadinessIsFalseAndNothingAnswers) {
    testsupport::GateSwap absent(nullptr);
    bool answered = false;
    EXPECT_FALSE(VoreloApp::RewardAdIsReady(CustomEventName::ClickLevelUp));
    VoreloApp::ShowRewardVideoAd(CustomEventName::ClickLevelUp, OnRewardListener::Create([&](double) { answered = true; }));
    EXPECT_FALSE(VoreloApp::CanPay());
    Drain();
    EXPECT_FALSE(answered);
}

TEST_F(SdkTest, ManualInitialisationHandsTheKeyToTheSdkButNeverToTheLog) {
    // Has to come before the config is built, since the config takes the token from the settings
    // when it is constructed.
    VoreloSettings::SetAndAdjustToken("s3cr3t-signing-key");
    VoreloConfigIS config;
    EXPECT_TRUE(LoggedPart("注意:新版本已在APP启动时自动初始化"));
    EXPECT_EQ(config.adjust_token, "s3cr3t-signing-key");
    VoreloApp::InitByIS(config, SDKCallbackListener::Create(nullptr));
    ASSERT_EQ(sdk->CountOf("init"), 1);
    EXPECT_NE(sdk->CallsOf("init")[0].args[0].find("\"adjust_token\":\"s3cr3t-signing-key\""), std::string::npos);
    EXPECT_TRUE(LoggedPart("VoreloApp_Init: {\"adjust_token\":\"***\",\"event_adv_token\":\"\""));
    // Every log line is searched, not just the one about initialising, so a new log statement that
    // prints the token fails here as well.
    for (auto& line : Lines()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    // Fields without a value are still written, as empty texts.
    EXPECT_NE(config.Json().find("\"tapjoy_offerwall\":\"\""), std::string::npos);
}

// These variables belong to the whole process, so they are saved first and put back at the end for
// the tests that follow.
TEST(Locale, TheCountryOfTheFirstLocaleVariableSet) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The value is copied because the pointer from getenv need not stay valid once the
        // environment is changed.
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        unsetenv(name);
    }
    struct Row {
        const char* all;
        const char* lang;
        const char* country;
    };
    // LC_ALL wins over LANG, so "de_AT@euro" beside "en_US.UTF-8" gives AT. The country is the
    // part after the underscore, up to a "." or "@"; "C" has none and gives an empty text.
    for (auto row : {Row{nullptr, "en_US.UTF-8", "US"}, Row{"de_AT@euro", "en_US.UTF-8", "AT"}, Row{nullptr, "C", ""},
                     Row{nullptr, "pt_BR", "BR"}, Row{nullptr, nullptr, ""}}) {
        row.all ? setenv("LC_ALL", row.all, 1) : unsetenv("LC_ALL");
        row.lang ? setenv("LANG", row.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(VoreloApp::GetLocale(), row.country) << (row.lang ? row.lang : "(none)");
    }
    // A variable that was not set before is removed again rather than left behind as an empty
    // text.
    for (auto& s : saved) s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
}
