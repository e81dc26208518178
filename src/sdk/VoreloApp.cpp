/*
 * Forwards the game's SDK calls to the gate installed in the current SdkState, handing listeners
 * over and turning enums, orders and cash-out options into the integers and JSON the gate takes.
 * It holds no data of its own: the state accessors return references into SdkState, so a kept
 * reference belongs to the state it came from. Some calls do more than forward: GetInitState
 * stores the answer before passing it on, level events are composed into three texts, and the
 * locale, device id and clock values are worked out without the gate.
 */
#include "sdk/VoreloApp.h"

#include "sdk/PurchasedQuery.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "sdk/NullGate.h"
#include "sdk/SdkState.h"
#include "sdk/VorSDKInfo.h"

namespace VoreloSDK {
namespace {

std::shared_ptr<VoreloGate>& Installed() { return SdkState::Current().gate; }

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: it would match at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Unix seconds from 1970-01-01 00:00 read as local time, as the device's offset then.
std::int64_t LocalEpochOffsetSeconds() {
    std::time_t zero = 0;
    std::tm local{};
    localtime_r(&zero, &local);
    // Seconds east of UTC: a zone at UTC+8 in 1970 gives 28800, one at UTC-5 gives -18000.
    return local.tm_gmtoff;
}

}  // namespace

UserData& VoreloApp::userdata() { return SdkState::Current().userdata; }
std::int64_t& VoreloApp::cursertime() { return SdkState::Current().cursertime; }
std::int64_t& VoreloApp::day_end() { return SdkState::Current().day_end; }
std::int64_t& VoreloApp::day_end_last() { return SdkState::Current().day_end_last; }
std::int64_t& VoreloApp::week_end() { return SdkState::Current().week_end; }
std::int64_t& VoreloApp::week_end_last() { return SdkState::Current().week_end_last; }
std::int64_t& VoreloApp::month_end() { return SdkState::Current().month_end; }
VorSDKInfo& VorSDKInfo::Instance() { return SdkState::Current().info; }

// The old gate is moved out and returned, so the caller can put it back with a second call. The
// slot is not left null, which Gate() relies on.
std::shared_ptr<VoreloGate> VoreloApp::UseGate(std::shared_ptr<VoreloGate> gate) {
    auto previous = std::move(Installed());
    Installed() = gate ? std::move(gate) : std::make_shared<NullGate>();
    return previous;
}

// No null check is needed, because SdkState starts with a NullGate and UseGate replaces null with
// one. Do not keep the reference past a UseGate call, which may let the gate be destroyed.
VoreloGate& VoreloApp::Gate() { return *Installed(); }

std::string VoreloApp::CashOutJson(const CashOutData& data) {
    // ordered_json writes keys in the order they are added; plain nlohmann::json would sort them
    // and put abbr before country.
    nlohmann::ordered_json json;
    json["country"] = data.country;
    json["abbr"] = data.abbr;
    json["amount"] = data.amount;
    json["gold"] = data.gold;
    json["days"] = data.days;
    json["watch"] = data.watch;
    return json.dump();
}

// --- adverts

bool VoreloApp::RewardAdIsReady(const std::string& placement) { return Gate().RewardAdIsReady(placement); }

void VoreloApp::ShowRewardVideoAd(const std::string& placement, std::shared_ptr<OnRewardListener> listener) {
    Gate().ShowRewardVideoAd(placement, std::move(listener));
}

bool VoreloApp::InterstitialIsReady(const std::string& placement) { return Gate().InterstitialIsReady(placement); }

void VoreloApp::ShowInterstitialAd(const std::string& placement, std::shared_ptr<OnIntersListener> listener) {
    Gate().ShowInterstitialAd(placement, std::move(listener));
}

bool VoreloApp::InterstitialSafeIsReady(const std::string& placement) {
    // The same gate query as InterstitialIsReady with the extra flag set; ShowInterstitialSafeAd
    // sets it too, so the check and the show match.
    return Gate().InterstitialIsReady(placement, true);
}

void VoreloApp::ShowInterstitialSafeAd(const std::string& placement, std::shared_ptr<OnIntersListener> listener) {
    Gate().ShowInterstitialAd(placement, true, std::move(listener));
}

void VoreloApp::LoadOpenAd() { Gate().LoadOpenAd(); }
void VoreloApp::ShowOpenAd() { Gate().ShowOpenAd(); }
void VoreloApp::CreateBanner(int width, int height, bool flag, int x, int y) {
    Gate().CreateBanner(width, height, flag, x, y);
}
void VoreloApp::ClearBanner() { Gate().ClearBanner(); }
void VoreloApp::showMediationDebugger() { Gate().showMediationDebugger(); }

// --- cash-out and purchase

void VoreloApp::Cashout(const CashOutData& data, int gold, int days, int watch, double amount,
                        std::shared_ptr<CashoutCallbackListener> listener) {
    // The separate numbers are not compared with those in `data`, so the caller has to keep the
    // two in step.
    Gate().CashOut(CashOutJson(data), gold, days, watch, amount, std::move(listener));
}

void VoreloApp::GetGoldCashOut(std::shared_ptr<GetGoldCashOutListener> listener) {
    Gate().GetGoldCashOut(std::move(listener));
}

void VoreloApp::PostCashOut(const std::string& text1, const std::string& text2, const std::string& text3,
                            CashoutType type, double amount) {
    Gate().PostCashOut(text1, text2, text3, static_cast<int>(type), amount);
}

void VoreloApp::Pay(const Order& order, std::shared_ptr<OnPayListener> listener) {
    Gate().Pay(order.ToJson(), std::move(listener));
}

void VoreloApp::GetPurchased(const std::string& productId, std::shared_ptr<OnGetPurchasedListener> listener) {
    // The purchase record is a separate interface that a gate may implement. Without it the
    // listener is dropped unanswered, so a caller that waits for a reply should ask
    // CanQueryPurchased first.
    if (auto* query = dynamic_cast<PurchasedQuery*>(&Gate())) query->QueryPurchased(productId, std::move(listener));
}

bool VoreloApp::CanQueryPurchased() { return dynamic_cast<PurchasedQuery*>(&Gate()) != nullptr; }

bool VoreloApp::CanPay() { return Gate().CanPay(); }

// The suffix is not padded, so the length varies: 7 adds one digit to the ticks, 1234 adds four.
std::string VoreloApp::GenerateOrderNo() { return OrderNumber(LocalTicks(), engine::Random::Fresh().Range(0, 9999)); }

std::int64_t VoreloApp::LocalTicks() {
    using namespace std::chrono;
    // 719162 days of 86400 seconds.
    constexpr std::int64_t secondsFromYear1To1970 = 62135596800;
    std::int64_t seconds = engine::Clock::Now().time_since_epoch().count() + secondsFromYear1To1970;
    std::int64_t subSecond = 0;
    // The engine clock is read in whole seconds, so the system clock supplies the fraction: 0.25 s
    // is 250000000 ns, or 2500000 ticks. With a set clock the fraction stays 0 and the result ends
    // in seven zeros.
    if (!engine::Clock::IsSet())
        subSecond = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() % 1'000'000'000 / 100;
    return seconds * 10'000'000 + subSecond;
}

// --- offerwalls

void VoreloApp::ShowOfferwall(OfferWallType type, std::shared_ptr<OnOfferwallListener> listener) {
    Gate().ShowOfferwall(static_cast<int>(type), std::move(listener));
}

void VoreloApp::GetOfferwall(OfferWallType type, std::shared_ptr<OnGetOfferwallListener> listener) {
    Gate().GetOfferwall(static_cast<int>(type), std::move(listener));
}

// --- login

void VoreloApp::Login(bool flag, std::shared_ptr<OnLoginListener> listener) { Gate().Login(flag, std::move(listener)); }
void VoreloApp::GuestLogin(std::shared_ptr<OnLoginListener> listener) { Gate().GuestLogin(std::move(listener)); }
bool VoreloApp::CheckLogin() { return Gate().CheckLogin(); }
void VoreloApp::Logout() { Gate().Logout(); }

// --- start-up and identity

void VoreloApp::GetInitState(std::shared_ptr<SDKCallbackListener> listener) {
    // The wrapper captures its own shared_ptr to `listener`, which stays alive as long as the
    // wrapper does.
    auto internal = SDKCallbackListener::Create(
        [listener](const std::string& adid, bool organic, const std::string& network, const std::string& adgroup) {
            // Looked up when the answer comes, so the SdkState installed at that moment is
            // written. The fields are filled before the listener runs, so it can already read them
            // from VorSDKInfo.
            VorSDKInfo& info = VorSDKInfo::Instance();
            info.adid = adid;
            info.network = NormaliseNetwork(network);
            info.isZrl = organic;
            info.adgroup = adgroup;
            info.isJFC = IsOfferwallNetwork(info.network);
            if (listener) listener->onResult(adid, organic, info.network, adgroup);
        });
    Gate().GetInitState(internal);
    engine::Log::Info("VoreloApp_GetInitState ");
}

void VoreloApp::InitAds() {
    Gate().InitAds();
    engine::Log::Info("VoreloApp_InitAds");
}

void VoreloApp::InitByIS(const VoreloConfigIS& config, std::shared_ptr<SDKCallbackListener> listener) {
    // The log gets the masked text; the full Json() goes to the gate alone.
    engine::Log::Info("VoreloApp_Init: {}", config.MaskedJson());
    Gate().init(config.Json(), std::move(listener));
}

void VoreloApp::GetGoogleAdid(std::shared_ptr<GetStringListener> listener) { Gate().GetGoogleAdid(std::move(listener)); }

std::string VoreloApp::GetAdjustIdFromLocal() { return Gate().GetAdjustIdFromLocal(); }

std::string VoreloApp::GetAndroidId() { return engine::Application::DeviceUniqueIdentifier(); }

std::string VoreloApp::GetLocale() {
    // "en_US.UTF-8" -> "US"; the first locale variable that is set decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view locale(value);
        auto underscore = locale.find('_');
        // A locale without a country, such as "C", ends the search with an empty result: with
        // LC_ALL=C, a LANG of en_US is not looked at.
        if (underscore == std::string_view::npos) return {};
        auto country = locale.substr(underscore + 1);
        // Cuts off encoding and modifier: "de_DE@euro" gives "DE". With neither, find_first_of
        // returns npos and substr keeps the whole rest.
        return std::string(country.substr(0, country.find_first_of(".@")));
    }
    return {};
}

std::int64_t VoreloApp::GetCurTime() {
    // Takes the local offset out of the clock's count: with an offset of 28800, a count of 100000
    // becomes 71200.
    return engine::Clock::Now().time_since_epoch().count() - LocalEpochOffsetSeconds();
}

// --- device

void VoreloApp::Vibrator(const std::vector<std::int64_t>& pattern) { Gate().Vibrator(pattern); }
void VoreloApp::AppReview() { Gate().GGAppReview(); }

// --- analytics

void VoreloApp::CustomEvent(const std::string& name, const std::string& value) { Gate().Event("CUSTOM", name, value); }

void VoreloApp::LevelEnter(const std::string& level, bool flag) {
    // Entering level "5" with the flag set gives the name "5|0|1"; the first number is 0 for every
    // entry.
    auto e = ComposeLevelEvent(level, EventValue::ENTER, {0, flag ? 1 : 0});
    Gate().Event(e.kind, e.name, e.value);
}

void VoreloApp::LevelPass(const std::string& level) {
    auto e = ComposeLevelEvent(level, EventValue::PASS, {});
    Gate().Event(e.kind, e.name, e.value);
}

void VoreloApp::LevelPass(const std::string& level, int value) {
    auto e = ComposeLevelEvent(level, EventValue::PASS, {value});
    Gate().Event(e.kind, e.name, e.value);
}

// --- helpers

VoreloApp::EventTexts VoreloApp::ComposeLevelEvent(const std::string& level, EventValue value,
                                                   const std::vector<int>& numbers) {
    EventTexts texts{"LEVEL", level, std::string(ToString(value))};
    for (int number : numbers) texts.name += "|" + std::to_string(number);
    return texts;
}

std::string VoreloApp::NormaliseNetwork(std::string_view network) {
    std::string text;
    // tolower is undefined for a negative char, hence the cast. Lowering the case first lets the
    // patterns below match: "Tapjoy_INT" ends as "tapjoy".
    for (char c : network)
        if (c != ' ') text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ReplaceAll(text, "tapjoy_int", "tapjoy");
    ReplaceAll(text, "smaad_int", "gmo");
    // Matches inside a longer name too: "skyflag_skyflag_int" becomes "skyflag_skyfall", which
    // IsOfferwallNetwork accepts.
    ReplaceAll(text, "skyflag_int", "skyfall");
    ReplaceAll(text, "sponsorpay_int", "fyber");
    return text;
}

// Compares whole names, so it needs NormaliseNetwork's result: "Tapjoy" or "tapjoy_int" gives
// false.
bool VoreloApp::IsOfferwallNetwork(std::string_view normalised) {
    for (std::string_view name : {"tapjoy", "gmo", "skyflag_skyfall", "skyfall", "fyber"})
        if (normalised == name) return true;
    return false;
}

}  // namespace VoreloSDK
