#pragma once
// The desktop SDK's place in the scene: a top-level node that moves the SDK's time on
// with every frame (unscaled, so adverts count down in a paused game too) and draws its
// overlay above everything else with widgets. A full-screen advert takes the game's focus
// and pauses it while it shows (game time stands still), and gives both back when it
// closes, as an advert's activity does on a phone.
//
//   auto& sdk = DesktopSdkHost::Install(scene, DesktopSdkSettings::Load(dataFolder, options));
//   // the bridge now talks to it: VoreloApp::Gate() is `sdk`

#include <filesystem>
#include <memory>

#include "engine/Component.h"
#include "engine/input/EscapeHandler.h"
#include "sdk/desktop/DesktopSdk.h"

namespace engine {
class Scene;
}

namespace VoreloSDK {

class DesktopWidgetOverlay;

class DesktopSdkHost : public engine::Component, public engine::EscapeHandler {
public:
    static constexpr const char* NodeName = "DesktopSdk";

    // Makes the SDK, installs it as the bridge's gate and hosts it in `scene`.
    static DesktopSdk& Install(engine::Scene& scene, DesktopSdkSettings settings);

    DesktopSdkHost();
    ~DesktopSdkHost() override;
    DesktopSdk& Sdk() const { return *sdk_; }
    // A panel shown keeps Escape: it is that panel's close control, once closing is allowed.
    bool OnEscape() override;
    bool IsShowing() const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Attach(std::shared_ptr<DesktopSdk> sdk);
    void FollowAdvertFocus();

    std::shared_ptr<DesktopSdk> sdk_;
    std::unique_ptr<DesktopWidgetOverlay> overlay_;
    bool advertShown_ = false;
    float scaleBeforeAdvert_ = 1;
};

}  // namespace VoreloSDK
