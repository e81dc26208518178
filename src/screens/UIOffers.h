#pragma once
// Opens the IronSource or Tapjoy offerwall. When an offerwall closes, the coins it
// credited are added and the offerwall task counts as finished (the coin redemption
// needs it). A loading bar runs while an offerwall opens, for 5 seconds at most.

#include <functional>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "sdk/VoreloEnums.h"

namespace engine {
class Button;
class Node;
class Slider;
class Text;
}  // namespace engine

class UIOffers : public engine::Component {
public:
    static constexpr float LoadingSeconds = 5.0f;
    static constexpr float CoinTweenSeconds = 0.4f;

    void IsOrganic();
    void RefreshCoin();
    void OpenOfferwall(VoreloSDK::OfferWallType type);
    void ShowLoading();
    void HideLoading();
    // The offerwall's answers, on the main thread.
    void OnOfferwallClosed(VoreloSDK::OfferWallType type);
    static void OnCredited(int credits);

    engine::Node* trsLoading = nullptr;
    engine::Slider* progress = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Tween loadingTween;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Bind(const char* path, std::function<void()> action);
    engine::Tween coinTween;
    bool subscribed_ = false;
};
