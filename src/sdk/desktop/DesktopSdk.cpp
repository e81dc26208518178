/*
 * Stands in for the mobile advertising, payment, cash-out, offerwall and login services with a
 * simulation driven by DesktopSdkSettings. A request that needs the player opens the single panel
 * and holds its listener; the player's action, or an automation call in its place, closes the
 * panel and passes the outcome to Answer. Requests that need no panel answer after a configured
 * delay through timers. Update has to run every frame, since it moves the advert fills, the
 * panel's countdown and those timers. The advertising id and the purchases are kept as JSON files
 * in the data folder, and a file that cannot be read is not overwritten.
 */
#include "sdk/desktop/DesktopSdk.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/CashOutData.h"
#include "data/SaveFileReader.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace VoreloSDK {
namespace {

std::string RandomHex(std::random_device& device, int digits) {
    std::string text;
    for (int i = 0; i < digits; ++i) text += "0123456789abcdef"[device() % 16];
    return text;
}

// A version-4 UUID, the form of an Android advertising id.
std::string NewAdvertisingId() {
    std::random_device device;
    std::string hex = RandomHex(device, 32);
    // Digit 12 opens the third group and holds the version; digit 16 opens the fourth and holds
    // the variant, one of 8, 9, a or b. With four dashes the 32 digits become 36 characters, the
    // length LoadIdentity checks for.
    hex[12] = '4';
    hex[16] = "89ab"[device() % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace

// --- construction

DesktopSdk::DesktopSdk(DesktopSdkSettings settings, std::filesystem::path dataFolder)
    : settings_(std::move(settings)), dataFolder_(std::move(dataFolder)), random_(engine::Random::Fresh()) {
    // The rolls read settings_ and random_, which the initialiser list has set by now. openAd_ is
    // not rolled here: it stays empty until LoadOpenAd asks for one.
    LoadIdentity();
    LoadPurchases();
    Roll(reward_);
    Roll(interstitial_);
}

DesktopSdk::~DesktopSdk() = default;

// Null goes back to the built-in headless overlay, so overlay_ can be used without a check. The
// new overlay gets the current banner and panel at once, because later calls come only on changes.
// The pointer is borrowed: the caller keeps the overlay alive while it is set.
void DesktopSdk::SetOverlay(DesktopOverlay* overlay) {
    overlay_ = overlay ? overlay : &headless_;
    overlay_->SetBanner(banner_);
    Present();
}

// Ends in one of three ways: the stored ids are taken over, new ids are made and saved, or new ids
// are made for this run while the file is left alone (keepFile). A missing file takes the second
// way without a log line.
void DesktopSdk::LoadIdentity() {
    auto path = dataFolder_ / IdentityFileName;
    bool keepFile = false;
    auto text = engine::ReadFile(path);
    if (!text && !text.missing) {
        // The stored id may become readable again: the file stays as it is.
        keepFile = true;
        engine::Log::Error("DesktopSdk: \"{}\": {}; the advertising id lasts for this run", path.string(),
                           text.error);
    } else if (text) {
        // With exceptions turned off, malformed text parses to a discarded value, which is not an
        // object and so falls through to the malformed case.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object() && json.value("adid", "").size() == 36) {
            adid_ = json.value("adid", "");
            // A file with a good adid but no adjustId is still accepted; the adjust id is then
            // empty.
            adjustId_ = json.value("adjustId", "");
            return;
        }
        // The old id may be what an install was attributed to: keep the file for a look.
        std::error_code moveError;
        if (auto aside = SaveFileReader::MoveAside(path, moveError)) {
            engine::Log::Error("DesktopSdk: \"{}\": malformed; kept as \"{}\"; the advertising id changed to a new one",
                               path.string(), aside->filename().string());
        } else {
            keepFile = true;
            engine::Log::Error("DesktopSdk: \"{}\": malformed and cannot be moved aside ({}); the advertising id "
                               "changed to a new one for this run only",
                               path.string(), moveError.message());
        }
    }
    adid_ = NewAdvertisingId();
    std::random_device device;
    adjustId_ = RandomHex(device, 32);
    // Opening the file below truncates it, so this return is what protects a stored id that could
    // not be read or moved aside.
    if (keepFile) return;
    std::error_code error;
    // The error code is not looked at: if the folder could not be made, opening the file fails and
    // the stream check logs it.
    std::filesystem::create_directories(dataFolder_, error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << nlohmann::json{{"adid", adid_}, {"adjustId", adjustId_}}.dump(2) << '\n';
    if (!file) engine::Log::Error("DesktopSdk: \"{}\": cannot write; the id lasts for this run", path.string());
}

void DesktopSdk::LoadPurchases() {
    auto path = dataFolder_ / PurchasesFileName;
    auto text = engine::ReadFile(path);
    // No file means no purchase yet: the list stays empty and the first purchase creates the file.
    if (text.missing) return;
    if (!text) {
        // RecordPurchase rewrites the whole file from purchased_, which is empty now; writing
        // would wipe the purchases that could not be read.
        purchasesWritable_ = false;
        engine::Log::Error("DesktopSdk: \"{}\": {}; purchases of this run are not recorded", path.string(), text.error);
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    const nlohmann::json* list = json.is_object() && json.contains("purchased") ? &json["purchased"] : nullptr;
    // The list is taken whole or not at all: {"purchased": ["a", 3]} counts as malformed and does
    // not yield "a". An empty list is valid.
    if (list && list->is_array() && std::all_of(list->begin(), list->end(), [](auto& id) { return id.is_string(); })) {
        for (const auto& id : *list) purchased_.push_back(id.get<std::string>());
        return;
    }
    std::error_code moveError;
    if (auto aside = SaveFileReader::MoveAside(path, moveError)) {
        engine::Log::Error("DesktopSdk: \"{}\": malformed; kept as \"{}\"; no purchase is on record", path.string(),
                           aside->filename().string());
    } else {
        purchasesWritable_ = false;
        engine::Log::Error("DesktopSdk: \"{}\": malformed and cannot be moved aside ({}); purchases of this run are "
                           "not recorded",
                           path.string(), moveError.message());
    }
}

void DesktopSdk::RecordPurchase(const std::string& productId) {
    // Each product is recorded once, so buying it again neither grows the list nor rewrites the
    // file.
    if (std::find(purchased_.begin(), purchased_.end(), productId) != purchased_.end()) return;
    purchased_.push_back(productId);
    // The purchase is in memory already, so QueryPurchased reports it for this run even when the
    // file must not be touched.
    if (!purchasesWritable_) return;
    auto path = dataFolder_ / PurchasesFileName;
    std::error_code error;
    std::filesystem::create_directories(dataFolder_, error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << nlohmann::json{{"purchased", purchased_}}.dump(2) << '\n';
    if (!file) engine::Log::Error("DesktopSdk: \"{}\": cannot write; the purchase is known for this run only", path.string());
}

// --- frame and player actions

void DesktopSdk::Update(float deltaTime) {
    // Fills move before the timers and before RequestWake, which then works from the times left
    // after this frame.
    AdvanceFill(reward_, deltaTime);
    AdvanceFill(interstitial_, deltaTime);
    AdvanceFill(openAd_, deltaTime);

    if (panel_.secondsLeft > 0) {
        panel_.secondsLeft = std::max(0.0f, panel_.secondsLeft - deltaTime);
        // The overlay is told only when the rounded-up second changes: going from 4.9 to 4.1 stays
        // at 5 and presents nothing, while reaching 4.0 presents 4.
        if (static_cast<int>(std::ceil(panel_.secondsLeft)) != presentedSecond_) Present();
    }

    // Due timers answer in the order they were set.
    std::vector<Timer> due;
    // Due timers are moved out first and answered after the loop, so timers_ is not being walked
    // while answers go out. erase keeps the order of the rest and returns the next element.
    for (auto it = timers_.begin(); it != timers_.end();) {
        it->secondsLeft -= deltaTime;
        if (it->secondsLeft <= 0) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& timer : due) Answer(std::move(timer.answer));
    RequestWake();
    // Answers given this frame are on the event bus's queue before the next frame's drain,
    // however fast headless frames run: a run repeats exactly.
    worker_.WaitIdle();
}

void DesktopSdk::ClosePanel() {
    // The outcome of closing depends on the kind. A rewarded video may be closed early at the cost
    // of its reward, while an interstitial or open advert stays until its wait is over. Listeners
    // are copied into the answer before they are reset, so the answer does not depend on what the
    // panel or the members hold later.
    switch (panel_.kind) {
        case PanelKind::None: return;
        case PanelKind::RewardedVideo:
            if (panel_.secondsLeft <= 0 && rewardListener_)
                Answer([listener = rewardListener_, revenue = settings_.revenue] { listener->onReward(revenue); });
            rewardListener_.reset();
            // The next fill starts counting when the advert closes, not when it was shown.
            StartFill(reward_, settings_.fillDelaySeconds);
            break;
        case PanelKind::Interstitial:
            if (panel_.secondsLeft > 0) return;  // its close button has not appeared yet
            if (interstitialListener_) Answer([listener = interstitialListener_] { listener->onClosed(); });
            interstitialListener_.reset();
            StartFill(interstitial_, settings_.fillDelaySeconds);
            break;
        case PanelKind::OpenAd:
            // No new fill starts here, unlike for the other adverts: the next open advert needs
            // another LoadOpenAd.
            if (panel_.secondsLeft > 0) return;
            break;
        case PanelKind::Purchase:
            // Closing the panel without buying is reported as an error that carries the product
            // id; only Buy leads to onPayed.
            if (payListener_)
                Answer([listener = payListener_, productId = panel_.productId] { listener->onError(-2, productId); });
            payListener_.reset();
            break;
        case PanelKind::CashOut:
            // Closing counts as a refusal. DecideCashOut closes the panel itself, hence the return
            // instead of the common ending.
            DecideCashOut(false);
            return;
        case PanelKind::Offerwall:
            if (offerwallListener_) Answer([listener = offerwallListener_] { listener->onClosed(); });
            offerwallListener_.reset();
            break;
        case PanelKind::Rating:
        case PanelKind::MediationDebugger: break;
    }
    ClosePanelNow();
}

void DesktopSdk::Buy() {
    if (panel_.kind != PanelKind::Purchase) return;
    // Recorded before the answer is given, so a listener that queries the product in onPayed finds
    // it owned. The product id is copied into the answer because ClosePanelNow clears the panel.
    RecordPurchase(panel_.productId);
    if (payListener_)
        Answer([listener = payListener_, result = payResult_, productId = panel_.productId] {
            listener->onPayed(result, productId);
        });
    payListener_.reset();
    ClosePanelNow();
}

void DesktopSdk::DecideCashOut(bool accept) {
    if (panel_.kind != PanelKind::CashOut) return;
    if (cashOutListener_) Answer([listener = cashOutListener_, accept] { listener->onResult(accept); });
    cashOutListener_.reset();
    ClosePanelNow();
}

void DesktopSdk::CompleteOffer(size_t index) {
    // An offer pays once per opened wall; ShowOfferwall starts with all offers open again.
    // completed has the same size as offers, so one range check covers both.
    if (panel_.kind != PanelKind::Offerwall || index >= panel_.offers.size() || panel_.completed[index]) return;
    panel_.completed[index] = true;
    // Coins only pile up here, per wall type, until GetOfferwall collects them. The type was
    // checked against credits_ when the wall opened.
    credits_[static_cast<size_t>(panel_.offerwallType)] += panel_.offers[index].coins;
    Present();
}

void DesktopSdk::Rate(int stars) {
    if (panel_.kind != PanelKind::Rating) return;
    engine::Log::Info("DesktopSdk: rated {} stars", stars);
    ClosePanelNow();
}

void DesktopSdk::OpenPanel(DesktopPanel panel) {
    // Replaces whatever panel is held, without answering its listener, so each caller first checks
    // that nothing is showing.
    panel_ = std::move(panel);
    Present();
}

void DesktopSdk::ClosePanelNow() {
    // Answers nobody: a listener waiting on the panel has to be answered or reset before this
    // call.
    panel_ = DesktopPanel{};
    Present();
}

void DesktopSdk::Present() {
    // Remembers the second the overlay was given, which Update compares with the countdown to
    // decide on the next call.
    presentedSecond_ = static_cast<int>(std::ceil(panel_.secondsLeft));
    overlay_->Present(panel_);
}

void DesktopSdk::After(float seconds, std::function<void()> answer) {
    // Without a delay the answer is handed on at once; otherwise it waits in timers_ and goes out
    // in the Update that brings its time to zero or below.
    if (seconds <= 0)
        Answer(std::move(answer));
    else
        timers_.push_back({seconds, std::move(answer)});
}

// --- fills

void DesktopSdk::Roll(Fill& fill) {
    // Decides whether an advert is available now. Afterwards refillIn is 0 when nothing more is
    // pending, or at least 0.1 s when a try by chance failed: a configured delay of 0 thus rolls
    // again after 0.1 s rather than on every frame.
    switch (settings_.adverts) {
        case AdvertFill::Always: fill.ready = true; break;
        case AdvertFill::Never: fill.ready = false; break;
        case AdvertFill::Sometimes: fill.ready = random_.Value() < settings_.fillChance; break;
    }
    // A fill that found nothing tries again after the same delay.
    fill.refillIn = fill.ready || settings_.adverts == AdvertFill::Never ? 0 : std::max(settings_.fillDelaySeconds, 0.1f);
}

void DesktopSdk::StartFill(Fill& fill, float delay) {
    fill.ready = false;
    // Kept above zero because AdvanceFill reads 0 as "no fill pending": a delay of exactly 0 would
    // leave the advert empty for good.
    fill.refillIn = std::max(delay, 0.001f);
}

// A window that waits for work between frames wakes for the next fill, timer or second
// of the panel's countdown.
void DesktopSdk::RequestWake() const {
    for (const Fill* fill : {&reward_, &interstitial_, &openAd_})
        if (!fill->ready && fill->refillIn > 0) engine::Engine::WakeWithin(fill->refillIn);
    for (const Timer& timer : timers_) engine::Engine::WakeWithin(timer.secondsLeft);
    // The fractional part is the time to the next change of the shown second: with 3.4 s left the
    // panel shows 4, and 0.4 s later it shows 3.
    if (panel_.secondsLeft > 0) engine::Engine::WakeWithin(panel_.secondsLeft - std::floor(panel_.secondsLeft));
}

void DesktopSdk::AdvanceFill(Fill& fill, float deltaTime) {
    // Nothing to do for an advert that is ready or for one that no fill was started for.
    if (fill.ready || fill.refillIn <= 0) return;
    fill.refillIn -= deltaTime;
    if (fill.refillIn <= 0) Roll(fill);
}

bool DesktopSdk::ShowAdvert(PanelKind kind, const std::string& placement, Fill& fill) {
    if (panel_.kind != PanelKind::None) {
        engine::Log::Info("DesktopSdk: {} ignored, something is already showing", placement);
        return false;
    }
    // The advert is used up by showing it, and the fill stays empty until StartFill or Roll runs
    // again. The result tells the caller whether the panel opened.
    if (!fill.ready) return false;
    fill.ready = false;
    DesktopPanel panel;
    panel.kind = kind;
    panel.placement = placement;
    // An open advert shares the interstitial's wait.
    panel.secondsLeft = kind == PanelKind::RewardedVideo ? settings_.countdownSeconds : settings_.interstitialSeconds;
    OpenPanel(std::move(panel));
    return true;
}

// --- automation

bool DesktopSdk::AnswerAdvert(AdvertAnswer answer) {
    // Goes through ClosePanel so that automation gets the same answers and refills as a player.
    // Clearing the countdown earns the reward, or gets past the wait that would make ClosePanel
    // refuse. False means no advert is showing.
    switch (panel_.kind) {
        case PanelKind::RewardedVideo:
            if (answer == AdvertAnswer::Reward) panel_.secondsLeft = 0;
            break;
        case PanelKind::Interstitial:
        case PanelKind::OpenAd: panel_.secondsLeft = 0; break;
        default: return false;
    }
    ClosePanel();
    return true;
}

bool DesktopSdk::CloseInterstitial() {
    if (panel_.kind != PanelKind::Interstitial && panel_.kind != PanelKind::OpenAd) return false;
    panel_.secondsLeft = 0;
    ClosePanel();
    return true;
}

bool DesktopSdk::AnswerPurchase(bool buy) {
    if (panel_.kind != PanelKind::Purchase) return false;
    if (buy)
        Buy();
    else
        ClosePanel();
    return true;
}

bool DesktopSdk::AnswerCashOut(bool accept) {
    if (panel_.kind != PanelKind::CashOut) return false;
    DecideCashOut(accept);
    return true;
}

// --- VoreloGate: adverts

bool DesktopSdk::RewardAdIsReady(const std::string&) { return reward_.ready && panel_.kind == PanelKind::None; }

void DesktopSdk::ShowRewardVideoAd(const std::string& placement, Ref<OnRewardRevListener> listener) {
    // The listener is stored only when the panel opened; a refused call must not replace the
    // listener of the advert on screen, and its own listener gets no answer.
    if (ShowAdvert(PanelKind::RewardedVideo, placement, reward_)) rewardListener_ = std::move(listener);
}

bool DesktopSdk::InterstitialIsReady(const std::string&) {
    // The same two conditions ShowAdvert checks, so true means that showing now will succeed. The
    // placement plays no part: one fill serves them all.
    return interstitial_.ready && panel_.kind == PanelKind::None;
}

bool DesktopSdk::InterstitialIsReady(const std::string& placement, bool) { return InterstitialIsReady(placement); }

void DesktopSdk::ShowInterstitialAd(const std::string& placement, Ref<OnInterstitialListener> listener) {
    if (ShowAdvert(PanelKind::Interstitial, placement, interstitial_)) interstitialListener_ = std::move(listener);
}

void DesktopSdk::ShowInterstitialAd(const std::string& placement, bool, Ref<OnInterstitialListener> listener) {
    ShowInterstitialAd(placement, std::move(listener));
}

void DesktopSdk::LoadOpenAd() {
    // Does nothing while an advert is ready or a fill is under way, so repeated calls do not push
    // the fill back.
    if (!openAd_.ready && openAd_.refillIn <= 0) StartFill(openAd_, settings_.fillDelaySeconds);
}

void DesktopSdk::ShowOpenAd() { ShowAdvert(PanelKind::OpenAd, "OpenAd", openAd_); }

void DesktopSdk::CreateBanner(int width, int height, bool, int, int) {
    banner_ = {true, width, height};
    overlay_->SetBanner(banner_);
}

void DesktopSdk::ClearBanner() {
    // Only the visibility changes; the size stays in banner_, and an overlay set later receives
    // the hidden state too.
    banner_.visible = false;
    overlay_->SetBanner(banner_);
}

void DesktopSdk::showMediationDebugger() {
    if (panel_.kind != PanelKind::None) return;
    // Indexed by the numeric value of the adverts setting, so the order must match AdvertFill and
    // a new enumerator needs a text here.
    static constexpr const char* fills[] = {"always", "never", "sometimes"};
    DesktopPanel panel;
    panel.kind = PanelKind::MediationDebugger;
    panel.text = fmt::format(
        "Desktop SDK\nadverts: {}\nrewarded ready: {}\ninterstitial ready: {}\ncountdown: {} s\nfill delay: {} s",
        fills[static_cast<int>(settings_.adverts)], reward_.ready ? "yes" : "no", interstitial_.ready ? "yes" : "no",
        settings_.countdownSeconds, settings_.fillDelaySeconds);
    OpenPanel(std::move(panel));
}

// --- analytics

void DesktopSdk::Event(const std::string& kind, const std::string& name, const std::string& value) {
    // The ordered type keeps the keys as inserted; the plain JSON type would sort them by name.
    nlohmann::ordered_json line;
    line["time"] = engine::Clock::NowText();
    line["kind"] = kind;
    line["name"] = name;
    line["value"] = value;
    // The line is complete before it is handed on, so its time is that of the call and not of the
    // write. dump() without an indent escapes line breaks inside texts, which keeps each event on
    // one line of the file.
    Answer([path = dataFolder_ / AnalyticsFileName, text = line.dump()] {
        std::ofstream file(path, std::ios::binary | std::ios::app);
        file << text << '\n';
        if (!file) engine::Log::Error("DesktopSdk: \"{}\": cannot append an analytics event", path.string());
    });
}

// --- cash-out and purchase

void DesktopSdk::CashOut(const std::string& dataJson, int, int, int, double amount,
                         Ref<VoreloCashoutListener> listener) {
    if (!listener) return;
    auto json = nlohmann::json::parse(dataJson, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("DesktopSdk: CashOut: the option is not a JSON object; refused");
        Answer([listener] { listener->onResult(false); });
        return;
    }
    bool accept = settings_.cashOut == CashOutDecision::Accept;
    // The panel is needed only for Ask. If something else is showing then, accept is false and the
    // request is refused after the delay; with Accept it is granted even under an open panel.
    if (settings_.cashOut != CashOutDecision::Ask || panel_.kind != PanelKind::None) {
        After(settings_.answerDelaySeconds, [listener, accept] { listener->onResult(accept); });
        return;
    }
    DesktopPanel panel;
    panel.kind = PanelKind::CashOut;
    panel.country = json.value("country", "");
    panel.amount = amount;
    // The price is the option's own; the gold argument is the player's balance.
    const auto price = json.find("gold");
    // A price that is missing or not an integer is shown as 0.
    panel.gold = price != json.end() && price->is_number_integer() ? price->get<int>() : 0;
    cashOutListener_ = std::move(listener);
    OpenPanel(std::move(panel));
}

void DesktopSdk::GetGoldCashOut(Ref<OnGetGoldCashOutListener> listener) {
    if (!listener) return;
    // The list is read at the time of the call; a change to the file during the delay shows up
    // only in the next request.
    After(settings_.answerDelaySeconds, [listener, text = CashOutListText()] { listener->onResult(text); });
}

std::string DesktopSdk::CashOutListText() const {
    const auto path = dataFolder_ / CashOutListFileName;
    auto text = engine::ReadFile(path);
    // A list in the data folder goes out exactly as written, checked only for being a JSON array,
    // not for its entries.
    if (text && nlohmann::json::parse(*text, nullptr, false).is_array()) return *text;
    if (!text.missing)
        engine::Log::Error("DesktopSdk: \"{}\" {}; the built-in cash-out list is answered", path.string(),
                           text ? "is not a JSON list of cash-out options" : text.error);
    // Reached without a log line when the file is simply missing. Without the resource the answer
    // is still a valid, empty list.
    return engine::Resources::LoadText(CashOutListResource).value_or("[]");
}

void DesktopSdk::PostCashOut(const std::string&, const std::string&, const std::string&, int type, double amount) {
    engine::Log::Info("DesktopSdk: PostCashOut type {} amount {}", type, amount);
}

void DesktopSdk::Pay(const std::string& orderJson, Ref<OnPayListener> listener) {
    if (!listener) return;
    auto order = nlohmann::json::parse(orderJson, nullptr, false);
    // Text that is not an object gives an empty id, so both bad forms end in the error below.
    std::string productId = order.is_object() ? order.value("productId", "") : "";
    if (productId.empty()) {
        engine::Log::Error("DesktopSdk: Pay: the order names no product");
        Answer([listener] { listener->onError(-1, "malformed order"); });
        return;
    }
    if (!settings_.canPay || panel_.kind != PanelKind::None) {
        Answer([listener] { listener->onError(-1, "the store is not available now"); });
        return;
    }
    // order is known to be an object here, since productId would be empty otherwise; value()
    // throws on anything else.
    std::string orderCode = order.value("devOrderCode", "");
    // Kept until Buy passes it to onPayed: the caller's order code comes back, or "1" when the
    // order had none.
    payResult_ = orderCode.empty() ? "1" : orderCode;
    payListener_ = std::move(listener);
    DesktopPanel panel;
    panel.kind = PanelKind::Purchase;
    panel.productId = productId;
    OpenPanel(std::move(panel));
}

bool DesktopSdk::CanPay() { return settings_.canPay; }

void DesktopSdk::QueryPurchased(const std::string& productId, Ref<OnGetPurchasedListener> listener) {
    if (!listener) return;
    // Settled at the time of the call, so a purchase made during the delay does not change this
    // answer.
    const bool owned = std::find(purchased_.begin(), purchased_.end(), productId) != purchased_.end();
    After(settings_.answerDelaySeconds, [listener, owned] { listener->onResult(owned); });
}

// --- offerwalls

void DesktopSdk::ShowOfferwall(int type, Ref<OnOfferwallListener> listener) {
    if (type < 0 || type >= static_cast<int>(credits_.size()) || panel_.kind != PanelKind::None) {
        // An unknown wall type or an open panel is reported as closed straight away, so a caller
        // that waits for onClosed is not left hanging.
        if (listener) Answer([listener] { listener->onClosed(); });
        return;
    }
    DesktopPanel panel;
    panel.kind = PanelKind::Offerwall;
    panel.offerwallType = type;
    panel.offers = settings_.offers;
    panel.completed.assign(panel.offers.size(), false);
    offerwallListener_ = std::move(listener);
    OpenPanel(std::move(panel));
}

void DesktopSdk::GetOfferwall(int type, Ref<OnGetOfferwallListener> listener) {
    if (!listener || type < 0 || type >= static_cast<int>(credits_.size())) return;
    // Taken and zeroed in one step at the time of the call, so a second request during the delay
    // cannot pay the same coins again. After offers of 100 and 50 coins, the first call credits
    // 150 and the next 0. Without a listener the coins stay.
    int credits = std::exchange(credits_[static_cast<size_t>(type)], 0);
    After(settings_.answerDelaySeconds, [listener, credits] { listener->onCredited(credits); });
}

// --- login

void DesktopSdk::Login(bool, Ref<OnLoginCallback> listener) {
    // The state changes at once, with or without a listener; only the callback waits for the
    // delay.
    loggedIn_ = true;
    if (!listener) return;
    // The advertising id serves as the user id for both kinds of login, so they differ only in the
    // guest flag.
    auto data = nlohmann::json{{"uid", adid_}, {"guest", false}}.dump();
    After(settings_.answerDelaySeconds, [listener, data] { listener->onSuccess(1, data); });
}

void DesktopSdk::GuestLogin(Ref<OnLoginCallback> listener) {
    loggedIn_ = true;
    if (!listener) return;
    auto data = nlohmann::json{{"uid", adid_}, {"guest", true}}.dump();
    After(settings_.answerDelaySeconds, [listener, data] { listener->onSuccess(1, data); });
}

bool DesktopSdk::CheckLogin() { return loggedIn_; }
void DesktopSdk::Logout() { loggedIn_ = false; }

// --- start-up and identity

void DesktopSdk::GetInitState(Ref<VoreloGateListener> listener) {
    if (!listener) return;
    // The values are copied into the answer, so it reports the settings as they were at the call.
    After(settings_.initDelaySeconds, [listener, adid = adid_, organic = settings_.organic,
                                       network = settings_.network, adgroup = settings_.adgroup] {
        listener->onResult(adid, organic, network, adgroup);
    });
}

void DesktopSdk::InitAds() { engine::Log::Info("DesktopSdk: adverts initialised"); }

void DesktopSdk::init(const std::string& configJson, Ref<VoreloGateListener> listener) {
    // The configuration carries the signing key: check its form, never show it.
    if (!nlohmann::json::parse(configJson, nullptr, false).is_object())
        engine::Log::Error("DesktopSdk: init: the configuration is not a JSON object");
    // A malformed configuration is only logged; start-up goes on and the listener is answered all
    // the same.
    GetInitState(std::move(listener));
}

void DesktopSdk::GetGoogleAdid(Ref<OnGetStringListener> listener) {
    if (!listener) return;
    After(settings_.answerDelaySeconds, [listener, adid = adid_] { listener->onResult(adid); });
}

std::string DesktopSdk::GetAdjustIdFromLocal() { return adjustId_; }

// --- device

void DesktopSdk::Vibrator(const std::vector<std::int64_t>& pattern) {
    // Adds up the whole pattern, pauses included, in 64 bits because of the type of the starting
    // value.
    auto milliseconds = std::accumulate(pattern.begin(), pattern.end(), std::int64_t{0});
    // {0, 200, 100, 200} gives 500 ms and a shake of 0.5 s; {0, 20} is raised to 0.1 s, and
    // anything over a second is cut to 1 s.
    overlay_->Shake(std::clamp(static_cast<float>(milliseconds) / 1000.0f, 0.1f, 1.0f));
}

void DesktopSdk::GGAppReview() {
    if (panel_.kind != PanelKind::None) return;
    DesktopPanel panel;
    panel.kind = PanelKind::Rating;
    OpenPanel(std::move(panel));
}

}  // namespace VoreloSDK
