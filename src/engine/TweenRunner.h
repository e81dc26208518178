#pragma once
// The scene's tween store: fixed slots reused through a free list, so running tweens
// cost no allocation per frame. Game code uses Tween; the scene calls Advance.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace engine {

class Fadable;

class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Advance(float deltaTime, float unscaledDeltaTime);  // the frame's tweens step
    int ActiveCount() const { return active_; }
    // Whether the next tweens step moves anything: paused tweens and endless loops held on
    // an inactive node wait for an event that changes that, not for a frame.
    bool AnyDue() const;
    void KillAll(Complete complete = Complete::No);

    enum class Kind {
        Move, MoveX, MoveY, MoveZ, LocalMove, LocalMoveX, LocalMoveY, LocalMoveZ, AnchorPos, SizeDelta,
        Scale, ScaleX, ScaleY, Rotate, LocalRotate, Fade, Jump, LocalJump, Path, LocalPath, Value, Delay,
    };
    struct V4 {
        float v[4] = {0, 0, 0, 0};
    };

    // Makers behind Tween's factories.
    Tween MakeJump(Kind kind, Node* node, V4 to, float height, int count, float duration);
    Tween MakePath(Kind kind, Node* node, std::vector<Vec3> points, float duration, int subdivisions);
    Tween MakeValue(Node* owner, V4 to, float duration, std::function<V4()> get, std::function<void(const V4&)> set);

private:
    friend class Tween;
    struct Slot;

    Tween Make(Kind kind, Node* node, V4 to, float duration);
    Tween MakeFade(Component* target, float to, float duration);
    static Slot* SlotOf(const Tween& handle);  // null for a handle whose runner is gone
    Slot* Find(const Tween& handle);
    const Slot* Find(const Tween& handle) const;

    void Step(unsigned index, float dt);
    bool TargetAlive(const Slot& s) const;
    static bool Held(const Slot& s);
    void Begin(Slot& s);
    void Apply(Slot& s, float eased);
    V4 Read(const Slot& s) const;
    void Write(Slot& s, const V4& value);
    void Finish(unsigned index, bool callBack);
    void Free(unsigned index);
    int KillWhere(const std::function<bool(const Slot&)>& match, Complete complete);

    std::shared_ptr<LifeToken> token_;  // shared with the handles, which outlive the runner
    std::vector<Slot> slots_;
    std::vector<unsigned> free_;
    int active_ = 0;
    unsigned long long step_ = 0;
    bool advancing_ = false;
};

struct TweenRunner::Slot {
    bool used = false;
    unsigned generation = 0;
    unsigned long long bornStep = 0;
    Kind kind = Kind::Delay;
    NodeRef node;
    Ref<Component> component;
    Fadable* fadable = nullptr;
    V4 from, to, change;
    float duration = 0, delay = 0, delayElapsed = 0, elapsed = 0;
    Ease ease = Ease::Unset;
    int loops = 1, loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool relative = false, reversed = false, started = false, paused = false, unscaled = false;
    float jumpHeight = 0;
    int jumpCount = 1;
    int subdivisions = 10;
    std::vector<Vec3> path;          // waypoints as given; the start is prepended when the tween begins
    std::vector<float> pathLengths;  // cumulative length at each sample
    std::function<void()> onComplete, onUpdate;
    std::function<V4()> get;
    std::function<void(const V4&)> set;
};

}  // namespace engine
