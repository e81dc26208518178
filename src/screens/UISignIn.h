#pragma once
// Daily sign-in: a seven-day calendar claimed once per calendar day (five times the coins
// with a rewarded advert), and four rewards for time played, each claimable once the
// overlay's online-time counter reaches its target. Both tracks credit through one claim
// pop-up ("UIReceive") with a plain button and an advert button.

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "screens/UIMainAllButton.h"

namespace engine {
class Button;
class Node;
class Slider;
class Text;
}  // namespace engine

class UISignIn : public engine::Component, public UIMainAllButton::OnlineButtonScreen {
public:
    static constexpr std::array<int, 7> signInCoins{20, 30, 40, 50, 60, 70, 100};
    static constexpr float onlineSliderMax = 5400;
    static constexpr int adMultiple = 5;

    void SetOnlineBtnOnclick() override;

    void OnSignInItemClick();
    void OnOnlineRewardClick(int index);
    void OnBtnGet();
    void OnBtnMultiples();
    void Close();

    // The coins of the next sign-in day: the cycle restarts after day 7; missed days do not reset it.
    static int TodayCoins(int reciveSignDays);

    int receiveMode = 0;  // 1 the sign-in day, 2 an online reward
    engine::Node* todayItem = nullptr;
    int lastCredit = 0;
    int playedHours = 0, playedMinutes = 0;
    float playedSeconds = 0;

    bool ReceiveOpen() const;
    bool ClaimPending() const { return claimPending_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct DayItem {
        engine::Node* node = nullptr;
        engine::Button* button = nullptr;
        engine::Text* txtDays = nullptr;
        engine::Text* txtCoin = nullptr;
        engine::Node* imgCheck = nullptr;
        engine::Node* imgReceived = nullptr;
    };
    struct OnlineItem {
        engine::Button* button = nullptr;
        engine::Node* icon = nullptr;
        engine::Tween iconTween;
    };

    void FillCalendar();
    void ShowPlayedTime();
    void OpenReceive(const std::string& amount);
    void CloseReceive();
    void CreditSignIn(int multiple);
    void CreditOnline();
    void OnReward();
    void OnUIReceiveGet();
    void OnUISignInCoinAnimation();
    void OnPlayAdSignInTipsChange();
    static void PlayCoinFlight();

    engine::Button* btnClose = nullptr;
    engine::Node* UIReceive = nullptr;
    engine::Node* receiveBG = nullptr;
    engine::Button* BtnMultiples = nullptr;
    engine::Button* BtnGet = nullptr;
    engine::Text* txtCoinNum = nullptr;
    engine::Slider* TimeSlider = nullptr;
    engine::Text* txtPlayingTime = nullptr;
    std::vector<DayItem> days_;
    std::vector<OnlineItem> online_;
    int onlineIndex_ = -1;       // the online reward the pop-up credits
    bool claimPending_ = false;  // one credit per opening of the pop-up
    unsigned adRequest_ = 0;     // an advert answer pays only for the latest request
};
