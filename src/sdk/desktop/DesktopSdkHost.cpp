#include "sdk/desktop/DesktopSdkHost.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopWidgetOverlay.h"

namespace VoreloSDK {

DesktopSdk& DesktopSdkHost::Install(engine::Scene& scene, DesktopSdkSettings settings) {
    auto sdk = std::make_shared<DesktopSdk>(std::move(settings), engine::Application::PersistentDataPath());
    VoreloApp::UseGate(sdk);
    auto* host = scene.CreateNode(NodeName)->AddComponent<DesktopSdkHost>();
    host->Attach(std::move(sdk));
    return host->Sdk();
}

DesktopSdkHost::DesktopSdkHost() = default;
DesktopSdkHost::~DesktopSdkHost() = default;

void DesktopSdkHost::Attach(std::shared_ptr<DesktopSdk> sdk) {
    sdk_ = std::move(sdk);
    overlay_ = std::make_unique<DesktopWidgetOverlay>(GetNode(), *sdk_);
    overlay_->presented = [this] { FollowAdvertFocus(); };
    sdk_->SetOverlay(overlay_.get());
}

void DesktopSdkHost::Update() {
    if (!sdk_) return;
    // Drawn above the game's canvases, which come later in the scene.
    const auto& tops = GetNode().GetScene().RootNodes();
    if (GetNode().Parent() == nullptr && !tops.empty() && tops.back().get() != &GetNode()) GetNode().SetAsLastSibling();
    sdk_->Update(engine::Time::UnscaledDeltaTime());
    if (overlay_) overlay_->Update(engine::Time::UnscaledDeltaTime());
    FollowAdvertFocus();
}

void DesktopSdkHost::FollowAdvertFocus() {
    const PanelKind kind = sdk_->Panel().kind;
    const bool shown = kind == PanelKind::RewardedVideo || kind == PanelKind::Interstitial || kind == PanelKind::OpenAd;
    if (shown == advertShown_) return;
    advertShown_ = shown;
    // As a phone's game under an advert's activity: focus lost, then paused, and no game
    // time passes until the advert is gone (the SDK's own time is unscaled).
    auto* engine = engine::Engine::Current();
    if (shown) {
        scaleBeforeAdvert_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
        if (engine) engine->SetFocus(false);
        if (engine) engine->SetPaused(true);
    } else {
        engine::Time::SetTimeScale(scaleBeforeAdvert_);
        if (engine) engine->SetPaused(false);
        if (engine) engine->SetFocus(true);
    }
}

bool DesktopSdkHost::IsShowing() const { return sdk_ && sdk_->Panel().kind != PanelKind::None; }

bool DesktopSdkHost::OnEscape() {
    if (!IsShowing()) return false;
    if (engine::Button* close = overlay_ ? overlay_->CloseControl() : nullptr) close->Click();
    return true;
}

// The host is the last top-level node, so it goes last when the run ends: whatever the
// other components sent on their way out has reached the SDK. The SDK ends here, while
// the log and the event bus still exist, rather than among the statics at exit.
void DesktopSdkHost::OnDestroy() {
    if (advertShown_) engine::Time::SetTimeScale(scaleBeforeAdvert_);
    if (!sdk_) return;
    sdk_->SetOverlay(nullptr);
    overlay_.reset();
    if (&VoreloApp::Gate() == sdk_.get()) VoreloApp::UseGate(nullptr);
    sdk_.reset();
}

}  // namespace VoreloSDK
