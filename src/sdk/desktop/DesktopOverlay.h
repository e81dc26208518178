#pragma once
// What the desktop SDK shows over the game, and the small interface through which it
// shows it. The SDK owns the state (DesktopPanel, the banner); an overlay only draws it
// and reports the player's buttons back to the SDK. HeadlessOverlay draws nothing and
// remembers what it was given, for tests and headless runs.

#include <string>
#include <vector>

#include "sdk/desktop/DesktopSdkSettings.h"

namespace VoreloSDK {

enum class PanelKind { None, RewardedVideo, Interstitial, OpenAd, Purchase, CashOut, Offerwall, Rating, MediationDebugger };

struct DesktopPanel {
    PanelKind kind = PanelKind::None;
    std::string placement;    // adverts
    float secondsLeft = 0;    // rewarded countdown; wait before an interstitial's close button
    std::string productId;    // purchase
    std::string country;      // cash-out
    double amount = 0;        // cash-out, dollars
    int gold = 0;             // cash-out, coins
    int offerwallType = 0;
    std::vector<DesktopOffer> offers;
    std::vector<bool> completed;  // per offer
    std::string text;             // the mediation debugger's report
};

struct BannerState {
    bool visible = false;
    int width = 0, height = 0;  // reference pixels, centred on the bottom edge
};

class DesktopOverlay {
public:
    virtual ~DesktopOverlay() = default;
    // The panel over the game changed (kind None: nothing), or its countdown moved.
    virtual void Present(const DesktopPanel& panel) = 0;
    virtual void SetBanner(const BannerState& banner) = 0;
    virtual void Shake(float seconds) = 0;  // the device's vibration, as a shake of the view
};

class HeadlessOverlay final : public DesktopOverlay {
public:
    void Present(const DesktopPanel& p) override {
        panel = p;
        ++presented;
    }
    void SetBanner(const BannerState& b) override { banner = b; }
    void Shake(float seconds) override {
        lastShakeSeconds = seconds;
        ++shakes;
    }

    DesktopPanel panel;
    BannerState banner;
    int presented = 0;
    int shakes = 0;
    float lastShakeSeconds = 0;
};

}  // namespace VoreloSDK
