/*
 * Implements VoreloGate with methods that do nothing: queries return false or an empty string, and
 * the other calls return at once. Listeners passed in are neither stored nor called, so a caller
 * that waits for an answer before going on would wait forever. Callers should ask the readiness
 * queries first and not rely on a callback.
 */
#pragma once
// The SDK where there is none: readiness answers false, nothing ever answers.

#include "sdk/VoreloGate.h"

namespace VoreloSDK {

// Keeps no state, so no call changes what a later one returns. Each method is marked override, so
// a signature changed in VoreloGate stops the build here instead of leaving a stray method behind.
class NullGate final : public VoreloGate {
public:
    bool RewardAdIsReady(const std::string&) override { return false; }
    void ShowRewardVideoAd(const std::string&, Ref<OnRewardRevListener>) override {}
    bool InterstitialIsReady(const std::string&) override { return false; }
    bool InterstitialIsReady(const std::string&, bool) override { return false; }
    void ShowInterstitialAd(const std::string&, Ref<OnInterstitialListener>) override {}
    void ShowInterstitialAd(const std::string&, bool, Ref<OnInterstitialListener>) override {}
    void LoadOpenAd() override {}
    void ShowOpenAd() override {}
    void CreateBanner(int, int, bool, int, int) override {}
    void ClearBanner() override {}
    void showMediationDebugger() override {}
    void Event(const std::string&, const std::string&, const std::string&) override {}
    void CashOut(const std::string&, int, int, int, double, Ref<VoreloCashoutListener>) override {}
    void GetGoldCashOut(Ref<OnGetGoldCashOutListener>) override {}
    void PostCashOut(const std::string&, const std::string&, const std::string&, int, double) override {}
    void Pay(const std::string&, Ref<OnPayListener>) override {}
    // False tells the caller not to start Pay(), whose listener would get neither success nor
    // failure.
    bool CanPay() override { return false; }
    void ShowOfferwall(int, Ref<OnOfferwallListener>) override {}
    void GetOfferwall(int, Ref<OnGetOfferwallListener>) override {}
    void Login(bool, Ref<OnLoginCallback>) override {}
    void GuestLogin(Ref<OnLoginCallback>) override {}
    // Stays false even after Login() or GuestLogin(), since neither records anything.
    bool CheckLogin() override { return false; }
    void Logout() override {}
    void GetInitState(Ref<VoreloGateListener>) override {}
    void InitAds() override {}
    void init(const std::string&, Ref<VoreloGateListener>) override {}
    void GetGoogleAdid(Ref<OnGetStringListener>) override {}
    std::string GetAdjustIdFromLocal() override { return {}; }
    void Vibrator(const std::vector<std::int64_t>&) override {}
    void GGAppReview() override {}
};

}  // namespace VoreloSDK
