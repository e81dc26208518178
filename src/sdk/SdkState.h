#pragma once
// The SDK layer's state for one run of the game: what VoreloApp's statics name (the
// player, the server's clock and period ends), the initialisation answer, the installed
// gate, the settings, the SDK server's client and the last listener of each kind. The app
// makes one at start and installs it; a test gets a fresh one for each test.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "data/StateSlot.h"
#include "sdk/AtomicSharedPtr.h"
#include "sdk/CashoutCallbackListener.h"
#include "sdk/GetGoldCashOutListener.h"
#include "sdk/GetStringListener.h"
#include "sdk/Http.h"
#include "sdk/NullGate.h"
#include "sdk/OnGetPurchasedListener.h"
#include "sdk/OnIntersListener.h"
#include "sdk/OnLoginListener.h"
#include "sdk/OnPayListener.h"
#include "sdk/OnRewardListener.h"
#include "sdk/SDKCallbackListener.h"
#include "sdk/UserData.h"
#include "sdk/VorSDKInfo.h"
#include "sdk/VoreloSettings.h"
#include "sdk/desktop/DesktopSdkLaunch.h"

namespace VoreloSDK {

class VorSDK;

struct SdkState : StateSlot<SdkState> {
    // VoreloApp's (main thread)
    UserData userdata;
    std::int64_t cursertime = 0;  // server seconds, ticked by VorSDK
    std::int64_t day_end = 0, day_end_last = 0, week_end = 0, week_end_last = 0, month_end = 0;
    VorSDKInfo info;

    DesktopSdkLaunch::Options launchOptions;  // DesktopSdkLaunch::CommandLine()
    VoreloSettings::Kept settings;
    std::string serverUrlOverride;  // --sdk-server

    // The listeners' `instance`, stored by Create and read by the phone's bridge (any thread).
    struct Listeners {
        AtomicSharedPtr<CashoutCallbackListener> cashout;
        AtomicSharedPtr<GetGoldCashOutListener> goldCashOut;
        AtomicSharedPtr<GetStringListener> getString;
        AtomicSharedPtr<OnGetPurchasedListener> getPurchased;
        AtomicSharedPtr<OnIntersListener> inters;
        AtomicSharedPtr<OnLoginListener> login;
        AtomicSharedPtr<OnPayListener> pay;
        AtomicSharedPtr<OnRewardListener> reward;
        AtomicSharedPtr<SDKCallbackListener> sdkCallback;
    } listeners;

    // Requests of every client in flight; before `http`, whose routines count here.
    int httpInFlight = 0;
    std::set<std::string> saidNoSdkServer;  // addresses already said to be unconfigured
    Http http;                               // Http::instance()
    VorSDK* host = nullptr;
    std::optional<std::chrono::steady_clock::time_point> waitServerBegan;  // the script's wait-server

    // Last, so that it goes first: an SDK's worker ends while the rest is still whole.
    std::shared_ptr<VoreloGate> gate = std::make_shared<NullGate>();
};

}  // namespace VoreloSDK
