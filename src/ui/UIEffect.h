#pragma once
// One configured effect of a UIAnimator: its target, particles, frame animation, preset,
// timing and completion, and the target's state captured before the first play.

#include <functional>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIAnimatorType.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Node;
class ParticleEmitter;
}
class FrameAnimator;
class UIAnimator;

// Raised with the animator when an effect completes; listeners are added in code.
class OnUIEffectComplete {
public:
    void AddListener(std::function<void(UIAnimator&)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(UIAnimator& animator) const {
        for (const auto& listener : listeners_) listener(animator);
    }

private:
    std::vector<std::function<void(UIAnimator&)>> listeners_;
};

struct UIEffect {
    engine::NodeRef target;
    engine::Ref<engine::ParticleEmitter> ps;
    // The frame animation stands for an animation clip: a non-empty clip name plays it.
    engine::Ref<FrameAnimator> ani;
    std::string aniClipName;
    UIAnimatorType action = UIAnimatorType::无;
    engine::Ease ease = engine::Ease::Unset;
    float dur = 0.3f;
    float completeTime = 0;
    UIAnimatorCallbackType onComplete = UIAnimatorCallbackType::None;
    OnUIEffectComplete eventComplete;
    float data1 = 0, data2 = 0;

    // Captured from the target.
    engine::Ref<engine::Graphic> oriGraphic;
    engine::NodeRef oriTarget;
    engine::Vec3 oriLocalPos, oriLocalScale{1, 1, 1};
    engine::Color oriColor;
    float oriRotation = 0;  // world, degrees about z
    engine::Ref<engine::CanvasGroup> oriGroup;
};
