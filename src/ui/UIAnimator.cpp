/*
 * Steps through the effects by a chain of calls: StartEffect runs the first, RunEffect starts its
 * particles, tweens and frame animation, and cb, called at once or by a timer, completes it and
 * runs the next. Configure fills the list, Awake links the components, and each enable sets the
 * start poses, having first recorded the resting values of any new target. Entering tweens end at
 * those recorded values. The static methods drive a screen's exit: PlayExit picks an animator that
 * does not play by itself, and the exiting_ flag decides whether the end of its list still counts.
 */
#include "ui/UIAnimator.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SettingsReader.h"
#include "engine/Tween.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/WidgetSystem.h"
#include "ui/FrameAnimator.h"
#include "ui/TweenExt.h"

namespace {

using engine::Vec3;
using Type = UIAnimatorType;

// These values are the side numbers Edge takes, so their order must stay; -1 in a Preset means no
// edge.
enum Side { Left, Right, Top, Bottom };

// What a preset does: the start pose set on enable and the tweens it runs.
struct Preset {
    bool startHidden = false;  // opacity 0 on enable
    int startEdge = -1;        // placed beyond this edge on enable
    bool startScaledOut = false;
    bool fadeIn = false, fadeOut = false;
    int toEdge = -1;           // moves beyond this edge
    bool moveBack = false;     // moves to the captured position
};

// Each row fills Preset in field order, so a field inserted in the middle would shift the values
// of every row. 从左淡入, for one, starts hidden beyond the left edge, then fades in and moves back.
// The turns and the bounce have no row: they get the empty preset and StartTweens handles them by
// type.
Preset PresetOf(Type t) {
    switch (t) {
        case Type::从左淡入: return {true, Left, false, true, false, -1, true};
        case Type::从右淡入: return {true, Right, false, true, false, -1, true};
        case Type::从上淡入: return {true, Top, false, true, false, -1, true};
        case Type::从下淡入: return {true, Bottom, false, true, false, -1, true};
        case Type::从左淡出: return {false, -1, false, false, true, Left, false};
        case Type::从右淡出: return {false, -1, false, false, true, Right, false};
        case Type::从上淡出: return {false, -1, false, false, true, Top, false};
        case Type::从下淡出: return {false, -1, false, false, true, Bottom, false};
        case Type::从左移入: return {false, Left, false, false, false, -1, true};
        case Type::从右移入: return {false, Right, false, false, false, -1, true};
        case Type::从上移入: return {false, Top, false, false, false, -1, true};
        case Type::从下移入: return {false, Bottom, false, false, false, -1, true};
        case Type::从左移出: return {false, -1, false, false, false, Left, false};
        case Type::从右移出: return {false, -1, false, false, false, Right, false};
        case Type::从上移出: return {false, -1, false, false, false, Top, false};
        case Type::从下移出: return {false, -1, false, false, false, Bottom, false};
        case Type::渐大: return {true, -1, true, true, false, -1, false};
        case Type::渐小: return {false, -1, false, false, true, -1, false};
        case Type::淡入: return {true, -1, false, true, false, -1, false};
        case Type::淡出: return {false, -1, false, false, true, -1, false};
        default: return {};
    }
}

// A target may have a graphic, a group, both or neither; with neither, a fade changes nothing.
void SetOpacity(const UIEffect& e, float alpha) {
    if (e.oriGraphic) e.oriGraphic->SetAlpha(alpha);
    if (e.oriGroup) e.oriGroup->SetAlpha(alpha);
}

void FadeTo(const UIEffect& e, float alpha) {
    if (e.oriGraphic) engine::Tween::Fade(e.oriGraphic.Get(), alpha, e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled);
    if (e.oriGroup) engine::Tween::Fade(e.oriGroup.Get(), alpha, e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled);
}

// Gives an empty Ref for a null node or a missing component, so the result of FindNode can be
// passed straight in.
template <class T>
engine::Ref<T> ComponentRef(engine::Node* node) {
    T* c = node ? node->GetComponent<T>() : nullptr;
    return c ? c->template SelfRef<T>() : engine::Ref<T>{};
}

}  // namespace

void UIAnimator::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Component::Configure(settings, context);
    engine::SettingsReader read(settings, context, GetNode(), "UIAnimator");
    read.Read("自动播放", autoPlay);
    if (engine::Node* node = read.FindNode("目标")) target = node->Ref();
    read.Read("destoryTime", destoryTime);
    const nlohmann::json* list = read.Find("动作列表");
    // A missing list, or one of the wrong type, leaves the present effects alone; a proper one
    // replaces them all.
    if (!list) return;
    if (!list->is_array()) return read.Bad("动作列表", "a list of effects");
    actions.clear();
    actions.reserve(list->size());  // currentEffect points into the list
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            read.Bad("动作列表", "effects as objects");
            // A skipped entry takes no slot: if the second of three is bad, the third becomes the
            // second effect to run.
            continue;
        }
        engine::SettingsReader one(entry, context, GetNode(), "UIAnimator 动作列表");
        UIEffect& e = actions.emplace_back();
        if (engine::Node* node = one.FindNode("target")) e.target = node->Ref();
        e.ps = ComponentRef<engine::ParticleEmitter>(one.FindNode("ps"));
        e.ani = ComponentRef<FrameAnimator>(one.FindNode("ani"));
        one.Read("aniClipName", e.aniClipName);
        if (const nlohmann::json* action = one.Find("action")) {
            // Numbers are looked up rather than cast, so a value between the members, such as 9,
            // is reported and the effect keeps its default action.
            std::optional<UIAnimatorType> type;
            if (action->is_string()) type = ParseUIAnimatorType(action->get<std::string>());
            else if (action->is_number_integer()) type = UIAnimatorTypeOf(action->get<int>());
            if (type) e.action = *type;
            else one.Bad("action", "a preset's name or value");
        }
        std::string ease;
        one.Read("ease", ease);
        if (!ease.empty()) {
            if (auto parsed = engine::ParseEase(ease)) e.ease = *parsed;
            else one.Bad("ease", "an ease's name");
        }
        one.Read("dur", e.dur);
        one.Read("completeTime", e.completeTime);
        std::string complete;
        one.Read("onComplete", complete);
        if (!complete.empty()) {
            if (auto parsed = ParseUIAnimatorCallbackType(complete)) e.onComplete = *parsed;
            else one.Bad("onComplete", "None, 隐藏目标, 显示目标 or Callback");
        }
        one.Read("data1", e.data1);
        one.Read("data2", e.data2);
    }
}

void UIAnimator::Awake() {
    // PlayParticles searches this collection for emitters that share a seed with the one it is
    // about to play.
    std::vector<engine::ParticleEmitter*> found;
    GetNode().GetComponentsInChildren(found, true);
    pslist.clear();
    for (auto* ps : found) pslist.push_back(ps->SelfRef<engine::ParticleEmitter>());
    // An effect that names no frame animator borrows the one on this node, if there is one.
    FrameAnimator* own = GetNode().GetComponent<FrameAnimator>();
    for (UIEffect& e : actions)
        if (!e.ani && own) e.ani = own->SelfRef<FrameAnimator>();
}

void UIAnimator::OnEnable() {
    // The corners come first because Edge needs them for the start poses.
    TakeViewCorners();
    for (UIEffect& e : actions) {
        if (!e.target) continue;
        // Capturing must precede the start pose, which overwrites the opacity, position and scale
        // being recorded. A target already captured is skipped, so a later enable does not take a
        // half-finished pose for the resting one.
        if (!originCaptured || !(e.oriTarget == e.target)) Capture(e);
        SetStartPose(e);
    }
    if (autoPlay) StartEffect();
}

void UIAnimator::TakeViewCorners() {
    // The view's corners in world space: the canvas's screen, or the 720 x 1280 reference without one.
    engine::WidgetSystem* widgets = engine::WidgetSystem::Current();
    engine::Vec2 screen = widgets ? widgets->ScreenSize() : engine::Vec2{};
    // A screen without width or height also falls back to the reference, which is centred on the
    // origin: 720 / 2 = 360 and 1280 / 2 = 640.
    if (widgets && screen.x > 0 && screen.y > 0) {
        screenBottomLeft = widgets->ScreenToWorld({0, 0});
        screenBottomRight = widgets->ScreenToWorld({screen.x, 0});
        screenTopLeft = widgets->ScreenToWorld({0, screen.y});
        screenTopRight = widgets->ScreenToWorld({screen.x, screen.y});
    } else {
        screenBottomLeft = {-360, -640, 0};
        screenBottomRight = {360, -640, 0};
        screenTopLeft = {-360, 640, 0};
        screenTopRight = {360, 640, 0};
    }
}

// Records where the target rests. The caller makes sure the target exists, since the node is used
// here without a check.
void UIAnimator::Capture(UIEffect& e) {
    engine::Node* node = e.target.Get();
    e.oriTarget = e.target;
    e.oriGraphic = ComponentRef<engine::Graphic>(node);
    e.oriGroup = ComponentRef<engine::CanvasGroup>(node);
    e.oriLocalPos = TweenExt::Copy(node->LocalPosition());
    e.oriLocalScale = TweenExt::Copy(node->LocalScale());
    e.oriColor = e.oriGraphic ? e.oriGraphic->GetColor() : engine::Color{};
    // With both a graphic and a group, the group's alpha is the one kept, and a fade in brings
    // both to it.
    if (e.oriGroup) e.oriColor.a = e.oriGroup->alpha;
    e.oriRotation = node->Rotation();
    originCaptured = true;
}

// Gives a position in the parent's space that lies one full node size beyond the edge. Only the
// axis of that side changes; the other keeps its captured value. For a node 100 wide under an
// unscaled parent at the origin, the reference view gives x = -360 - 100 = -460 on the left.
Vec3 UIAnimator::Edge(const UIEffect& e, int side) const {
    engine::Node* node = e.target.Get();
    engine::Node* parent = node->Parent();
    auto local = [&](Vec3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
    engine::Vec2 size = node->Size();
    Vec3 at = e.oriLocalPos;
    switch (side) {
        case Left: at.x = local(screenBottomLeft).x - size.x; break;
        case Right: at.x = local(screenBottomRight).x + size.x; break;
        case Top: at.y = local(screenTopLeft).y + size.y; break;
        default: at.y = local(screenBottomRight).y - size.y; break;
    }
    return at;
}

// Only the entering presets have a start pose; for exits, turns and the bounce nothing changes
// here.
void UIAnimator::SetStartPose(UIEffect& e) {
    Preset p = PresetOf(e.action);
    if (p.startHidden) SetOpacity(e, 0);
    if (p.startEdge >= 0) e.target->SetLocalPosition(Edge(e, p.startEdge));
    if (p.startScaledOut) e.target->SetLocalScale({0, 0, 0});
}

// The callback replaces the previous one, even when none is given. The time to destruction counts
// from this call, not from the end of the list.
void UIAnimator::StartEffect(EffectCallback callback) {
    effectCallback = std::move(callback);
    effectIndex = 0;
    if (!actions.empty()) RunEffect(0);
    if (destoryTime > 0) GetNode().Destroy(destoryTime);
}

void UIAnimator::RunEffect(size_t index) {
    UIEffect& e = actions[index];
    PlayParticles(e);
    if (e.action != Type::无 && e.target) StartTweens(e);
    // Awake may have given every effect an animator, so a non-empty clip name marks those that are
    // to play it.
    if (e.ani && !e.aniClipName.empty()) e.ani->Play();
    // On a disabled or inactive animator the list ends here: no timer starts and cb is not called,
    // though the effect's tweens and particles have been started.
    if (!Enabled() || !GetNode().ActiveInHierarchy()) return;
    currentEffect = &e;
    if (e.completeTime > 0) StartRoutine(CompleteAfter(e.completeTime));
    else cb();
}

// The wait uses real time like the tweens, so both keep the same pace while game time is held.
engine::Routine UIAnimator::CompleteAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    cb();
}

void UIAnimator::PlayParticles(UIEffect& e) {
    engine::ParticleEmitter* ps = e.ps.Get();
    if (!ps) return;
    // Emitters that had the same seed must get the same new one, or their patterns would drift
    // apart. An emitter that shares its seed with no other keeps it.
    if (!ps->autoRandomSeed) {
        auto seed = std::uint64_t(engine::Random::Shared().Range(SeedLow, SeedHigh));
        bool shared = false;
        for (auto& other : pslist) {
            // The comparison needs the old seed of ps, so ps itself is reseeded only after the
            // loop.
            if (!other || other.Get() == ps || other->autoRandomSeed || other->RandomSeed() != ps->RandomSeed())
                continue;
            other->Seed(seed);
            shared = true;
        }
        if (shared) ps->Seed(seed);
    }
    // The node is activated before its emitters are collected and played, so an effect kept
    // inactive in the template can still be shown.
    ps->GetNode().SetActive(true);
    std::vector<engine::ParticleEmitter*> emitters;
    ps->GetNode().GetComponentsInChildren(emitters);
    for (auto* emitter : emitters) emitter->Play();
}

// Screens enter and leave on real time: a pop-up still opens and closes while an advert
// holds game time still.
void UIAnimator::StartTweens(UIEffect& e) {
    engine::Node* node = e.target.Get();
    Preset p = PresetOf(e.action);
    // The goal is the captured alpha rather than 1, so a half-transparent widget returns to half
    // transparent.
    if (p.fadeIn) FadeTo(e, e.oriColor.a);
    if (p.fadeOut) FadeTo(e, 0);
    if (p.moveBack) engine::Tween::LocalMove(node, e.oriLocalPos, e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled);
    if (p.toEdge >= 0) engine::Tween::LocalMove(node, Edge(e, p.toEdge), e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled);
    switch (e.action) {
        case Type::渐大: engine::Tween::Scale(node, e.oriLocalScale, e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled); break;
        // Only x and y shrink to 0; z goes to 1.
        case Type::渐小: engine::Tween::Scale(node, Vec3{0, 0, 1}, e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled); break;
        case Type::左旋转:
            // A full turn relative to the present angle, so the node ends facing as it began: from
            // 30 it runs to 390.
            engine::Tween::LocalRotate(node, node->LocalRotation() + 360, e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled);
            break;
        case Type::右旋转:
            engine::Tween::LocalRotate(node, node->LocalRotation() - 360, e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled);
            break;
        case Type::弹跳:
            // The goal is the present position, so the node lands where it started. The cast drops
            // the fraction of data2: 2.9 becomes 2.
            engine::Tween::LocalJump(node, node->LocalPosition(), e.data1, int(e.data2), e.dur).SetEase(e.ease).SetUpdate(engine::TimeMode::Unscaled);
            break;
        default: break;
    }
}

// Reports the current effect's completion, then moves on. The hide and show cases act on the
// animator's own target, not on the effect's. The callback given to StartEffect runs only for
// effects whose onComplete is Callback.
void UIAnimator::cb() {
    if (!currentEffect) return;
    UIEffect& e = *currentEffect;
    e.eventComplete.Invoke(*this);
    switch (e.onComplete) {
        case UIAnimatorCallbackType::隐藏目标:
            if (target && target->ActiveSelf()) target->SetActive(false);
            break;
        case UIAnimatorCallbackType::显示目标:
            if (target && !target->ActiveSelf()) target->SetActive(true);
            break;
        case UIAnimatorCallbackType::Callback:
            if (effectCallback) effectCallback(nullptr);
            break;
        default: break;
    }
    ++effectIndex;
    // Past the last effect nothing more is started, which ends the chain.
    if (effectIndex >= 0 && size_t(effectIndex) < actions.size()) RunEffect(size_t(effectIndex));
}

// Moves, scales and turns run on the node, but fades run on the graphic and the group, so each of
// the three is killed separately.
void UIAnimator::KillTweens() {
    for (UIEffect& e : actions) {
        if (!e.target) continue;
        engine::Tween::Kill(e.target.Get());
        if (e.oriGraphic) engine::Tween::Kill(e.oriGraphic.Get());
        if (e.oriGroup) engine::Tween::Kill(e.oriGroup.Get());
    }
}

// Only animators on the node itself count, although the search also covers its children. The first
// one with autoPlay off and a non-empty list is the exit; false tells the caller that done will
// not be called.
bool UIAnimator::PlayExit(engine::Node& node, std::function<void()> done) {
    std::vector<UIAnimator*> animators;
    node.GetComponentsInChildren(animators);
    UIAnimator* exit = nullptr;
    for (UIAnimator* a : animators)
        if (!exit && !a->autoPlay && !a->actions.empty() && &a->GetNode() == &node) exit = a;
    if (!exit) return false;
    // An entrance still running would fight the exit for the same properties.
    for (UIAnimator* a : animators)
        if (&a->GetNode() == &node) a->KillTweens();
    // Must be set before StartEffect: an effect with completeTime 0 can reach the callback inside
    // that call, and the callback ignores an animator that is not exiting.
    exit->exiting_ = true;
    exit->StartEffect([exit = exit->SelfRef<UIAnimator>(), done = std::move(done)](engine::Node*) {
        // The flag is cleared before done runs, so further Callback effects in the list do not
        // call done again. An exit cut short by FinishExit or by disabling has the flag cleared
        // too and never calls it.
        if (!exit || !exit->exiting_) return;
        exit->exiting_ = false;
        if (done) done();
    });
    return true;
}

// The lambda holds a Ref, as the screen may be destroyed before its exit ends.
void UIAnimator::HideWithExit(engine::Node& node) {
    bool played = PlayExit(node, [screen = node.Ref()] {
        if (screen) screen->SetActive(false);
    });
    if (!played) node.SetActive(false);
}

// Clearing the flag silences the pending callback, stopping the routines cancels the completion
// timer, and killing the tweens keeps them from moving the screen after it is shown again.
bool UIAnimator::FinishExit(engine::Node& node) {
    bool finished = false;
    for (auto& component : node.Components()) {
        auto* a = dynamic_cast<UIAnimator*>(component.get());
        if (!a || component->IsDestroyed() || !a->exiting_) continue;
        a->exiting_ = false;
        a->StopAllRoutines();
        a->KillTweens();
        finished = true;
    }
    if (finished) node.SetActive(false);
    return finished;
}
