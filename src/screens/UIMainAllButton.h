#pragma once
// The overlay over the home screen and the board: the coin and cash balances, and three timers of
// the reward economy (the lucky wheel's free-spin cool-down, the online-time counter
// and the check that marks online rewards claimable). Three taps on the balance show
// or hide the developer switch of the organic flag. A notice line stays up while a save
// file could neither be read nor moved aside, since nothing the player does is kept then.

#include <string>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "game/BoardHooks.h"

namespace engine {
class Button;
class Node;
class Slider;
class Text;
}  // namespace engine

class UIMainAllButton : public engine::Component, public BoardHooks::HomeOverlay {
public:
    // The sign-in screen refreshes its online-reward button through this.
    class OnlineButtonScreen {
    public:
        virtual ~OnlineButtonScreen() = default;
        virtual void SetOnlineBtnOnclick() = 0;
    };

    void ChangeBtnPos(int position) override;  // hides the two shortcuts; the argument is ignored
    void GetTruntableNowCD();
    void RefreshCoin();  // counts the coin and cash texts to the record's values
    void CheckOnlineRewards();

    void OnCoinTap();
    void OnIsOrganicClick();
    void OnDailyTaskClick();
    void OnTurntableClick();

    // The cool-down after a spin: 4 hours less the seconds field (not the total) of the
    // time elapsed since `reference`.
    static float CooldownFrom(engine::LocalTime reference, engine::LocalTime now);
    // Played seconds as "H:MM:SS" (hours unpadded).
    static std::string FormatPlayingTime(int seconds);
    // The cash balance as the overlay shows it: "$" and two decimals, grouped as the cash
    // pop-ups show amounts.
    static std::string FormatPaypal(float dollars);

    static constexpr float turntableCdSeconds = 14400;
    static constexpr int onlineTimeLimit = 216000;  // 60 hours: the counter stops above it
    float turntableCdRemaining = 0;
    int coinTapCount = 0;
    int onlineHours = 0, onlineMinutes = 0;
    float onlineSeconds = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CountDown();
    engine::Routine OnlineTime();
    void ShowOnlineTime(int seconds);
    void ShowSaveNotice();

    engine::Button* btnCoin = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtPaypal = nullptr;
    engine::Button* BtnDailyTask = nullptr;
    engine::Button* BtnTurntable = nullptr;
    engine::Button* BtnIsOrganic = nullptr;
    engine::Text* txtIsOrganic = nullptr;
    engine::Node* trsUpDailyTask = nullptr;
    engine::Node* trsDownDailyTask = nullptr;
    engine::Node* trsUpTurntable = nullptr;
    engine::Node* trsDownTurntable = nullptr;
    engine::Node* saveNotice = nullptr;
    // Weak: the sign-in screen may be destroyed and made anew; then they are looked up again.
    engine::Ref<engine::Slider> onlineSlider;
    engine::Ref<engine::Text> txtPlayingTime;
    engine::Ref<engine::Component> signInLookedUp_;
    engine::Tween coinTween_;
    engine::Tween paypalTween_;
    float paypalShown_ = 0;
};

