#pragma once
// The win screen: 350 coins for a rewarded advert ("BtnGet"), or on without them
// ("BtnCollect"); either way the board goes on to the next level (LevelUp).

#include "engine/Component.h"
#include "game/BoardAds.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class WinCelebration;

class UILevelUpTip : public engine::Component {
public:
    engine::Node* Content = nullptr;
    engine::Node* BG = nullptr;
    engine::Button* BtnGet = nullptr;
    engine::Button* BtnCollect = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Text* txtNum = nullptr;
    int rewardCoins = 350;

    void OnBtnGet();
    void OnBtnCollect();
    void OnLevelUpReceiveReward();
    bool WaitingForReward() const { return reward_.Waiting(); }
    WinCelebration* Celebration() const { return celebration_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // What a watched advert pays into the record, once, whatever the screen does.
    static void PayReward(int coins, bool movedOn);

private:
    void OnReward();
    void Leave();

    BoardAds::RewardRequest reward_;
    WinCelebration* celebration_ = nullptr;
    bool leaving_ = false;        // one way out per showing: a second tap or reward deals nothing
    bool rewardPending_ = false;  // the reward was paid; its queued event takes the screen out
};
