#pragma once
// Tweens: a handle made from its target and configured by chaining.
//
//   Tween::Scale(node, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(f);
//
// Sections: making tweens · configuring · controlling · killing by target.
// A tween starts in the tweens step of the frame it was made in: its start value is
// read then (after its delay), and each frame adds that frame's delta. Cancel it through
// its handle or by target; a tween whose target is destroyed ends silently, without
// its completion callback. A callback that throws is logged and the frame goes on.

#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Component;
class Node;
class TweenRunner;

enum class LoopType { Restart, Yoyo, Incremental };
enum class Complete { No, Yes };   // Kill(Complete::Yes) jumps to the end and calls back
enum class TimeMode { Scaled, Unscaled };

class Tween {
public:
    Tween() = default;  // an empty handle: every call on it does nothing

    // --- making tweens (target first; the node owns the tween's life)
    static Tween Move(Node* target, Vec3 to, float duration);       // world position
    static Tween MoveX(Node* target, float to, float duration);
    static Tween MoveY(Node* target, float to, float duration);
    static Tween MoveZ(Node* target, float to, float duration);
    static Tween LocalMove(Node* target, Vec3 to, float duration);
    static Tween LocalMoveX(Node* target, float to, float duration);
    static Tween LocalMoveY(Node* target, float to, float duration);
    static Tween LocalMoveZ(Node* target, float to, float duration);
    static Tween AnchorPos(Node* target, Vec2 to, float duration);
    static Tween SizeDelta(Node* target, Vec2 to, float duration);
    static Tween Scale(Node* target, Vec3 to, float duration);
    static Tween Scale(Node* target, float to, float duration);
    static Tween ScaleX(Node* target, float to, float duration);
    static Tween ScaleY(Node* target, float to, float duration);
    // z degrees; the angle is interpolated as given, so 0 -> -1080 makes three turns.
    static Tween Rotate(Node* target, float toDegrees, float duration);       // world
    static Tween LocalRotate(Node* target, float toDegrees, float duration);
    // `target` must implement Fadable (a graphic or a canvas group).
    static Tween Fade(Component* target, float toAlpha, float duration);
    // Jumps `count` times of `height` on the way to `to` (world / local position).
    static Tween Jump(Node* target, Vec3 to, float height, int count, float duration);
    static Tween LocalJump(Node* target, Vec3 to, float height, int count, float duration);
    // A Catmull-Rom path from where the node is through the waypoints, at even speed;
    // `subdivisions` samples per segment measure its length.
    static Tween Path(Node* target, std::vector<Vec3> waypoints, float duration, int subdivisions = 10);
    static Tween LocalPath(Node* target, std::vector<Vec3> waypoints, float duration, int subdivisions = 10);
    // Value tweens: the getter is read when the tween starts, the setter called each frame.
    static Tween To(Node* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(Node* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static Tween To(Node* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static Tween To(Node* owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    // Does nothing for `seconds`, then completes (for a completion callback).
    static Tween Delay(Node* owner, float seconds);

    // --- configuring (chainable)
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops for ever
    Tween& SetRelative(bool relative = true);  // `to` is an offset from the start value
    Tween& From();                             // play from `to` towards the current value
    Tween& SetUpdate(TimeMode mode);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // --- controlling
    bool IsActive() const;     // made and neither completed nor killed
    bool IsPlaying() const;    // active and not paused
    void Kill(Complete complete = Complete::No);
    void Pause();
    void Play();
    float Elapsed() const;     // seconds played of the current loop, delay excluded
    float Duration() const;

    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);  // the project default: OutQuad

    // --- killing by target: every tween whose target is `target` (not its children)
    static int Kill(Node* target, Complete complete = Complete::No);
    static int Kill(Component* target, Complete complete = Complete::No);

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenRunner;
    Tween(Ref<TweenRunner> runner, unsigned index, unsigned generation)
        : runner_(std::move(runner)), index_(index), generation_(generation) {}

    Ref<TweenRunner> runner_;  // empty once the runner is gone, even if another takes its place
    unsigned index_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
