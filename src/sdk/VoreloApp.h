#pragma once
// The game's one way to the platform SDK: adverts, analytics, cash-out, purchase,
// offerwalls, login, identity and the device. Every call is made on the main thread and
// goes to the installed VoreloGate; answers come later through the listener passed in,
// whose delegates run on the main thread. A listener may be null: then nothing answers.
//
// Sections: state · gate · adverts · cash-out and purchase · offerwalls · login ·
// start-up and identity · device · analytics · helpers.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CashOutData.h"
#include "sdk/CashoutCallbackListener.h"
#include "sdk/DataResult.h"
#include "sdk/GetGoldCashOutListener.h"
#include "sdk/GetStringListener.h"
#include "sdk/OnGetOfferwallListener.h"
#include "sdk/OnGetPurchasedListener.h"
#include "sdk/OnIntersListener.h"
#include "sdk/OnLoginListener.h"
#include "sdk/OnOfferwallListener.h"
#include "sdk/OnPayListener.h"
#include "sdk/OnRewardListener.h"
#include "sdk/PMData.h"
#include "sdk/Order.h"
#include "sdk/SDKCallbackListener.h"
#include "sdk/UserData.h"
#include "sdk/VoreloConfigIS.h"
#include "sdk/VoreloEnums.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class VoreloApp {
public:
    // --- state (main thread): the installed SdkState's
    static UserData& userdata();
    static std::int64_t& cursertime();  // server seconds, ticked by VorSDK
    static std::int64_t& day_end();
    static std::int64_t& day_end_last();
    static std::int64_t& week_end();
    static std::int64_t& week_end_last();
    static std::int64_t& month_end();

    // --- gate
    // Installs the SDK the bridge talks to and gives back the one it replaces. Null
    // installs the absent SDK: readiness answers false and nothing ever answers.
    static std::shared_ptr<VoreloGate> UseGate(std::shared_ptr<VoreloGate> gate);
    static VoreloGate& Gate();

    // --- adverts (placements are CustomEventName values)
    static bool RewardAdIsReady(const std::string& placement);
    static void ShowRewardVideoAd(const std::string& placement, std::shared_ptr<OnRewardListener> listener);
    static bool InterstitialIsReady(const std::string& placement);
    static void ShowInterstitialAd(const std::string& placement, std::shared_ptr<OnIntersListener> listener);
    static bool InterstitialSafeIsReady(const std::string& placement);
    static void ShowInterstitialSafeAd(const std::string& placement, std::shared_ptr<OnIntersListener> listener);
    static void LoadOpenAd();
    static void ShowOpenAd();
    static void CreateBanner(int width, int height, bool flag, int x, int y);
    static void ClearBanner();
    static void showMediationDebugger();

    // --- cash-out and purchase
    static void Cashout(const CashOutData& data, int gold, int days, int watch, double amount,
                        std::shared_ptr<CashoutCallbackListener> listener);
    static void GetGoldCashOut(std::shared_ptr<GetGoldCashOutListener> listener);
    static void PostCashOut(const std::string& text1, const std::string& text2, const std::string& text3,
                            CashoutType type, double amount);
    static void Pay(const Order& order, std::shared_ptr<OnPayListener> listener);
    // Answered only by an SDK with a purchase record (PurchasedQuery, the desktop SDK); the
    // phone's bridge stays silent, so a restore there never answers.
    static void GetPurchased(const std::string& productId, std::shared_ptr<OnGetPurchasedListener> listener);
    static bool CanQueryPurchased();
    static bool CanPay();
    static std::string GenerateOrderNo();

    // --- offerwalls
    static void ShowOfferwall(OfferWallType type, std::shared_ptr<OnOfferwallListener> listener);
    static void GetOfferwall(OfferWallType type, std::shared_ptr<OnGetOfferwallListener> listener);

    // --- login (the developer scenes use it; the game does not)
    static void Login(bool flag, std::shared_ptr<OnLoginListener> listener);
    static void GuestLogin(std::shared_ptr<OnLoginListener> listener);
    static bool CheckLogin();
    static void Logout();

    // --- start-up and identity
    // Stores the answer in VorSDKInfo (network normalised), then answers `listener`.
    static void GetInitState(std::shared_ptr<SDKCallbackListener> listener);
    static void InitAds();
    static void InitByIS(const VoreloConfigIS& config, std::shared_ptr<SDKCallbackListener> listener);
    static void GetGoogleAdid(std::shared_ptr<GetStringListener> listener);
    static std::string GetAdjustIdFromLocal();
    static std::string GetAndroidId();
    static std::string GetLocale();      // the country code of the user's locale ("US")
    static std::int64_t GetCurTime();    // Unix seconds as the device clock (engine::Clock) sees them

    // --- device
    static void Vibrator(const std::vector<std::int64_t>& pattern);
    static void AppReview();

    // --- SDK server (VoreloAppServer.cpp): retrying signed posts through Http; each answers
    // once, on the main thread, in a later frame. The leaderboard operations send nothing
    // while userdata.uid is empty.
    using DateCallback = std::function<void(const DateResult&)>;
    using DataCallback = std::function<void(const DataResult&)>;
    using PMCallback = std::function<void(const PMData&)>;
    static void GetServerTime(DateCallback callback);
    static void UploadPM(std::int32_t pmtype, std::int64_t ceng, DataCallback callback = {},
                         std::int64_t end = std::numeric_limits<std::int64_t>::max(), const std::string& ext1 = {},
                         const std::string& ext2 = {}, std::int32_t pmlimit = 0);
    static void GetPM(std::int32_t pmtype, PMCallback callback = {}, const std::string& country = {},
                      const std::string& continent = {}, bool needsum = false, std::int32_t count = 100,
                      std::int32_t start = 0, std::int32_t group = 0);
    static void GetPMHist(std::int32_t pmtype, std::int64_t end, PMCallback callback = {},
                          const std::string& country = {}, const std::string& continent = {},
                          std::int32_t count = 100, std::int32_t start = 0, std::int32_t group = 0,
                          bool needsum = false);
    static void Feedback(const std::string& adid, const std::string& msg, DataCallback callback);
    static void Feedback(const std::string& adid, const std::string& msg, const std::string& mail,
                         const std::string& data1, const std::string& data2, DataCallback callback);
    static std::string PackageName();  // "pkg" of every request
    static std::string AppVersion();   // "ver" of feedback
    // The "time" of a request (and of its reply's signature): device time plus the protocol's offset.
    static std::int64_t RequestTime();

    // --- analytics: three texts per event (kind, name, value) to the SDK's Event
    static void CustomEvent(const std::string& name, const std::string& value);
    static void LevelEnter(const std::string& level, bool flag);
    static void LevelPass(const std::string& level);
    static void LevelPass(const std::string& level, int value);

    // --- helpers
    struct EventTexts {
        std::string kind, name, value;
        friend bool operator==(const EventTexts&, const EventTexts&) = default;
    };
    // A level event: the level text, then each number behind a "|", valued by the member name.
    static EventTexts ComposeLevelEvent(const std::string& level, EventValue value, const std::vector<int>& numbers);
    // Without spaces, lower case, the offerwall networks' "_int" names mapped to the game's.
    static std::string NormaliseNetwork(std::string_view network);
    static bool IsOfferwallNetwork(std::string_view normalised);
    // Ticks (100 ns since 0001-01-01, local) followed by a random number below 9999.
    static std::string OrderNumber(std::int64_t ticks, int suffix) { return std::to_string(ticks) + std::to_string(suffix); }
    static std::int64_t LocalTicks();
    // The option as the SDK receives it: the six members as keys, in member order.
    static std::string CashOutJson(const CashOutData& data);
};

}  // namespace VoreloSDK
