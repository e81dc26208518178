#pragma once
// The lucky wheel: one free spin while `truntableTimes` is above 0, otherwise a spin paid
// by a rewarded advert. The prize is drawn before the wheel turns; the wheel then turns two
// full turns plus the drawn angle and hands the prize to its pop-up, which credits it.
//
// A rewarded advert answers only when its reward was earned. The game regaining focus
// after the advert with no reward arrived ends the wait, so "BtnStart" never stays inert.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Random.h"
#include "game/BoardAds.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class UITurntable : public engine::Component {
public:
    struct Prize {
        std::string type;   // "Coin", "Return", "Prompt" or "Refresh"
        int count = 0;
        std::string_view popup;
    };

    // The sector base angle for r in 1..100 (the weighted table).
    static int BaseAngle(int r);
    static int DrawSpinAngle(engine::Random& random);
    // A prop count from d in 0..9: 1-3 (60/30/10 %) or, for the large sector, 3-5 (70/20/10 %).
    static int PropCount(int d, bool large);
    static Prize PrizeOf(int spinAngle, engine::Random& random);

    void OnBtnStart();
    void OnBtnClose();
    void OnStartTruntable();
    void OnTurntableImgPlayChange(bool show);
    bool Spinning() const { return spinning_; }

    static constexpr float SpinSeconds = 3.0f;
    static constexpr float FullTurns = 720.0f;
    // How long after focus returns a reward may still arrive before the advert counts as
    // closed early: the SDK hands its answer over within a frame or two.
    static constexpr float RewardGraceSeconds = 0.5f;

    bool isOnclickBtnStart = false;
    float spinAngle = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void Spin();
    void ShowPrize();
    void ShowImgPlay(bool show);
    void RequestAdvertSpin();
    engine::Routine AdvertClosed();

    engine::Button* BtnClose = nullptr;
    engine::Button* BtnStart = nullptr;
    engine::Node* ImgInTheTurntable = nullptr;
    engine::Node* ImgPlay = nullptr;
    BoardAds::RewardRequest advert_;
    bool spinning_ = false;
};
