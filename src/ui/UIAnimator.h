#pragma once
// Plays a configured list of preset effects on widgets, one after the other: fades,
// slides from or to a screen edge, growing, shrinking, a full turn, a bounce, together
// with particles and a frame animation. Everything comes from the template; each effect
// starts when the one before it completes (after its completeTime, whatever its tweens
// last), and disabling the animator stops the list where it is.
//
// Template settings: "自动播放" (auto play), "目标" (the node hidden or shown on completion),
// "destoryTime" (seconds), "动作列表" (the effects): each {"target", "ps" (a node with a
// ParticleEmitter), "ani" (a node with a FrameAnimator), "aniClipName", "action" (member
// name or value), "ease" (name), "dur", "completeTime", "onComplete" (member name),
// "data1", "data2"}.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIEffect.h"

namespace engine {
class ParticleEmitter;
}

class UIAnimator : public engine::Component {
public:
    using EffectCallback = std::function<void(engine::Node*)>;

    bool autoPlay = false;          // 自动播放
    engine::NodeRef target;         // 目标
    float destoryTime = 0;
    std::vector<UIEffect> actions;  // 动作列表
    std::vector<engine::Ref<engine::ParticleEmitter>> pslist;
    int effectIndex = 0;
    EffectCallback effectCallback;
    bool originCaptured = false;
    engine::Vec3 screenBottomLeft, screenBottomRight, screenTopLeft, screenTopRight;
    UIEffect* currentEffect = nullptr;

    // Runs the list from its first effect; destroys the object after destoryTime when above 0.
    void StartEffect(EffectCallback callback = {});
    // Completes the current effect and starts the next.
    void cb();

    // Starts the animator of `node` that does not play by itself (a screen's exit), if any;
    // `done` runs when its list has completed. False when the node has none.
    static bool PlayExit(engine::Node& node, std::function<void()> done);
    // Hides a screen: after its exit when it has one, else at once.
    static void HideWithExit(engine::Node& node);
    // Cuts a running exit of `node` short, hiding it now, so that opening it again shows it
    // anew rather than being hidden by the exit's end. False when none was running.
    static bool FinishExit(engine::Node& node);

    // A seed for a particle system that does not choose its own: [120752680, 520752680).
    static constexpr int SeedLow = 120752680, SeedHigh = 520752680;

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;

protected:
    void OnDisable() override { exiting_ = false; }

private:
    // Ends every tween this animator's effects started on their targets.
    void KillTweens();
    void TakeViewCorners();
    void Capture(UIEffect& e);
    void SetStartPose(UIEffect& e);
    void RunEffect(size_t index);
    void PlayParticles(UIEffect& e);
    void StartTweens(UIEffect& e);
    engine::Vec3 Edge(const UIEffect& e, int side) const;  // 0 left, 1 right, 2 top, 3 bottom
    engine::Routine CompleteAfter(float seconds);

    bool exiting_ = false;
};
