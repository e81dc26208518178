/*
 * Stands in for the real SDK by keeping a log of calls and one pending listener of each kind. A
 * gate method first records its call and then stores the listener or returns the prepared state.
 * An Answer or Close method takes the pending listener out and calls it on a separate thread,
 * returning false if there was none. All of this shares mutex_, which is not recursive, so Record
 * and Take must be called without holding it, and listeners are called after it is released.
 */
#include "sdk/ScriptedSdk.h"

#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace VoreloSDK {
namespace {

std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(int value) { return std::to_string(value); }
// Gives the shortest text that reads back as the same number: 0.5 is recorded as "0.5", where
// std::to_string would give "0.500000".
std::string Text(double value) { return fmt::format("{}", value); }

}  // namespace

// --- what the test says

void ScriptedSdk::SetRewardReady(bool ready) {
    std::lock_guard lock(mutex_);
    rewardReadyForAll_ = ready;
    // Forgets the settings of single placements, so that the new value really holds for every one.
    // A placement set after this call is an exception again.
    rewardReady_.clear();
}

void ScriptedSdk::SetRewardReady(const std::string& placement, bool ready) {
    std::lock_guard lock(mutex_);
    rewardReady_[placement] = ready;
}

void ScriptedSdk::SetInterstitialReady(bool ready) {
    std::lock_guard lock(mutex_);
    interstitialReady_ = ready;
}

void ScriptedSdk::SetCanPay(bool canPay) {
    std::lock_guard lock(mutex_);
    canPay_ = canPay;
}

void ScriptedSdk::SetLoggedIn(bool loggedIn) {
    std::lock_guard lock(mutex_);
    loggedIn_ = loggedIn;
}

void ScriptedSdk::SetAdjustId(std::string id) {
    std::lock_guard lock(mutex_);
    adjustId_ = std::move(id);
}

// --- what the game did

std::vector<ScriptedSdk::Call> ScriptedSdk::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<ScriptedSdk::Call> ScriptedSdk::CallsOf(const std::string& method) const {
    std::vector<Call> found;
    // Works on the copy that Calls returns, so the lock is not held here; locking in this method
    // as well would deadlock.
    for (auto& call : Calls())
        if (call.method == method) found.push_back(call);
    return found;
}

// Overloads share one method name, so both forms of InterstitialIsReady or ShowInterstitialAd are
// counted together; their argument lists tell them apart.
int ScriptedSdk::CountOf(const std::string& method) const { return static_cast<int>(CallsOf(method).size()); }

std::vector<std::vector<std::string>> ScriptedSdk::Events() const {
    std::vector<std::vector<std::string>> events;
    for (auto& call : CallsOf("Event")) events.push_back(call.args);
    return events;
}

void ScriptedSdk::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// Takes the lock itself, which is why the gate methods call it before their own lock_guard.
void ScriptedSdk::Record(std::string method, std::vector<std::string> args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::move(method), std::move(args)});
}

// --- answering

void ScriptedSdk::FromAnotherThread(const std::function<void()>& body) { std::thread(body).join(); }

template <class T>
VoreloGate::Ref<T> ScriptedSdk::Take(Ref<T>& pending) {
    // Reading and clearing under one lock lets a request be answered once, even when two threads
    // answer together. The field is already empty when the listener runs, so a new request made
    // from inside it is kept for the next answer.
    std::lock_guard lock(mutex_);
    return std::exchange(pending, nullptr);
}

bool ScriptedSdk::AnswerAdvert(AdvertAnswer answer) {
    // A pending rewarded video goes before an interstitial. If both wait, the first call settles
    // the video and a second one closes the interstitial.
    if (auto reward = Take(reward_)) {
        double revenue;
        {
            std::lock_guard lock(mutex_);
            revenue = rewardRevenue;
        }
        // Any other answer calls nothing, yet the listener is used up and the result is true: the
        // video ended without a reward.
        if (answer == AdvertAnswer::Reward) FromAnotherThread([&] { reward->onReward(revenue); });
        return true;
    }
    // Without a pending video the answer's value plays no part; the interstitial is just closed.
    return CloseInterstitial();
}

bool ScriptedSdk::CloseInterstitial() {
    auto interstitial = Take(interstitial_);
    if (!interstitial) return false;
    FromAnotherThread([&] { interstitial->onClosed(); });
    return true;
}

bool ScriptedSdk::AnswerPurchase(bool buy) {
    auto pay = Take(pay_);
    if (!pay) return false;
    std::string productId;
    {
        std::lock_guard lock(mutex_);
        productId = nlohmann::json::parse(orderJson_, nullptr, false).value("productId", "");
    }
    // Same convention as OnPayListener::onIosResult: a failed purchase has code -2 and the product
    // identifier as its message.
    FromAnotherThread([&] {
        if (buy)
            pay->onPayed("1", productId);
        else
            pay->onError(-2, productId);
    });
    return true;
}

bool ScriptedSdk::AnswerCashOut(bool accept) {
    auto cashOut = Take(cashOut_);
    if (!cashOut) return false;
    {
        std::lock_guard lock(mutex_);
        // Kept before the listener is called, so that AnswerCashOutAgain can already repeat the
        // answer from then on.
        answeredCashOut_ = cashOut;
    }
    FromAnotherThread([&] { cashOut->onResult(accept); });
    return true;
}

bool ScriptedSdk::AnswerCashOutAgain(bool accept) {
    Ref<VoreloCashoutListener> cashOut;
    {
        std::lock_guard lock(mutex_);
        // Copied, not taken, so the answer can be repeated any number of times. A newer request
        // that is still pending does not change which listener is called here.
        cashOut = answeredCashOut_;
    }
    if (!cashOut) return false;
    FromAnotherThread([&] { cashOut->onResult(accept); });
    return true;
}

bool ScriptedSdk::AnswerInitState(const std::string& adid, bool organic, const std::string& network,
                                  const std::string& adgroup) {
    auto listener = Take(init_);
    if (!listener) return false;
    FromAnotherThread([&] { listener->onResult(adid, organic, network, adgroup); });
    return true;
}

bool ScriptedSdk::AnswerGoldCashOut(const std::string& json) {
    auto listener = Take(goldCashOut_);
    if (!listener) return false;
    FromAnotherThread([&] { listener->onResult(json); });
    return true;
}

bool ScriptedSdk::AnswerGoogleAdid(const std::string& adid) {
    auto listener = Take(adid_);
    if (!listener) return false;
    FromAnotherThread([&] { listener->onResult(adid); });
    return true;
}

bool ScriptedSdk::AnswerLogin(int code, const std::string& text) {
    auto listener = Take(login_);
    if (!listener) return false;
    FromAnotherThread([&] {
        // Code 1 is the one success; 0, for example, goes to onFail with the same code and text.
        if (code == 1)
            listener->onSuccess(code, text);
        else
            listener->onFail(code, text);
    });
    return true;
}

bool ScriptedSdk::CloseOfferwall() {
    auto listener = Take(offerwall_);
    if (!listener) return false;
    FromAnotherThread([&] { listener->onClosed(); });
    return true;
}

bool ScriptedSdk::CreditOfferwall(int credits) {
    auto listener = Take(getOfferwall_);
    if (!listener) return false;
    FromAnotherThread([&] { listener->onCredited(credits); });
    return true;
}

std::optional<std::string> ScriptedSdk::PendingOrderJson() const {
    std::lock_guard lock(mutex_);
    // orderJson_ keeps its text after the purchase was answered, so the pending listener decides
    // whether there is an order.
    if (!pay_) return std::nullopt;
    return orderJson_;
}

// --- VoreloGate

bool ScriptedSdk::RewardAdIsReady(const std::string& placement) {
    Record("RewardAdIsReady", {placement});
    std::lock_guard lock(mutex_);
    // The placement's own setting wins over the general one. After SetRewardReady(true) and
    // SetRewardReady("a", false), "a" is not ready and "b" is; with nothing set, no placement is
    // ready.
    if (auto found = rewardReady_.find(placement); found != rewardReady_.end()) return found->second;
    return rewardReadyForAll_.value_or(false);
}

void ScriptedSdk::ShowRewardVideoAd(const std::string& placement, Ref<OnRewardRevListener> listener) {
    Record("ShowRewardVideoAd", {placement});
    std::lock_guard lock(mutex_);
    // A second request before an answer replaces the first listener, which then gets no call from
    // here. The other pending fields work the same way.
    reward_ = std::move(listener);
}

bool ScriptedSdk::InterstitialIsReady(const std::string& placement) {
    Record("InterstitialIsReady", {placement});
    std::lock_guard lock(mutex_);
    return interstitialReady_;
}

bool ScriptedSdk::InterstitialIsReady(const std::string& placement, bool safe) {
    // The flag is recorded but does not affect the answer.
    Record("InterstitialIsReady", {placement, Text(safe)});
    std::lock_guard lock(mutex_);
    return interstitialReady_;
}

void ScriptedSdk::ShowInterstitialAd(const std::string& placement, Ref<OnInterstitialListener> listener) {
    Record("ShowInterstitialAd", {placement});
    std::lock_guard lock(mutex_);
    interstitial_ = std::move(listener);
}

void ScriptedSdk::ShowInterstitialAd(const std::string& placement, bool safe, Ref<OnInterstitialListener> listener) {
    Record("ShowInterstitialAd", {placement, Text(safe)});
    std::lock_guard lock(mutex_);
    interstitial_ = std::move(listener);
}

void ScriptedSdk::LoadOpenAd() { Record("LoadOpenAd", {}); }
void ScriptedSdk::ShowOpenAd() { Record("ShowOpenAd", {}); }

void ScriptedSdk::CreateBanner(int width, int height, bool flag, int x, int y) {
    Record("CreateBanner", {Text(width), Text(height), Text(flag), Text(x), Text(y)});
}

void ScriptedSdk::ClearBanner() { Record("ClearBanner", {}); }
void ScriptedSdk::showMediationDebugger() { Record("showMediationDebugger", {}); }

void ScriptedSdk::Event(const std::string& kind, const std::string& name, const std::string& value) {
    Record("Event", {kind, name, value});
}

void ScriptedSdk::CashOut(const std::string& dataJson, int gold, int days, int watch, double amount,
                          Ref<VoreloCashoutListener> listener) {
    Record("CashOut", {dataJson, Text(gold), Text(days), Text(watch), Text(amount)});
    std::lock_guard lock(mutex_);
    cashOut_ = std::move(listener);
}

void ScriptedSdk::GetGoldCashOut(Ref<OnGetGoldCashOutListener> listener) {
    Record("GetGoldCashOut", {});
    std::lock_guard lock(mutex_);
    goldCashOut_ = std::move(listener);
}

void ScriptedSdk::PostCashOut(const std::string& text1, const std::string& text2, const std::string& text3, int type,
                              double amount) {
    Record("PostCashOut", {text1, text2, text3, Text(type), Text(amount)});
}

void ScriptedSdk::Pay(const std::string& orderJson, Ref<OnPayListener> listener) {
    Record("Pay", {orderJson});
    std::lock_guard lock(mutex_);
    // Listener and order change under one lock, so PendingOrderJson cannot pair a new listener
    // with the previous order.
    pay_ = std::move(listener);
    orderJson_ = orderJson;
}

bool ScriptedSdk::CanPay() {
    Record("CanPay", {});
    std::lock_guard lock(mutex_);
    return canPay_;
}

void ScriptedSdk::ShowOfferwall(int type, Ref<OnOfferwallListener> listener) {
    Record("ShowOfferwall", {Text(type)});
    std::lock_guard lock(mutex_);
    offerwall_ = std::move(listener);
}

void ScriptedSdk::GetOfferwall(int type, Ref<OnGetOfferwallListener> listener) {
    Record("GetOfferwall", {Text(type)});
    std::lock_guard lock(mutex_);
    getOfferwall_ = std::move(listener);
}

void ScriptedSdk::Login(bool flag, Ref<OnLoginCallback> listener) {
    Record("Login", {Text(flag)});
    std::lock_guard lock(mutex_);
    login_ = std::move(listener);
}

void ScriptedSdk::GuestLogin(Ref<OnLoginCallback> listener) {
    Record("GuestLogin", {});
    std::lock_guard lock(mutex_);
    // Shares its field with Login, so AnswerLogin answers whichever of the two was called last.
    login_ = std::move(listener);
}

bool ScriptedSdk::CheckLogin() {
    Record("CheckLogin", {});
    std::lock_guard lock(mutex_);
    return loggedIn_;
}

void ScriptedSdk::Logout() { Record("Logout", {}); }

void ScriptedSdk::GetInitState(Ref<VoreloGateListener> listener) {
    Record("GetInitState", {});
    std::lock_guard lock(mutex_);
    init_ = std::move(listener);
}

void ScriptedSdk::InitAds() { Record("InitAds", {}); }

void ScriptedSdk::init(const std::string& configJson, Ref<VoreloGateListener> listener) {
    Record("init", {configJson});
    std::lock_guard lock(mutex_);
    // Shares its field with GetInitState: if both are called before AnswerInitState, the later
    // listener gets the answer.
    init_ = std::move(listener);
}

void ScriptedSdk::GetGoogleAdid(Ref<OnGetStringListener> listener) {
    Record("GetGoogleAdid", {});
    std::lock_guard lock(mutex_);
    adid_ = std::move(listener);
}

std::string ScriptedSdk::GetAdjustIdFromLocal() {
    Record("GetAdjustIdFromLocal", {});
    std::lock_guard lock(mutex_);
    return adjustId_;
}

void ScriptedSdk::Vibrator(const std::vector<std::int64_t>& pattern) {
    std::vector<std::string> args;
    // One argument for each step, so a pattern of 0, 100 is recorded as "0" and "100", and an
    // empty pattern as a call without arguments.
    for (auto step : pattern) args.push_back(std::to_string(step));
    Record("Vibrator", std::move(args));
}

void ScriptedSdk::GGAppReview() { Record("GGAppReview", {}); }

}  // namespace VoreloSDK
