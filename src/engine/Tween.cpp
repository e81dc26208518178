/*
 * Makes tweens and plays them from slots in a scene's runner. Values from a float to a colour are
 * packed into four floats, so the same loops do interpolation, offsets and loop shifts. Advance
 * walks the slots and passes those due to Step, which waits out the delay, has Begin read the
 * start value once, then eases the time and lets Apply compute the value and Write store it.
 * Finish can write the end value and call back, and it frees the slot. Callbacks may add or kill
 * tweens midway, so slots are addressed by index, and handles carry a generation to recognise a
 * reused slot.
 */
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/EngineState.h"
#include "engine/Fadable.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenRunner.h"

namespace engine {
namespace {

using V4 = TweenRunner::V4;

// Unused components are zero, so adding, subtracting or scaling all four floats leaves them at
// zero whatever the source type.
V4 Of(float x) { return V4{{x, 0, 0, 0}}; }
V4 Of(Vec2 v) { return V4{{v.x, v.y, 0, 0}}; }
V4 Of(Vec3 v) { return V4{{v.x, v.y, v.z, 0}}; }
V4 Of(Color c) { return V4{{c.r, c.g, c.b, c.a}}; }
Vec2 AsVec2(const V4& v) { return {v.v[0], v.v[1]}; }
Vec3 AsVec3(const V4& v) { return {v.v[0], v.v[1], v.v[2]}; }
Color AsColor(const V4& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

// Curve between p1 and p2, with p0 and p3 shaping the tangents. At t = 0 only the 2 * b term is
// left, giving p1; at t = 1 the weights of a, b and d cancel, giving p2. Neighbouring segments
// therefore meet at their shared waypoint.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto f = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

// Points of a path through `pts` at global parameter u in [0, pts.size() - 1].
Vec3 PathPoint(const std::vector<Vec3>& pts, float u) {
    int segments = static_cast<int>(pts.size()) - 1;
    // With fewer than two points there is no segment, and the mirrored ends below would index past
    // the list.
    if (segments <= 0) return pts.empty() ? Vec3{} : pts[0];
    // The whole part of u picks the segment and the rest is t. The clamp puts u = segments into
    // the last segment with t = 1. A u outside the range stays in the end segment with t below 0
    // or above 1, so an overshooting ease runs on along the curve.
    int i = std::clamp(static_cast<int>(u), 0, segments - 1);
    float t = u - static_cast<float>(i);
    auto at = [&](int k) {
        // Mirrored ends keep the curve's first and last tangent pointing along the path.
        if (k < 0) return pts[0] * 2.0f - pts[1];
        if (k > segments) return pts[segments] * 2.0f - pts[segments - 1];
        return pts[k];
    };
    return CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t);
}

float Distance(Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The runner belongs to the scene the node is in at the moment of the call.
TweenRunner* RunnerOf(Node* node) { return node ? &node->GetScene().Tweens() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- Tween: making

Tween Tween::Move(Node* n, Vec3 to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::Move, n, Of(to), d) : Tween{}; }
// Single-axis and angle tweens carry their one number in v[0], whichever axis it is for; the kind
// tells Read and Write where it belongs.
Tween Tween::MoveX(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::MoveX, n, Of(to), d) : Tween{}; }
Tween Tween::MoveY(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::MoveY, n, Of(to), d) : Tween{}; }
Tween Tween::MoveZ(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::MoveZ, n, Of(to), d) : Tween{}; }
Tween Tween::LocalMove(Node* n, Vec3 to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::LocalMove, n, Of(to), d) : Tween{}; }
Tween Tween::LocalMoveX(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::LocalMoveX, n, Of(to), d) : Tween{}; }
Tween Tween::LocalMoveY(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::LocalMoveY, n, Of(to), d) : Tween{}; }
Tween Tween::LocalMoveZ(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::LocalMoveZ, n, Of(to), d) : Tween{}; }
Tween Tween::AnchorPos(Node* n, Vec2 to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::AnchorPos, n, Of(to), d) : Tween{}; }
Tween Tween::SizeDelta(Node* n, Vec2 to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::SizeDelta, n, Of(to), d) : Tween{}; }
Tween Tween::Scale(Node* n, Vec3 to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::Scale, n, Of(to), d) : Tween{}; }
// Scales z as well as x and y; a null node is handled by the overload called here.
Tween Tween::Scale(Node* n, float to, float d) { return Scale(n, Vec3{to, to, to}, d); }
Tween Tween::ScaleX(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::ScaleX, n, Of(to), d) : Tween{}; }
Tween Tween::ScaleY(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::ScaleY, n, Of(to), d) : Tween{}; }
Tween Tween::Rotate(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::Rotate, n, Of(to), d) : Tween{}; }
Tween Tween::LocalRotate(Node* n, float to, float d) { return n ? RunnerOf(n)->Make(TweenRunner::Kind::LocalRotate, n, Of(to), d) : Tween{}; }

// The component is the target here, not its node, so a fade is ended through the component
// overload of Kill.
Tween Tween::Fade(Component* target, float to, float d) {
    if (!target) return {};
    return target->GetNode().GetScene().Tweens().MakeFade(target, to, d);
}

Tween Tween::Jump(Node* n, Vec3 to, float h, int c, float d) {
    return n ? RunnerOf(n)->MakeJump(TweenRunner::Kind::Jump, n, Of(to), h, c, d) : Tween{};
}
Tween Tween::LocalJump(Node* n, Vec3 to, float h, int c, float d) {
    return n ? RunnerOf(n)->MakeJump(TweenRunner::Kind::LocalJump, n, Of(to), h, c, d) : Tween{};
}
Tween Tween::Path(Node* n, std::vector<Vec3> w, float d, int s) {
    return n ? RunnerOf(n)->MakePath(TweenRunner::Kind::Path, n, std::move(w), d, s) : Tween{};
}
Tween Tween::LocalPath(Node* n, std::vector<Vec3> w, float d, int s) {
    return n ? RunnerOf(n)->MakePath(TweenRunner::Kind::LocalPath, n, std::move(w), d, s) : Tween{};
}

// Adapts typed accessors to V4 so the runner needs a single Value kind. The closures own the
// getter and setter until the slot is freed. A missing owner, getter or setter gives an empty
// handle, so Read and Write can call both without checking.
template <class T>
static Tween MakeValue(Node* owner, std::function<T()> get, std::function<void(T)> set, T to, float d) {
    if (!owner || !get || !set) return {};
    return RunnerOf(owner)->MakeValue(owner, Of(to), d, [get = std::move(get)] { return Of(get()); },
                                      [set = std::move(set)](const V4& v) {
                                          // Must mirror the Of overloads: a type packed there has
                                          // to be unpacked from the same components here.
                                          if constexpr (std::is_same_v<T, float>) set(v.v[0]);
                                          else if constexpr (std::is_same_v<T, Vec2>) set(AsVec2(v));
                                          else if constexpr (std::is_same_v<T, Vec3>) set(AsVec3(v));
                                          else set(AsColor(v));
                                      });
}

Tween Tween::To(Node* o, std::function<float()> g, std::function<void(float)> s, float to, float d) { return MakeValue<float>(o, std::move(g), std::move(s), to, d); }
Tween Tween::To(Node* o, std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 to, float d) { return MakeValue<Vec2>(o, std::move(g), std::move(s), to, d); }
Tween Tween::To(Node* o, std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 to, float d) { return MakeValue<Vec3>(o, std::move(g), std::move(s), to, d); }
Tween Tween::To(Node* o, std::function<Color()> g, std::function<void(Color)> s, Color to, float d) { return MakeValue<Color>(o, std::move(g), std::move(s), to, d); }

Tween Tween::Delay(Node* owner, float seconds) {
    if (!owner) return {};
    // The wait is kept in the slot's delay and the duration is zero, so the tween completes in the
    // step that passes the delay. Duration() reports 0 for it, and a later SetDelay replaces the
    // wait instead of adding to it.
    return RunnerOf(owner)->Make(TweenRunner::Kind::Delay, owner, {}, 0).SetDelay(seconds);
}

// ---------------------------------------------------------------- Tween: configuring

#define MORVANTA_TWEEN_SET(body)                  \
    if (auto* s = TweenRunner::SlotOf(*this)) { body; } \
    return *this

// The setters look the slot up on each call, so a stale handle changes nothing and still returns
// itself for chaining.
Tween& Tween::SetEase(Ease ease) { MORVANTA_TWEEN_SET(s->ease = ease); }
Tween& Tween::SetDelay(float seconds) { MORVANTA_TWEEN_SET(s->delay = std::max(seconds, 0.0f)); }
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, the endless marker, and 0 becomes 1, so a finite tween plays
    // at least once.
    MORVANTA_TWEEN_SET(s->loops = loops < 0 ? -1 : std::max(loops, 1); s->loopType = type);
}
Tween& Tween::SetRelative(bool relative) { MORVANTA_TWEEN_SET(s->relative = relative); }
// The target jumps to the given value at once (also during a delay) and plays back to
// where it was; chain SetRelative before From.
Tween& Tween::From() {
    // Calling Begin here marks the tween as started, so Step will not read the start value again
    // after the delay. A tween that has already started is left as it is.
    MORVANTA_TWEEN_SET(if (!s->started && runner_->TargetAlive(*s)) {
        s->reversed = true;
        runner_->Begin(*s);
        runner_->Apply(*s, 0);
    });
}
Tween& Tween::SetUpdate(TimeMode mode) { MORVANTA_TWEEN_SET(s->unscaled = mode == TimeMode::Unscaled); }
Tween& Tween::OnComplete(std::function<void()> callback) { MORVANTA_TWEEN_SET(s->onComplete = std::move(callback)); }
Tween& Tween::OnUpdate(std::function<void()> callback) { MORVANTA_TWEEN_SET(s->onUpdate = std::move(callback)); }

#undef MORVANTA_TWEEN_SET

// ---------------------------------------------------------------- Tween: controlling

bool Tween::IsActive() const { return TweenRunner::SlotOf(*this) != nullptr; }
// Also true while the delay runs and while an endless loop is held on an inactive node.
bool Tween::IsPlaying() const {
    auto* s = TweenRunner::SlotOf(*this);
    return s && !s->paused;
}

void Tween::Kill(Complete complete) {
    if (!TweenRunner::SlotOf(*this)) return;
    runner_->Finish(index_, complete == Complete::Yes);
}

// Advance passes over a paused slot entirely, so its delay stops counting too.
void Tween::Pause() {
    if (auto* s = TweenRunner::SlotOf(*this)) s->paused = true;
}
void Tween::Play() {
    if (auto* s = TweenRunner::SlotOf(*this)) s->paused = false;
}
float Tween::Elapsed() const {
    auto* s = TweenRunner::SlotOf(*this);
    return s ? s->elapsed : 0;
}
float Tween::Duration() const {
    auto* s = TweenRunner::SlotOf(*this);
    return s ? s->duration : 0;
}

Ease Tween::DefaultEase() { return EngineState::Current().defaultEase; }
// Unset is replaced because Step uses the default for tweens whose ease is Unset, and so needs a
// real curve here. That lookup happens at each step, so a new default also changes tweens already
// running without an ease of their own.
void Tween::SetDefaultEase(Ease ease) { EngineState::Current().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

int Tween::Kill(Node* target, Complete complete) {
    if (!target) return 0;
    // A fade slot also stores its component's node, so fades have to be excluded by kind here.
    return target->GetScene().Tweens().KillWhere(
        [target](const TweenRunner::Slot& s) { return s.kind != TweenRunner::Kind::Fade && s.node.Get() == target; },
        complete);
}

int Tween::Kill(Component* target, Complete complete) {
    if (!target) return 0;
    // The component reference is filled in by MakeFade only, so this ends fades and leaves tweens
    // on the component's node alone.
    return target->GetNode().GetScene().Tweens().KillWhere(
        [target](const TweenRunner::Slot& s) { return s.component.Get() == target; }, complete);
}

// ---------------------------------------------------------------- TweenRunner

TweenRunner::TweenRunner() : token_(std::make_shared<LifeToken>()) {}

// Handles share the token, so clearing the flag is what lets them find out that the runner is
// gone.
TweenRunner::~TweenRunner() { token_->alive = false; }

TweenRunner::Slot* TweenRunner::SlotOf(const Tween& h) {
    TweenRunner* runner = h.runner_.Get();
    return runner ? runner->Find(h) : nullptr;
}

// A handle matches only in its own runner, while the slot is in use and the generation is the one
// it was made with. If slot 3 was freed and reused, its generation went from 1 to 2, and a handle
// holding 1 finds nothing.
TweenRunner::Slot* TweenRunner::Find(const Tween& h) {
    if (h.runner_ != this || h.index_ >= slots_.size()) return nullptr;
    Slot& s = slots_[h.index_];
    return s.used && s.generation == h.generation_ ? &s : nullptr;
}

const TweenRunner::Slot* TweenRunner::Find(const Tween& h) const { return const_cast<TweenRunner*>(this)->Find(h); }

// Takes the most recently freed slot, or appends one. Appending can move the whole vector, so a
// Slot reference held across a call to this method may dangle; the other makers therefore look the
// slot up by index afterwards.
Tween TweenRunner::Make(Kind kind, Node* node, V4 to, float duration) {
    unsigned index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<unsigned>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    unsigned generation = s.generation + 1;
    // The two vectors are taken out before the slot is reset and put back empty, so a reused slot
    // can keep their capacity.
    std::vector<Vec3> path = std::move(s.path);
    std::vector<float> lengths = std::move(s.pathLengths);
    s = Slot{};
    path.clear();
    lengths.clear();
    s.path = std::move(path);
    s.pathLengths = std::move(lengths);
    s.used = true;
    s.generation = generation;
    // A tween made by a callback during Advance may land in a slot the loop has yet to reach; the
    // stamp makes the loop skip it until the next step. Outside Advance the stamp is 0, which
    // cannot match because step_ is raised before the loop.
    s.bornStep = advancing_ ? step_ : 0;
    s.kind = kind;
    if (node) s.node = node->Ref();
    s.to = to;
    s.duration = std::max(duration, 0.0f);
    ++active_;
    return Tween(Ref<TweenRunner>(this, token_), index, generation);
}

// The target must not be null, which Tween::Fade checks. The cast result is a plain pointer, so it
// is kept next to a component reference that tells whether it may still be used.
Tween TweenRunner::MakeFade(Component* target, float to, float duration) {
    auto* fadable = dynamic_cast<Fadable*>(target);
    if (!fadable) {
        Log::Error("Tween: cannot fade \"{}\": its {} has no opacity", target->GetNode().Path(),
                   target->ClassName().empty() ? "component" : target->ClassName());
        return {};
    }
    Tween t = Make(Kind::Fade, &target->GetNode(), Of(to), duration);
    Slot& s = slots_[t.index_];
    s.component = target->SelfRef();
    s.fadable = fadable;
    return t;
}

Tween TweenRunner::MakeValue(Node* owner, V4 to, float duration, std::function<V4()> get,
                             std::function<void(const V4&)> set) {
    Tween t = Make(Kind::Value, owner, to, duration);
    Slot& s = slots_[t.index_];
    s.get = std::move(get);
    s.set = std::move(set);
    return t;
}

Tween TweenRunner::MakeJump(Kind kind, Node* n, V4 to, float height, int count, float duration) {
    Tween t = Make(kind, n, to, duration);
    Slot& s = slots_[t.index_];
    s.jumpHeight = height;
    // At least one hop, so the phase in Apply advances with the eased value.
    s.jumpCount = std::max(count, 1);
    return t;
}

Tween TweenRunner::MakePath(Kind kind, Node* n, std::vector<Vec3> points, float duration, int subdivisions) {
    // The end point is not known yet: Begin sets it from the last waypoint once the start has been
    // prepended.
    Tween t = Make(kind, n, {}, duration);
    Slot& s = slots_[t.index_];
    s.path.assign(points.begin(), points.end());
    s.subdivisions = std::max(subdivisions, 1);
    return t;
}

bool TweenRunner::TargetAlive(const Slot& s) const {
    // A component can go before its node does, so a fade depends on the component and not on the
    // node.
    if (s.kind == Kind::Fade) return static_cast<bool>(s.component);
    return static_cast<bool>(s.node);
}

// An endless loop on a node out of the active tree shows nothing and would keep every
// frame busy: it holds where it is and plays on when the node is shown again. A finite
// tween plays to its end, since callers wait for its completion.
bool TweenRunner::Held(const Slot& s) {
    if (s.loops >= 0) return false;
    // A held tween is not stepped, so neither its delay nor its elapsed time moves and it resumes
    // without catching up.
    const Node* n = s.node.Get();
    return n && !n->ActiveInHierarchy();
}

// A slot whose target is gone counts as due, because Advance still has to free it.
bool TweenRunner::AnyDue() const {
    for (const Slot& s : slots_)
        if (s.used && !s.paused && !(TargetAlive(s) && Held(s))) return true;
    return false;
}

void TweenRunner::Advance(float dt, float unscaledDt) {
    ++step_;
    advancing_ = true;
    // The size is read again on each turn and the slot fetched by index, since a callback in Step
    // may append slots.
    for (unsigned i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.used || s.paused || s.bornStep == step_) continue;
        if (!TargetAlive(s)) {
            Free(i);  // the target is gone: end silently
            continue;
        }
        if (Held(s)) continue;
        Step(i, s.unscaled ? unscaledDt : dt);
    }
    advancing_ = false;
}

// Plays one slot forward by dt: first the delay, then as many loops as the time covers, applying
// the value and running the update callback for each loop it touches.
void TweenRunner::Step(unsigned index, float dt) {
    Slot& s = slots_[index];
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        // The tolerance absorbs rounding in the summed deltas, which could otherwise cost one more
        // frame of waiting.
        if (s.delayElapsed < s.delay - 1e-5f) return;
        // With a delay of 0.5 and 0.49 already waited, a frame of 0.03 reaches 0.52 and 0.02 of it
        // is played.
        dt = std::max(s.delayElapsed - s.delay, 0.0f);  // the part of this frame past the delay plays
    }
    if (!s.started) Begin(s);
    s.elapsed += dt;
    while (true) {
        Slot& cur = slots_[index];
        // Time is converted once: t in [0, 1], a zero duration is complete at once.
        // Frame deltas add up with rounding error; a hair short of the end is the end.
        float t = cur.duration <= 0 || cur.elapsed >= cur.duration - 1e-5f ? 1.0f : cur.elapsed / cur.duration;
        bool backwards = cur.loopType == LoopType::Yoyo && (cur.loopsDone % 2 == 1);
        // On the way back the time is mirrored before easing, so a yoyo retraces the same curve in
        // reverse.
        float eased = Evaluate(cur.ease == Ease::Unset ? Tween::DefaultEase() : cur.ease, backwards ? 1 - t : t);
        Apply(cur, eased);
        if (cur.onUpdate) {
            // Runs a copy, because killing the tween from inside its own callback clears the
            // stored function while it executes.
            auto callback = cur.onUpdate;
            try {
                callback();
            } catch (const std::exception& e) {
                Log::Exception(fmt::format("Tween: update callback threw: {}", e.what()));
            }
        }
        // The callback may have made tweens and moved the slots, so the earlier reference cannot
        // be used from here on.
        Slot& after = slots_[index];
        if (!after.used) return;
        if (t < 1) return;
        ++after.loopsDone;
        // loopsDone is raised before this test, so a single-loop tween finishes here on its first
        // pass. An endless tween has loops at -1 and skips it.
        if (after.loops >= 0 && after.loopsDone >= after.loops) {
            Finish(index, true);
            return;
        }
        // Keeps the overshoot: with a duration of 0.5 and 1.2 elapsed, two loops complete and the
        // third starts with 0.2, which is t = 0.4.
        after.elapsed = after.duration <= 0 ? 0 : std::max(after.elapsed - after.duration, 0.0f);
        if (after.loopType == LoopType::Incremental)
            for (int k = 0; k < 4; ++k) {
                // Each new loop starts where the last ended: from 0 with a change of 10, the
                // second loop runs from 10 to 20.
                after.from.v[k] += after.change.v[k];
            }
        if (after.duration <= 0) return;  // an endless zero-length loop plays once per frame
        // Time past the loop's end plays on in the next loop, within this same frame.
    }
}

// The caller must know that the target is alive, since neither the node nor the fadable pointer is
// checked here.
V4 TweenRunner::Read(const Slot& s) const {
    Node* n = s.node.Get();
    switch (s.kind) {
        case Kind::Move: case Kind::Jump: case Kind::Path: return Of(n->Position());
        case Kind::MoveX: return Of(n->Position().x);
        case Kind::MoveY: return Of(n->Position().y);
        case Kind::MoveZ: return Of(n->Position().z);
        case Kind::LocalMove: case Kind::LocalJump: case Kind::LocalPath: case Kind::Delay: return Of(n->LocalPosition());
        case Kind::LocalMoveX: return Of(n->LocalPosition().x);
        case Kind::LocalMoveY: return Of(n->LocalPosition().y);
        case Kind::LocalMoveZ: return Of(n->LocalPosition().z);
        case Kind::AnchorPos: return Of(n->rect.anchoredPosition);
        case Kind::SizeDelta: return Of(n->rect.sizeDelta);
        case Kind::Scale: return Of(n->LocalScale());
        case Kind::ScaleX: return Of(n->LocalScale().x);
        case Kind::ScaleY: return Of(n->LocalScale().y);
        case Kind::Rotate: return Of(n->Rotation());
        case Kind::LocalRotate: return Of(n->LocalRotation());
        case Kind::Fade: return Of(s.fadable->Alpha());
        case Kind::Value: return s.get();
    }
    return {};
}

// Single-axis kinds read the current vector and replace one component, so a MoveX and a MoveY can
// run on the same node without undoing each other.
void TweenRunner::Write(Slot& s, const V4& v) {
    Node* n = s.node.Get();
    auto with = [](Vec3 p, int axis, float x) {
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = x;
        return p;
    };
    switch (s.kind) {
        case Kind::Move: case Kind::Jump: case Kind::Path: n->SetPosition(AsVec3(v)); break;
        case Kind::MoveX: n->SetPosition(with(n->Position(), 0, v.v[0])); break;
        case Kind::MoveY: n->SetPosition(with(n->Position(), 1, v.v[0])); break;
        case Kind::MoveZ: n->SetPosition(with(n->Position(), 2, v.v[0])); break;
        case Kind::LocalMove: case Kind::LocalJump: case Kind::LocalPath: n->SetLocalPosition(AsVec3(v)); break;
        case Kind::LocalMoveX: n->SetLocalPosition(with(n->LocalPosition(), 0, v.v[0])); break;
        case Kind::LocalMoveY: n->SetLocalPosition(with(n->LocalPosition(), 1, v.v[0])); break;
        case Kind::LocalMoveZ: n->SetLocalPosition(with(n->LocalPosition(), 2, v.v[0])); break;
        case Kind::AnchorPos: n->rect.anchoredPosition = AsVec2(v); break;
        case Kind::SizeDelta: n->rect.sizeDelta = AsVec2(v); break;
        case Kind::Scale: n->SetLocalScale(AsVec3(v)); break;
        case Kind::ScaleX: n->SetLocalScale(with(n->LocalScale(), 0, v.v[0])); break;
        case Kind::ScaleY: n->SetLocalScale(with(n->LocalScale(), 1, v.v[0])); break;
        case Kind::Rotate: n->SetRotation(v.v[0]); break;
        case Kind::LocalRotate: n->SetLocalRotation(v.v[0]); break;
        case Kind::Fade: s.fadable->SetAlpha(v.v[0]); break;
        case Kind::Value: s.set(v); break;
        case Kind::Delay: break;
    }
}

// Fixes the two ends and the change between them. Run it once per tween, because it overwrites the
// given target and, for paths, inserts a point.
void TweenRunner::Begin(Slot& s) {
    s.started = true;
    V4 current = s.kind == Kind::Delay ? V4{} : Read(s);
    V4 target = s.to;
    if (s.relative)
        for (int k = 0; k < 4; ++k) target.v[k] = current.v[k] + s.to.v[k];
    // The offset is resolved before the swap: a current value of 5 and a relative 3 give a target
    // of 8, so the reversed tween runs from 8 back to 5.
    if (s.reversed) std::swap(current, target);
    s.from = current;
    s.to = target;
    for (int k = 0; k < 4; ++k) s.change.v[k] = s.to.v[k] - s.from.v[k];
    if (s.kind == Kind::Path || s.kind == Kind::LocalPath) {
        s.path.insert(s.path.begin(), AsVec3(s.from));
        s.to = Of(s.path.back());
        // Three waypoints plus the start make three segments; at 10 subdivisions that is 30
        // samples and 31 lengths, counting the leading zero.
        int samples = (static_cast<int>(s.path.size()) - 1) * s.subdivisions;
        s.pathLengths.assign(1, 0.0f);
        Vec3 prev = s.path.front();
        for (int i = 1; i <= samples; ++i) {
            Vec3 p = PathPoint(s.path, static_cast<float>(i) / static_cast<float>(s.subdivisions));
            // Sums straight chords between samples, so more subdivisions follow the curve's length
            // more closely.
            s.pathLengths.push_back(s.pathLengths.back() + Distance(prev, p));
            prev = p;
        }
    }
}

void TweenRunner::Apply(Slot& s, float e) {
    if (s.kind == Kind::Delay) return;
    if (s.kind == Kind::Path || s.kind == Kind::LocalPath) {
        // With no waypoints or no length there is nothing to travel and no length to divide by, so
        // the last point is written directly.
        if (s.path.size() < 2 || s.pathLengths.back() <= 0) {
            Write(s, Of(s.path.empty() ? AsVec3(s.from) : s.path.back()));
            return;
        }
        // Even speed: find the sample whose cumulative length brackets the distance travelled.
        float want = e * s.pathLengths.back();
        auto it = std::upper_bound(s.pathLengths.begin(), s.pathLengths.end(), want);
        // upper_bound returns the end when want is the full length; the clamp keeps both i - 1 and
        // i valid there and for a negative want.
        size_t i = std::clamp<size_t>(static_cast<size_t>(it - s.pathLengths.begin()), 1, s.pathLengths.size() - 1);
        float a = s.pathLengths[i - 1], b = s.pathLengths[i];
        float f = b > a ? (want - a) / (b - a) : 0;
        // Turns the sample position back into a path parameter. With lengths 0, 2, 6, one
        // subdivision and e = 0.5, want is 3, i is 2, f is 0.25 and u is 1.25.
        float u = (static_cast<float>(i - 1) + f) / static_cast<float>(s.subdivisions);
        Write(s, Of(PathPoint(s.path, u)));
        return;
    }
    V4 v;
    for (int k = 0; k < 4; ++k) v.v[k] = s.from.v[k] + s.change.v[k] * e;
    if (s.kind == Kind::Jump || s.kind == Kind::LocalJump) {
        float phase = e * static_cast<float>(s.jumpCount);
        float f = phase - std::floor(phase);
        if (e >= 1) f = 0;
        // A parabola that is 0 at both ends of a hop and jumpHeight in its middle. With two hops,
        // e = 0.25 gives f = 0.5, the first peak, and e = 0.5 gives f = 0, the landing. The test
        // above stops an ease that passes 1 from starting another hop.
        v.v[1] += s.jumpHeight * 4 * f * (1 - f);
    }
    Write(s, v);
}

// Ends a tween. With callBack set, it first writes the final value to a living target, calling
// Begin if the tween had not started, so a kill during the delay still lands on the right end.
void TweenRunner::Finish(unsigned index, bool callBack) {
    Slot& s = slots_[index];
    if (callBack && TargetAlive(s)) {
        if (!s.started) Begin(s);
        // An even number of yoyo loops ends back at the start value, so 2 loops write e = 0 and 3
        // loops write e = 1.
        bool backwards = s.loopType == LoopType::Yoyo && s.loops > 0 && (s.loops % 2 == 0);
        Apply(s, backwards ? 0.0f : 1.0f);
    }
    auto callback = std::move(slots_[index].onComplete);
    // Freed before the callback runs, so the callback sees this tween as inactive and may make a
    // new one in the same slot.
    Free(index);
    if (!callBack || !callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("Tween: completion callback threw: {}", e.what()));
    } catch (...) {
        Log::Exception("Tween: completion callback threw");
    }
}

void TweenRunner::Free(unsigned index) {
    Slot& s = slots_[index];
    // Prevents the index from entering the free list twice, which would give one slot to two
    // tweens.
    if (!s.used) return;
    s.used = false;
    // Dropping the functions releases whatever they captured now, not when the slot is next
    // reused. The generation stays, since used already turns old handles away and Make raises it.
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.get = nullptr;
    s.set = nullptr;
    s.node.Reset();
    s.component.Reset();
    s.fadable = nullptr;
    free_.push_back(index);
    --active_;
}

// Ends the matching tweens and returns how many. Free slots are skipped before the match, as they
// still hold values from their last tween.
int TweenRunner::KillWhere(const std::function<bool(const Slot&)>& match, Complete complete) {
    int count = 0;
    for (unsigned i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used || !match(slots_[i])) continue;
        Finish(i, complete == Complete::Yes);
        ++count;
    }
    return count;
}

void TweenRunner::KillAll(Complete complete) {
    KillWhere([](const Slot&) { return true; }, complete);
}

}  // namespace engine
