#pragma once
// The desktop SDK's overlay drawn with widgets under the host's node: the panel over
// the game (advert, dialogs, offerwall), the banner strip at the bottom centre, and the
// shake of the view that stands in for vibration. Buttons answer the SDK:
//   adverts and the offerwall: Panel/btnClose; dialogs: Panel/Card/btnBuy, btnCancel,
//   btnAccept, btnRefuse, btnClose; Panel/Offers/OfferN/btnDo (N from 1);
//   Panel/Card/Stars/btnStarN (N from 1 to 5).

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "sdk/desktop/DesktopOverlay.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace VoreloSDK {

class DesktopSdk;

class DesktopWidgetOverlay final : public DesktopOverlay {
public:
    DesktopWidgetOverlay(engine::Node& host, DesktopSdk& sdk);

    // Called after every Present: the host follows an advert's coming and going at once,
    // so that what waited for it happens in the same frame.
    std::function<void()> presented;

    void Present(const DesktopPanel& panel) override;
    void SetBanner(const BannerState& banner) override;
    void Shake(float seconds) override;
    void Update(float deltaTime);  // the shake
    // What Escape presses on the panel shown: its close, cancel or refuse button when it
    // is there (an interstitial's appears after its wait); nullptr when there is none yet.
    engine::Button* CloseControl() const;

private:
    void Rebuild(const DesktopPanel& panel);
    void Refresh(const DesktopPanel& panel);
    void BuildAdvert(engine::Node& root, const DesktopPanel& panel);
    void BuildDialog(engine::Node& root, const DesktopPanel& panel);
    void BuildOfferwall(engine::Node& root, const DesktopPanel& panel);
    void BuildRating(engine::Node& root);
    void StopShake();

    engine::Node& canvas_;
    DesktopSdk& sdk_;
    engine::NodeRef panel_;
    PanelKind shownKind_ = PanelKind::None;
    engine::Text* countdown_ = nullptr;
    engine::NodeRef closeButton_;
    engine::NodeRef banner_;

    struct Shaken {
        engine::NodeRef node;
        float x, y;
    };
    std::vector<Shaken> shaken_;
    float shakeLeft_ = 0, shakeTime_ = 0;
};

}  // namespace VoreloSDK
