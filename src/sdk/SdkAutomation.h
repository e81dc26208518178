#pragma once
// What the automation script and tests can answer in place of a player: the advert
// that is showing, the open purchase dialog, the cash-out request waiting for a decision.
// Implemented by the SDKs that have such things to answer (DesktopSdk, ScriptedSdk).

namespace VoreloSDK {

enum class AdvertAnswer {
    Reward,  // watch to the end (a rewarded video pays), then close
    Close,   // close now (a rewarded video closed early pays nothing)
};

class SdkAutomation {
public:
    virtual ~SdkAutomation() = default;
    // Each returns false when nothing of its kind is pending.
    virtual bool AnswerAdvert(AdvertAnswer answer) = 0;
    virtual bool AnswerPurchase(bool buy) = 0;
    virtual bool AnswerCashOut(bool accept) = 0;
    // Closes an interstitial (or app-open advert) if one is showing; a rewarded video stays.
    virtual bool CloseInterstitial() = 0;
};

}  // namespace VoreloSDK
