#pragma once
// An SDK for tests: it records every call with its arguments, answers readiness as the
// test says, keeps the listeners it was given, and answers them only when asked, each
// time from a thread of its own, as the real SDK does.
//
//   auto sdk = std::make_shared<VoreloSDK::ScriptedSdk>();
//   auto previous = VoreloSDK::VoreloApp::UseGate(sdk);   // ... and UseGate(previous) after
//   sdk->SetRewardReady(true);
//   ... the screen shows an advert ...
//   sdk->AnswerAdvert(AdvertAnswer::Reward);              // the reward listener, off the main thread
//   engine::MainThreadQueue::Current()->RunCallbacks(5); // its delegate runs here
//
// Thread-safe: tests may call everything from any thread.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/SdkAutomation.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class ScriptedSdk final : public VoreloGate, public SdkAutomation {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;  // texts as given; numbers in decimal; bools "true"/"false"
    };

    // --- what the test says
    void SetRewardReady(bool ready);  // every placement
    void SetRewardReady(const std::string& placement, bool ready);
    void SetInterstitialReady(bool ready);
    void SetCanPay(bool canPay);
    void SetLoggedIn(bool loggedIn);
    void SetAdjustId(std::string id);
    double rewardRevenue = 0.0125;  // what AnswerAdvert(Reward) pays

    // --- what the game did
    std::vector<Call> Calls() const;
    std::vector<Call> CallsOf(const std::string& method) const;
    int CountOf(const std::string& method) const;
    std::vector<std::vector<std::string>> Events() const;  // kind, name, value of each Event
    void ClearCalls();

    // --- answering: the last listener of each kind, called from another thread
    static void FromAnotherThread(const std::function<void()>& body);  // waits for it
    bool AnswerAdvert(AdvertAnswer answer) override;  // a rewarded video or an interstitial
    bool CloseInterstitial() override;
    bool AnswerPurchase(bool buy) override;           // payed with the order's product, or error -2
    bool AnswerCashOut(bool accept) override;
    // Answers the last answered cash-out request once more, as a platform may.
    bool AnswerCashOutAgain(bool accept);
    bool AnswerInitState(const std::string& adid, bool organic, const std::string& network,
                         const std::string& adgroup);
    bool AnswerGoldCashOut(const std::string& json);
    bool AnswerGoogleAdid(const std::string& adid);
    bool AnswerLogin(int code, const std::string& text);
    bool CloseOfferwall();
    bool CreditOfferwall(int credits);
    std::optional<std::string> PendingOrderJson() const;

    // --- VoreloGate
    bool RewardAdIsReady(const std::string& placement) override;
    void ShowRewardVideoAd(const std::string& placement, Ref<OnRewardRevListener> listener) override;
    bool InterstitialIsReady(const std::string& placement) override;
    bool InterstitialIsReady(const std::string& placement, bool safe) override;
    void ShowInterstitialAd(const std::string& placement, Ref<OnInterstitialListener> listener) override;
    void ShowInterstitialAd(const std::string& placement, bool safe, Ref<OnInterstitialListener> listener) override;
    void LoadOpenAd() override;
    void ShowOpenAd() override;
    void CreateBanner(int width, int height, bool flag, int x, int y) override;
    void ClearBanner() override;
    void showMediationDebugger() override;
    void Event(const std::string& kind, const std::string& name, const std::string& value) override;
    void CashOut(const std::string& dataJson, int gold, int days, int watch, double amount,
                 Ref<VoreloCashoutListener> listener) override;
    void GetGoldCashOut(Ref<OnGetGoldCashOutListener> listener) override;
    void PostCashOut(const std::string& text1, const std::string& text2, const std::string& text3, int type,
                     double amount) override;
    void Pay(const std::string& orderJson, Ref<OnPayListener> listener) override;
    bool CanPay() override;
    void ShowOfferwall(int type, Ref<OnOfferwallListener> listener) override;
    void GetOfferwall(int type, Ref<OnGetOfferwallListener> listener) override;
    void Login(bool flag, Ref<OnLoginCallback> listener) override;
    void GuestLogin(Ref<OnLoginCallback> listener) override;
    bool CheckLogin() override;
    void Logout() override;
    void GetInitState(Ref<VoreloGateListener> listener) override;
    void InitAds() override;
    void init(const std::string& configJson, Ref<VoreloGateListener> listener) override;
    void GetGoogleAdid(Ref<OnGetStringListener> listener) override;
    std::string GetAdjustIdFromLocal() override;
    void Vibrator(const std::vector<std::int64_t>& pattern) override;
    void GGAppReview() override;

private:
    void Record(std::string method, std::vector<std::string> args);
    template <class T>
    Ref<T> Take(Ref<T>& pending);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::optional<bool> rewardReadyForAll_;
    std::map<std::string, bool> rewardReady_;
    bool interstitialReady_ = false, canPay_ = true, loggedIn_ = false;
    std::string adjustId_;

    Ref<OnRewardRevListener> reward_;
    Ref<OnInterstitialListener> interstitial_;
    Ref<OnPayListener> pay_;
    std::string orderJson_;
    Ref<VoreloCashoutListener> cashOut_, answeredCashOut_;
    Ref<OnGetGoldCashOutListener> goldCashOut_;
    Ref<OnOfferwallListener> offerwall_;
    Ref<OnGetOfferwallListener> getOfferwall_;
    Ref<OnLoginCallback> login_;
    Ref<VoreloGateListener> init_;
    Ref<OnGetStringListener> adid_;
};

}  // namespace VoreloSDK
