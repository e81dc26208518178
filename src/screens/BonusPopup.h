#pragma once
// What the bonus pop-ups share: the box popping in and out, a rewarded advert behind
// BtnGet, and a collect button that shows after 2 seconds of every showing and closes the
// pop-up without a reward. The countdown wakes the engine, so the button shows on time in
// an idle window too.

#include <string_view>

#include "engine/Component.h"
#include "game/BoardAds.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class BonusPopup : public engine::Component {
public:
    virtual void OnGet() = 0;
    virtual void OnCollect() = 0;
    bool CollectShown() const { return collectShown; }

    static constexpr float CollectDelay = 2.0f;  // seconds before the collect button shows

    float collectDelay = CollectDelay;
    bool collectShown = false;

protected:
    // `openEvent`: the analytics event sent at every showing.
    explicit BonusPopup(std::string_view openEvent) : openEvent_(openEvent) {}

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    virtual void FindOwnWidgets() {}  // after the shared ones, in Awake
    virtual void BindOwnButtons() {}  // after BtnGet and BtnCollect, in Start
    virtual void Fill() = 0;          // the amount offered, at every showing
    // Starts closing once; false when already closing (the press does nothing more).
    bool BeginClose();
    void Hide();  // pops the box out, then the pop-up goes

    engine::Node* BG = nullptr;
    engine::Node* trsStartPos = nullptr;
    engine::Node* bgStars = nullptr;
    engine::Button* BtnGet = nullptr;
    engine::Button* BtnCollect = nullptr;
    engine::Node* imgCannotGet = nullptr;
    BoardAds::RewardRequest reward_;
    bool closing_ = false;

private:
    std::string_view openEvent_;
};
