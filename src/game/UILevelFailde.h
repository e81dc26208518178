#pragma once
// The lose screen: revive by a rewarded advert (three tray tiles go back and the board
// is reshuffled), or give up and go home (the board screen is destroyed, the record saved).

#include <vector>

#include "data/PlayerData.h"
#include "engine/Component.h"
#include "game/BoardAds.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UILevelFailde : public engine::Component {
public:
    engine::Node* BG = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnReturn = nullptr;
    engine::Button* btnRevive = nullptr;

    void OnGiveUp();
    void OnRevive();
    void OnLevelFaildRevive();
    void OnLevelFaildReturn();
    bool WaitingForReward() const { return reward_.Waiting(); }

    // The give-up interstitial from this level on, in three of ten give-ups (a draw from
    // [0, 10) of at most 2), for players neither organic nor VIP.
    static constexpr int InterstitialFromLevel = 6;
    static bool GiveUpInterstitialDue(const PlayerData& player, int draw);

    // The faces that filled the tray, left to right, shown in "BG/imgTiles".
    void ShowTrayTiles(const std::vector<int>& faces);
    static constexpr float TilePitch = 72;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void GoHome();
    std::vector<int> BoardTrayFaces() const;

    engine::Node* tiles_ = nullptr;

    BoardAds::RewardRequest reward_;
    bool leaving_ = false;
};
