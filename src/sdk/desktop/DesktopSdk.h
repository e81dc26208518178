#pragma once
// The SDK stand-in of desktop builds, real enough to play: adverts over the game with a
// countdown and a close button, a banner strip, a purchase dialog, offerwalls, cash-out,
// a rating dialog, start-up identity, and analytics appended to analytics.jsonl.
//
// Time moves with Update(deltaTime), called once per frame by its host (DesktopSdkHost),
// so headless runs on the virtual clock behave the same every time. Every listener is
// answered on the SDK's own worker thread; Update waits until the worker has answered
// what is due, so an answer reaches the game in the next frame. All other methods: main
// thread only.
//
// Sections: construction · frame and player actions · automation · VoreloGate.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "sdk/PurchasedQuery.h"
#include "sdk/SdkAutomation.h"
#include "sdk/VoreloGate.h"
#include "sdk/desktop/DesktopOverlay.h"
#include "sdk/desktop/DesktopSdkSettings.h"
#include "sdk/desktop/SdkWorker.h"

namespace VoreloSDK {

class DesktopSdk final : public VoreloGate, public SdkAutomation, public PurchasedQuery {
public:
    static constexpr const char* AnalyticsFileName = "analytics.jsonl";
    static constexpr const char* IdentityFileName = "DesktopSdkIdentity.json";
    static constexpr const char* CashOutListResource = "SDK/GoldCashOut";
    // A file of this name in the data folder replaces the resource's list (read at each
    // request, so a script or a tester sets the countries and goods the game is offered).
    static constexpr const char* CashOutListFileName = "GoldCashOut.json";
    // The products bought on this install, kept across runs (a restore answers from it,
    // also after the game's own files are gone).
    static constexpr const char* PurchasesFileName = "DesktopSdkPurchases.json";

    // --- construction
    DesktopSdk(DesktopSdkSettings settings, std::filesystem::path dataFolder);
    ~DesktopSdk() override;  // answers what the worker has queued, then stops it

    // Null goes back to the built-in headless overlay. The overlay must outlive its use.
    void SetOverlay(DesktopOverlay* overlay);
    const DesktopSdkSettings& Settings() const { return settings_; }
    DesktopSdkSettings& MutableSettings() { return settings_; }
    const std::string& AdvertisingId() const { return adid_; }

    // --- frame and player actions
    void Update(float deltaTime);
    const DesktopPanel& Panel() const { return panel_; }
    const BannerState& Banner() const { return banner_; }
    // The close button (and a purchase's cancel): a rewarded video closed after its
    // countdown pays; an interstitial closes only once its button has appeared.
    void ClosePanel();
    void Buy();
    void DecideCashOut(bool accept);
    void CompleteOffer(size_t index);
    void Rate(int stars);
    void WaitForAnswers() { worker_.WaitIdle(); }  // tests: until the worker has answered

    // --- automation
    bool AnswerAdvert(AdvertAnswer answer) override;
    bool CloseInterstitial() override;
    bool AnswerPurchase(bool buy) override;
    bool AnswerCashOut(bool accept) override;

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

    // --- PurchasedQuery
    void QueryPurchased(const std::string& productId, Ref<OnGetPurchasedListener> listener) override;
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
    std::string CashOutListText() const;
    // An advert source that refills after each advert shown.
    struct Fill {
        bool ready = false;
        float refillIn = 0;  // > 0 while filling
    };
    struct Timer {
        float secondsLeft;
        std::function<void()> answer;  // runs on the worker
    };

    void StartFill(Fill& fill, float delay);
    void Roll(Fill& fill);
    void AdvanceFill(Fill& fill, float deltaTime);
    void RequestWake() const;
    bool ShowAdvert(PanelKind kind, const std::string& placement, Fill& fill);
    void OpenPanel(DesktopPanel panel);
    void ClosePanelNow();
    void Present();
    void After(float seconds, std::function<void()> answer);
    void Answer(std::function<void()> answer) { worker_.Post(std::move(answer)); }
    void LoadIdentity();
    void LoadPurchases();
    void RecordPurchase(const std::string& productId);

    DesktopSdkSettings settings_;
    std::filesystem::path dataFolder_;
    std::string adid_, adjustId_;
    engine::Random random_;
    HeadlessOverlay headless_;
    DesktopOverlay* overlay_ = &headless_;

    DesktopPanel panel_;
    int presentedSecond_ = -1;
    BannerState banner_;
    Fill reward_, interstitial_, openAd_;
    std::vector<Timer> timers_;
    std::array<int, 2> credits_{};  // per offerwall type
    bool loggedIn_ = false;
    std::vector<std::string> purchased_;
    bool purchasesWritable_ = true;  // false while an unreadable record must stay as it is

    Ref<OnRewardRevListener> rewardListener_;
    Ref<OnInterstitialListener> interstitialListener_;
    Ref<OnPayListener> payListener_;
    std::string payResult_;
    Ref<VoreloCashoutListener> cashOutListener_;
    Ref<OnOfferwallListener> offerwallListener_;

    SdkWorker worker_;  // last: it stops first, while everything it may touch still exists
};

}  // namespace VoreloSDK
