/*
 * Plays a win screen as a timeline on one clock. Awake looks up the nodes and builds the two
 * particle emitters, Begin resets the state, and Update adds each frame's time to elapsed_. While
 * panelAt_ is negative the panel waits; once it is set, Advance gets each frame as a from-to span
 * counted from the panel's entry. One-time sounds and bursts depend on that span or on a counter,
 * while scales are computed afresh from the time, so a long frame skips no event.
 */
#include "game/WinCelebration.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/widgets/Text.h"
#include "game/BoardPopup.h"
#include "game/BoardSound.h"
#include "ui/FindWidget.h"

namespace {

constexpr const char* StarPaths[] = {"Content/BG/imgStarL", "Content/BG/imgStarM", "Content/BG/imgStarR"};
constexpr float StarStartScale = 2.4f;

// Half-open, so spans that meet end to end fire an event once: with `at` 0.12, the span 0.10 to
// 0.12 fires and 0.12 to 0.14 does not.
bool Crossed(float from, float to, float at) { return from < at && to >= at; }

engine::ParticleEmitter* MakeConfetti(engine::Node& screen) {
    engine::Node* node = screen.AddChild("Confetti");
    node->rect.anchoredPosition = {0, 420};
    auto* confetti = node->AddComponent<engine::ParticleEmitter>();
    confetti->SetCapacity(WinCelebration::ConfettiCount);
    auto& s = confetti->settings;
    s.lifetime = {2.4f, 3.2f};
    s.speed = {520, 1000};
    s.direction = 90;
    s.spread = 130;
    s.gravity = {0, -900};
    s.drag = 1.1f;
    s.size = {14, 22};
    s.aspect = 0.55f;
    s.spin = {120, 420};
    s.flutter = {1.2f, 2.6f};
    s.radius = 40;
    s.fadeOut = 0.25f;
    confetti->SetColors({{1.0f, 0.36f, 0.42f, 1}, {1.0f, 0.80f, 0.22f, 1}, {0.35f, 0.78f, 1.0f, 1},
                         {0.49f, 0.86f, 0.42f, 1}, {0.72f, 0.52f, 1.0f, 1}, {1, 1, 1, 1}});
    return confetti;
}

engine::ParticleEmitter* MakeSparks(engine::Node& bg) {
    engine::Node* node = bg.AddChild("StarSparks");
    auto* sparks = node->AddComponent<engine::ParticleEmitter>();
    // Room for all three stars' bursts of 12 at once.
    sparks->SetCapacity(36);
    sparks->SetSprite(engine::ProceduralSprite::Disc(16));
    auto& s = sparks->settings;
    s.lifetime = {0.35f, 0.55f};
    s.speed = {160, 320};
    s.drag = 4;
    s.size = {9, 15};
    s.endSize = 0.3f;
    s.fadeOut = 0.6f;
    sparks->SetColors({{1.0f, 0.93f, 0.55f, 1}, {1, 1, 1, 1}});
    return sparks;
}

}  // namespace

void WinCelebration::Awake() {
    engine::Node& n = GetNode();
    panel_ = FindNode(n, "Content");
    rays_ = FindNode(n, "Content/BG/imgRays");
    for (size_t i = 0; i < stars_.size(); ++i) stars_[i] = FindNode(n, StarPaths[i]);
    amount_ = FindWidget<engine::Text>(n, "Content/BG/txtNum");
    // Confetti over the panel, sparks over the stars; neither takes taps.
    confetti_ = MakeConfetti(n);
    if (engine::Node* bg = FindNode(n, "Content/BG")) sparks_ = MakeSparks(*bg);
}

void WinCelebration::Begin(int coins, std::function<bool()> hold) {
    coins_ = coins;
    hold_ = std::move(hold);
    elapsed_ = 0;
    // Negative marks the panel as still waiting; Update tests the sign.
    panelAt_ = -1;
    starsLanded_ = 0;
    // Forces ShowCoins to write the text again, even for the same amount as the last show.
    shownCoins_ = -1;
    running_ = true;
    if (panel_) {
        // A tween still running on the panel from an earlier show would overwrite the zero scale.
        engine::Tween::Kill(panel_);
        panel_->SetLocalScale({0, 0, 0});
    }
    for (engine::Node* star : stars_)
        if (star) star->SetLocalScale({0, 0, 0});
    if (amount_) amount_->GetNode().SetLocalScale({1, 1, 1});
    if (confetti_) confetti_->Clear();
}

void WinCelebration::Update() {
    const float dt = engine::Time::DeltaTime();
    // Comes before the running check, so the rays keep turning after the show has ended or been
    // stopped. The fmod keeps the angle within one turn.
    if (rays_) rays_->SetLocalRotation(std::fmod(rays_->LocalRotation() - RayDegreesPerSecond * dt, 360.0f));
    if (!running_ || dt <= 0) return;
    elapsed_ += dt;
    if (panelAt_ < 0) {
        // The first 0.05 s hold without asking hold_. After that the callback is asked each frame,
        // and from 1.5 s on its answer no longer counts.
        const bool held = elapsed_ < PanelDelaySeconds || (elapsed_ < MaxHoldSeconds && hold_ && hold_());
        if (held) return;
        panelAt_ = elapsed_;
        BoardPopup::PopIn(panel_);
        ShowCoins(coins_);
        if (confetti_) confetti_->Burst(ConfettiCount);
    }
    const float since = elapsed_ - panelAt_;
    // On the entry frame this is the span -dt to 0, so nothing timed after the entry fires yet.
    Advance(since - dt, since);
}

void WinCelebration::Advance(float from, float to) {
    if (Crossed(from, to, JingleAt)) BoardSound::Play("LevelUpSound");
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i) {
        // With the header's times the stars start at 0.4, 0.68 and 0.96 s, and the last lands at
        // 1.16 s, before the swell at 1.3 s.
        const float start = FirstStarAt + StarGapSeconds * static_cast<float>(i);
        if (to >= start) ShowStar(i, to - start);
    }
    if (to >= CountAt) {
        const float t = std::clamp((to - CountAt) / CountSeconds, 0.0f, 1.0f);
        // Half a sine wave: 1 at the start, 1.3 at t = 0.5, and exactly 1 at the end so that no
        // rounding error stays in the scale.
        const float scale = t >= 1 ? 1.0f : 1 + CountSwell * std::sin(t * 3.14159265f);
        if (amount_) amount_->GetNode().SetLocalScale({scale, scale, 1});
        // The swell is the last event, so the show ends here, 1.75 s after the panel's entry.
        if (t >= 1) running_ = false;
    }
}

void WinCelebration::ShowStar(int index, float sinceStart) {
    engine::Node* star = stars_[static_cast<size_t>(index)];
    if (!star) return;
    // A fast fall from large to its place, then a small bounce as it lands.
    float scale = 1;
    if (sinceStart < StarFallSeconds) {
        const float t = sinceStart / StarFallSeconds;
        // Quadratic, so the fall speeds up: 2.4 at t = 0, 2.05 at t = 0.5, 1 at t = 1.
        scale = StarStartScale + (1 - StarStartScale) * t * t;
    } else if (sinceStart < StarFallSeconds + 0.16f) {
        const float t = (sinceStart - StarFallSeconds) / 0.16f;
        scale = 1 + 0.14f * std::sin(t * 3.14159265f) * (1 - t);
    }
    star->SetLocalScale({scale, scale, 1});
    // starsLanded_ equals the index only until this star is counted, which gives one chime and one
    // burst per star although this runs every frame. Advance goes through the stars in ascending
    // order, so several can land in one long frame.
    if (sinceStart >= StarFallSeconds && starsLanded_ == index) {
        ++starsLanded_;
        BoardSound::Play("CollectCoinStar");
        if (sparks_) {
            // The star and the spark emitter are both placed under BG, so the star's local
            // position serves as the burst point.
            const engine::Vec3 at = star->LocalPosition();
            sparks_->Burst(12, {at.x, at.y});
        }
    }
}

void WinCelebration::ShowCoins(int coins) {
    if (coins == shownCoins_ || !amount_) return;
    shownCoins_ = coins;
    amount_->SetText(fmt::format("X{0}", coins));
}
