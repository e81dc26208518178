/*
 * Shows adverts and decides what a late answer may still do. Each Show takes a new number that its
 * listener carries along; a newer Show or a Cancel changes the current one, and the older answer
 * then loses its onReward but not its payment.
 */
#include "game/BoardAds.h"

#include <memory>

#include "data/DataManager.h"
#include "sdk/OnIntersListener.h"
#include "sdk/OnRewardListener.h"
#include "sdk/VoreloApp.h"
#include "ui/UIManager.h"

using VoreloSDK::VoreloApp;

namespace BoardAds {

void Interstitial(const std::string& placement) {
    if (DataManager::Instance().playerData.isVip || !VoreloApp::InterstitialIsReady(placement)) return;
    VoreloApp::ShowInterstitialAd(placement, VoreloSDK::OnIntersListener::Create([placement] {
                                      VoreloApp::CustomEvent(placement, "1");
                                  }));
}

void RewardRequest::Show(engine::Component& screen, const std::string& placement, std::function<void()> onReward,
                         std::function<void()> hideWhenReady, std::function<void(bool movedOn)> paid) {
    const bool ready = VoreloApp::RewardAdIsReady(placement);
    if (ready) {
        if (hideWhenReady) hideWhenReady();
    } else if (auto* manager = UIManager::Instance()) {
        manager->ShowTips("No Ads");
    }
    const unsigned number = ++number_;
    waiting_ = true;
    // The request itself lives in the screen; the listener reaches it only through the
    // screen's weak reference. The advert's own flag outlives both: one payment per advert.
    auto self = screen.SelfRef();
    auto* request = this;
    // Shared, so copies of the listener see the same flag.
    auto answered = std::make_shared<bool>(false);
    VoreloApp::ShowRewardVideoAd(
        placement, VoreloSDK::OnRewardListener::Create([self, request, number, answered, onReward = std::move(onReward),
                                                        paid = std::move(paid)](double) {
            if (*answered) return;
            *answered = true;
            // The screen is tested first because request points into it and must not be read once
            // it is gone. If taps 1 and 2 are open, the answer to 1 finds number_ at 2 and runs
            // only paid(true).
            const bool waited = self.Get() && request->waiting_ && request->number_ == number;
            if (paid) paid(!waited);
            if (!waited) return;
            // Cleared before onReward, which may itself start a new request.
            request->waiting_ = false;
            if (onReward) onReward();
        }));
}

}  // namespace BoardAds
