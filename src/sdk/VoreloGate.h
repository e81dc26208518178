#pragma once
// The maker's platform SDK as the game sees it: one method per static method of the
// Android class com.vorelo.sdk.VoreloGate, with its names, argument order and types, and
// its listener interfaces nested as the Java ones are (VoreloGate$OnPayListener...).
//
// Implementations: DesktopSdk (a playable stand-in), ScriptedSdk (tests), and on Android
// a JNI gate (see docs/ARCHITECTURE.md). Every method is called on the main thread;
// listeners are answered later on a thread of the SDK, never inside the call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VoreloSDK {

class VoreloGate {
public:
    // --- listener interfaces (com.vorelo.sdk.VoreloGate$Name) ---
    struct VoreloGateListener {
        virtual ~VoreloGateListener() = default;
        virtual void onResult(const std::string& adid, bool organic, const std::string& network,
                              const std::string& adgroup) = 0;
    };
    struct VoreloCashoutListener {
        virtual ~VoreloCashoutListener() = default;
        virtual void onResult(bool ok) = 0;
    };
    struct OnGetGoldCashOutListener {
        virtual ~OnGetGoldCashOutListener() = default;
        virtual void onResult(const std::string& json) = 0;
    };
    struct OnGetStringListener {
        virtual ~OnGetStringListener() = default;
        virtual void onResult(const std::string& text) = 0;
    };
    struct OnGetOfferwallListener {
        virtual ~OnGetOfferwallListener() = default;
        virtual void onCredited(int credits) = 0;
    };
    struct OnGetPurchasedListener {
        virtual ~OnGetPurchasedListener() = default;
        virtual void onResult(bool purchased) = 0;
    };
    struct OnInterstitialListener {
        virtual ~OnInterstitialListener() = default;
        virtual void onClosed() = 0;
    };
    struct OnLoginCallback {
        virtual ~OnLoginCallback() = default;
        virtual void onSuccess(int code, const std::string& data) = 0;
        virtual void onFail(int code, const std::string& message) = 0;
    };
    struct OnOfferwallListener {
        virtual ~OnOfferwallListener() = default;
        virtual void onClosed() = 0;
    };
    struct OnPayListener {
        virtual ~OnPayListener() = default;
        virtual void onPayed(const std::string& result, const std::string& productId) = 0;
        virtual void onError(int code, const std::string& message) = 0;
    };
    struct OnRewardRevListener {
        virtual ~OnRewardRevListener() = default;
        virtual void onReward(double revenue) = 0;
        virtual void onReward() = 0;
    };

    template <class T>
    using Ref = std::shared_ptr<T>;  // the SDK keeps a listener alive until it has answered

    virtual ~VoreloGate() = default;

    // --- adverts ---
    virtual bool RewardAdIsReady(const std::string& placement) = 0;
    virtual void ShowRewardVideoAd(const std::string& placement, Ref<OnRewardRevListener> listener) = 0;
    virtual bool InterstitialIsReady(const std::string& placement) = 0;
    virtual bool InterstitialIsReady(const std::string& placement, bool safe) = 0;
    virtual void ShowInterstitialAd(const std::string& placement, Ref<OnInterstitialListener> listener) = 0;
    virtual void ShowInterstitialAd(const std::string& placement, bool safe, Ref<OnInterstitialListener> listener) = 0;
    virtual void LoadOpenAd() = 0;
    virtual void ShowOpenAd() = 0;
    virtual void CreateBanner(int width, int height, bool flag, int x, int y) = 0;
    virtual void ClearBanner() = 0;
    virtual void showMediationDebugger() = 0;

    // --- analytics ---
    virtual void Event(const std::string& kind, const std::string& name, const std::string& value) = 0;

    // --- cash-out and purchase ---
    virtual void CashOut(const std::string& dataJson, int gold, int days, int watch, double amount,
                         Ref<VoreloCashoutListener> listener) = 0;
    virtual void GetGoldCashOut(Ref<OnGetGoldCashOutListener> listener) = 0;
    virtual void PostCashOut(const std::string& text1, const std::string& text2, const std::string& text3,
                             int type, double amount) = 0;
    virtual void Pay(const std::string& orderJson, Ref<OnPayListener> listener) = 0;
    virtual bool CanPay() = 0;

    // --- offerwalls ---
    virtual void ShowOfferwall(int type, Ref<OnOfferwallListener> listener) = 0;
    virtual void GetOfferwall(int type, Ref<OnGetOfferwallListener> listener) = 0;

    // --- login ---
    virtual void Login(bool flag, Ref<OnLoginCallback> listener) = 0;
    virtual void GuestLogin(Ref<OnLoginCallback> listener) = 0;
    virtual bool CheckLogin() = 0;
    virtual void Logout() = 0;

    // --- start-up and identity ---
    virtual void GetInitState(Ref<VoreloGateListener> listener) = 0;
    virtual void InitAds() = 0;
    // configJson carries the signing key: an implementation never logs or reports it.
    virtual void init(const std::string& configJson, Ref<VoreloGateListener> listener) = 0;
    virtual void GetGoogleAdid(Ref<OnGetStringListener> listener) = 0;
    virtual std::string GetAdjustIdFromLocal() = 0;

    // --- device ---
    virtual void Vibrator(const std::vector<std::int64_t>& pattern) = 0;
    virtual void GGAppReview() = 0;
};

}  // namespace VoreloSDK
