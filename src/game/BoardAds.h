#pragma once
// The advert gates of the board's screens. A rewarded advert takes its screen's way on
// only while the screen that asked for it still waits for that very request: the listener
// holds a weak reference to the screen and the request's number, so an answer for a
// destroyed or closed screen, a second answer for one tap, or an answer to an older tap
// deals nothing. What the advert pays into the player's record (`paid`) is paid once for
// each advert watched to the end, also when the screen has moved on.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace BoardAds {

// Interstitial rule: shown when the player has not bought no-ads and one is ready; its
// close is reported as the placement's custom event.
void Interstitial(const std::string& placement);

// One rewarded advert request of a screen at a time.
class RewardRequest {
public:
    // Asks for the advert (the tip "No Ads" when none is ready; it is asked for anyway).
    // On the main thread, the first reward of this request runs `paid` (it must not
    // reach the screen; its argument says whether the screen has moved on), then
    // `onReward` if this request is still the screen's current one and the screen exists. `hideWhenReady` runs at once when an advert is ready
    // (the prop pop-up hides itself then).
    void Show(engine::Component& screen, const std::string& placement, std::function<void()> onReward,
              std::function<void()> hideWhenReady = {}, std::function<void(bool movedOn)> paid = {});
    // The screen no longer waits: a later reward pays nothing.
    void Cancel() { ++number_; waiting_ = false; }
    bool Waiting() const { return waiting_; }

private:
    unsigned number_ = 0;
    bool waiting_ = false;
};

}  // namespace BoardAds
