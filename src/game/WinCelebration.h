#pragma once
// The win screen's show, on the screen's node: the panel waits for the last match to
// clear before it scales in, the jingle follows, the rays turn, three stars land one by
// one with a chime each, confetti bursts and the coin amount swells once they have landed.
// The amount is shown whole from the panel's entry: its buttons take taps from then on,
// so a count from 0 would show a reward of "X0" that the buttons already pay.
//
// Driven by the game's time from Begin; Stop ends it where it is (the screen leaves).
// The panel waits while `hold` says so (the board still busy with its last match), for
// at most MaxHoldSeconds. Nothing here allocates after Begin.

#include <array>
#include <functional>

#include "engine/Component.h"

namespace engine {
class Image;
class Node;
class ParticleEmitter;
class Text;
}  // namespace engine

class WinCelebration : public engine::Component {
public:
    // Times after the screen opens...
    static constexpr float PanelDelaySeconds = 0.05f;
    static constexpr float MaxHoldSeconds = 1.5f;
    // ... and after the panel starts to enter.
    static constexpr float JingleAt = 0.12f;  // the match sound (0.42 s) has faded by then
    static constexpr float FirstStarAt = 0.4f;
    static constexpr float StarGapSeconds = 0.28f;
    static constexpr float StarFallSeconds = 0.2f;
    static constexpr float CountAt = 1.3f;       // the amount's swell
    static constexpr float CountSeconds = 0.45f;
    static constexpr float CountSwell = 0.3f;    // of its size, at the top
    static constexpr float RayDegreesPerSecond = 14;
    static constexpr int ConfettiCount = 140;

    // Starts the show for a reward of `coins`; the panel is hidden until its delay is over.
    void Begin(int coins, std::function<bool()> hold = {});
    void Stop() { running_ = false; }
    bool Running() const { return running_; }
    float Elapsed() const { return elapsed_; }
    // Seconds after opening at which the panel began to enter; negative while it waits.
    float PanelAt() const { return panelAt_; }
    int StarsLanded() const { return starsLanded_; }
    int ShownCoins() const { return shownCoins_; }
    engine::ParticleEmitter* Confetti() const { return confetti_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Advance(float from, float to);
    void ShowStar(int index, float sinceStart);
    void ShowCoins(int coins);

    engine::Node* panel_ = nullptr;
    engine::Node* rays_ = nullptr;
    std::array<engine::Node*, 3> stars_{};
    engine::Text* amount_ = nullptr;
    engine::ParticleEmitter* confetti_ = nullptr;
    engine::ParticleEmitter* sparks_ = nullptr;
    int coins_ = 0;
    int shownCoins_ = -1;
    int starsLanded_ = 0;
    float elapsed_ = 0;
    float panelAt_ = -1;
    std::function<bool()> hold_;
    bool running_ = false;
};
