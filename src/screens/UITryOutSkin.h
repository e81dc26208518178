#pragma once
// The skin try-out: one skin the player does not own, offered for a trial in exchange
// for a rewarded advert. The trial lasts until a skin is selected in the shop. Offered
// after every fifth level won through the after-win queue, while a skin is not owned and
// no trial is on.

#include "engine/Component.h"
#include "game/BoardAds.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class UITryOutSkin : public engine::Component {
public:
    static constexpr int OfferEveryWins = 5;
    static constexpr int QueueOrder = 20;  // after the coin bonus: a win that is due both shows the bonus

    // Whether the pop-up is offered after `wonLevel` was won.
    static bool Offered(int wonLevel);
    // Puts the pop-up on the after-win queue of every board made afterwards.
    static void RegisterAfterWin();

    void TryOut();
    void Close();

    int skinId = -1;  // the skin offered

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void StartTrial(int id);

    engine::Node* bg = nullptr;
    engine::Image* imgIcon = nullptr;
    BoardAds::RewardRequest advert_;
    bool started_ = false;
};
