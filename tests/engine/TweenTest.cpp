/*
 * Checks tweens, which move a value of a node or component over game time, by stepping the engine
 * in 0.02 s frames and comparing positions with worked-out numbers. A static call makes a tween in
 * the scene's runner and returns a light handle, whose setters chain to add ease, delay, loops or
 * a callback. The runner plays it in each frame until it completes, is killed or loses its target.
 * Handles may outlive all of these and must then do nothing. Most timings rest on 0.1 s being five
 * frames.
 */
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

#include "EngineFixture.h"
#include "engine/Component.h"
#include "engine/Fadable.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Tweens : public EngineTest {
protected:
    Node* node = scene.CreateNode("N");
};

// The least a fade target needs: a component that also implements Fadable. The tween reads and
// writes alpha through that interface alone.
class Faded : public Component, public Fadable {
public:
    float alpha = 1;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// Five frames cover 0.1 s, so a linear move to 100 gains 20 in each: 20 after one, 80 after four,
// 100 after five. The callback runs once, and later frames do not repeat it.
TEST_F(Tweens, LinearMoveTimingAndCompletion) {
    int done = 0;
    Tween t = Tween::LocalMove(node, {100, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    engine.Step();  // made before the frame: plays 0.02 s in it
    ExpectNear(node->LocalPosition(), {20, 0, 0});
    engine.StepFrames(3);
    ExpectNear(node->LocalPosition(), {80, 0, 0});
    EXPECT_TRUE(t.IsActive());
    engine.Step();
    ExpectNear(node->LocalPosition(), {100, 0, 0});
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    engine.StepFrames(2);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, DelayReadsTheStartValueWhenItBegins) {
    // Two frames of delay, then two of play. Starting from 6, the move has 4 to go, so it stands
    // at 8 after the third frame and at 10 after the fourth. Had the start been read at creation,
    // the third frame would give 5.
    Tween::LocalMoveX(node, 10, 0.04f).SetEase(Ease::Linear).SetDelay(0.04f);
    engine.Step();
    node->SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
    engine.Step();
    EXPECT_NEAR(node->LocalPosition().x, 6, 1e-4);
    engine.Step();
    EXPECT_NEAR(node->LocalPosition().x, 8, 1e-4);
    engine.Step();
    EXPECT_NEAR(node->LocalPosition().x, 10, 1e-4);
}

TEST_F(Tweens, ZeroDurationCompletesInItsFirstFrame) {
    bool done = false;
    // A single number scales all three axes alike. With no duration there is no progress to work
    // out, so the tween goes straight to its end value.
    Tween::Scale(node, 0.0f, 0).OnComplete([&] { done = true; });
    engine.Step();
    EXPECT_TRUE(done);
    ExpectNear(node->LocalScale(), {0, 0, 0});
}

TEST_F(Tweens, KillWithAndWithoutCompleting) {
    int done = 0;
    Tween a = Tween::LocalMoveY(node, 50, 1).OnComplete([&] { ++done; });
    engine.Step();
    // A plain kill leaves the node where the last frame put it and does not run the callback.
    a.Kill();
    EXPECT_EQ(done, 0);
    EXPECT_LT(node->LocalPosition().y, 50);
    Tween b = Tween::LocalMoveY(node, 50, 1).OnComplete([&] { ++done; });
    engine.Step();
    // Completing jumps to the end value and runs the callback within this call, without waiting
    // for a frame.
    b.Kill(Complete::Yes);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 50);
    b.Kill(Complete::Yes);  // a dead handle does nothing
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, KillByTargetLeavesOtherTargetsRunning) {
    Node* other = scene.CreateNode("O");
    Tween::LocalMoveX(node, 5, 1);
    Tween::Scale(node, 2.0f, 1);
    Tween keep = Tween::LocalMoveX(other, 5, 1);
    // The result is the number of tweens ended, here the move and the scale on the same node.
    EXPECT_EQ(Tween::Kill(node), 2);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(scene.Tweens().ActiveCount(), 1);
}

TEST_F(Tweens, DestroyedTargetEndsSilently) {
    bool done = false;
    Tween t = Tween::LocalMove(node, {1, 1, 1}, 0.1f).OnComplete([&] { done = true; });
    engine.Step();
    node->Destroy();
    // Ten frames are 0.2 s, twice the duration, so the callback would have run if the tween had
    // outlived its node.
    engine.StepFrames(10);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

TEST_F(Tweens, RotationBeyondOneTurnAndRelative) {
    // Angles are neither wrapped into one turn nor taken the short way round: -765 stays two full
    // turns and 45 degrees.
    Tween::LocalRotate(node, -(720 + 45), 0.1f).SetEase(Ease::OutQuad);
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(node->LocalRotation(), -765);
    node->SetLocalRotation(30);
    // Relative adds to the start, 30 + 360 = 390; an absolute target would end at 360.
    Tween::LocalRotate(node, 360, 0.1f).SetRelative();
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(node->LocalRotation(), 390);
}

TEST_F(Tweens, EasesTable) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The middle values follow from the formulas: InQuad is 0.5 * 0.5 = 0.25, InOutQuad is 2 *
    // 0.25 * 0.25 = 0.125, and OutSine is the sine of 45 degrees. The rows at 0 and 1 check that a
    // curve meets its ends; a plain 1 - 2^(-10t) for OutExpo would miss 1 by about 0.001.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutBounce, 1.0f, 1.0f},    {Ease::InBack, 0.0f, 0.0f},      {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::OutExpo, 1.0f, 1.0f},      {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutElastic, 1.0f, 1.0f},
    };
    for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << ToString(c.ease);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);     // backs off first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);    // overshoots
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    // Ease names are matched with their case, and an unknown one gives an empty result instead of
    // a default.
    EXPECT_FALSE(ParseEase("outback"));
    EXPECT_EQ(Tween::DefaultEase(), Ease::OutQuad);
}

// Two of five frames give t = 0.4, and OutQuad then yields 1 - 0.6 * 0.6 = 0.64 of the way.
TEST_F(Tweens, DefaultEaseAppliesWhenNoneIsSet) {
    Tween::LocalMoveX(node, 100, 0.1f);
    engine.StepFrames(2);  // t = 0.4: OutQuad gives 0.64
    EXPECT_NEAR(node->LocalPosition().x, 64, 1e-3);
}

TEST_F(Tweens, FadeNeedsAFadableTarget) {
    auto* f = node->AddComponent<Faded>();
    Tween::Fade(f, 0, 0.1f).SetEase(Ease::Linear);
    engine.StepFrames(5);
    EXPECT_NEAR(f->alpha, 0, 1e-5);
    struct Plain : Component {};
    // A component without Fadable cannot fade: the call logs one error and returns a handle that
    // is inactive from the start.
    EXPECT_FALSE(Tween::Fade(node->AddComponent<Plain>(), 0, 1).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(Tweens, FadeEndsSilentlyWhenItsComponentGoes) {
    auto* f = node->AddComponent<Faded>();
    bool done = false;
    Tween::Fade(f, 0, 0.1f).OnComplete([&] { done = true; });
    engine.Step();
    // Only the component goes while its node stays, so the fade has to watch the component itself
    // and not just the node.
    f->Destroy();
    engine.StepFrames(6);
    EXPECT_FALSE(done);
}

TEST_F(Tweens, JumpLandsAtTheTargetAndRisesBetween) {
    // Start and target are the same point, so y shows nothing but the jump: height 50, two jumps
    // in 0.4 s, which makes ten frames for each.
    Tween::LocalJump(node, {0, 0, 0}, 50, 2, 0.4f).SetEase(Ease::Linear);
    engine.StepFrames(5);  // t = 0.25: top of the first jump
    EXPECT_NEAR(node->LocalPosition().y, 50, 1e-3);
    engine.StepFrames(5);  // t = 0.5: between jumps, on the ground
    EXPECT_NEAR(node->LocalPosition().y, 0, 1e-3);
    engine.StepFrames(10);
    ExpectNear(node->LocalPosition(), {0, 0, 0});
}

TEST_F(Tweens, CatmullRomPathPassesItsWaypointsAndEndsAtTheLast) {
    // The path begins at the node's own position, the origin here, which is not listed among the
    // waypoints.
    Tween::LocalPath(node, {{100, 100, 0}, {200, 0, 0}}, 0.2f).SetEase(Ease::Linear);
    float maxY = 0;
    for (int i = 0; i < 10; ++i) {
        engine.Step();
        maxY = std::max(maxY, node->LocalPosition().y);
    }
    ExpectNear(node->LocalPosition(), {200, 0, 0});
    // The height is sampled once a frame and may miss the exact peak, hence the wide tolerance.
    EXPECT_NEAR(maxY, 100, 3);  // the curve goes through the middle waypoint
}

TEST_F(Tweens, ValueTweenAndLoops) {
    float value = 0;
    int completions = 0;
    // The duration counts for each loop: five frames up to 1, then five back to 0 because Yoyo
    // turns the second loop round. The callback waits for the last loop and runs once.
    Tween::To(node, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    engine.StepFrames(5);
    EXPECT_NEAR(value, 1, 1e-4);
    engine.StepFrames(5);
    EXPECT_NEAR(value, 0, 1e-4);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, ThrowingCallbackIsLoggedAndOthersGoOn) {
    bool second = false;
    // Both delays end in the same frame, so the exception from the first callback must be caught
    // before the second can run.
    Tween::Delay(node, 0.02f).OnComplete([] { throw std::runtime_error("callback failed"); });
    Tween::Delay(node, 0.02f).OnComplete([&] { second = true; });
    engine.StepFrames(2);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "callback failed"));
}

TEST_F(Tweens, CallbackMakingTweensDoesNotDisturbTheStep) {
    int chain = 0;
    // The function refers to itself by reference, so the copies handed to OnComplete still call
    // this variable, which has to outlive the stepping below.
    std::function<void()> next = [&] {
        if (++chain < 50) Tween::LocalMoveX(node, static_cast<float>(chain), 0).OnComplete(next);
    };
    Tween::LocalMoveX(node, 0, 0).OnComplete(next);
    // Sixty frames leave room to spare for 50 links; the chain ends by itself when the counter
    // reaches 50.
    engine.StepFrames(60);
    EXPECT_EQ(chain, 50);  // one link per frame: a tween made in the tweens step starts next frame
}

// Handles are checked against their runner's life token, not its address: a runner made
// where a destroyed one was does not bring the old handles back.
TEST_F(Tweens, AHandleOfAGoneRunnerStaysInactiveWhenANewRunnerTakesItsAddress) {
    // Raw storage lets two runners be built one after the other at exactly the same address.
    alignas(TweenRunner) std::byte storage[sizeof(TweenRunner)];
    // Makes a one-second tween whose getter and setter touch nothing, so only the state of its
    // handle matters.
    auto make = [&](TweenRunner& runner) {
        return runner.MakeValue(node, {}, 1, [] { return TweenRunner::V4{}; }, [](const TweenRunner::V4&) {});
    };
    auto* first = new (storage) TweenRunner;
    Tween old = make(*first);
    ASSERT_TRUE(old.IsActive());
    // Ending the runner by hand ends its life token too; the old handle must notice this even
    // though the memory stays in place.
    first->~TweenRunner();
    // A new object now lives in the same bytes, and launder gives a pointer that may be used to
    // reach it.
    auto* second = std::launder(new (storage) TweenRunner);
    Tween fresh = make(*second);
    ASSERT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying()) << "the old handle must not reach the new runner's tween";
    // An object built by placement new is not destroyed with its storage, so its destructor has to
    // be called here.
    second->~TweenRunner();
}

TEST(TweenHandles, AHandleThatOutlivesItsEngineIsInert) {
    Tween tween;
    {
        Engine gone;
        // Loops without end, so the tween is still active when its engine goes and cannot have
        // finished by itself.
        tween = Tween::LocalMoveX(gone.GetScene().CreateNode("N"), 5, 1).SetLoops(-1);
        gone.Step();
        ASSERT_TRUE(tween.IsActive());
    }
    int called = 0;
    // Each setter on a dead handle must still return something the next one can be called on, and
    // none may reach the runner that is gone.
    tween.SetEase(Ease::Linear).SetDelay(1).OnComplete([&] { ++called; }).From();
    tween.Pause();
    tween.Play();
    tween.Kill(Complete::Yes);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.Elapsed(), 0);
    EXPECT_EQ(tween.Duration(), 0);
    EXPECT_EQ(called, 0);
}

TEST_F(Tweens, WorldMoveUnderAScaledParent) {
    Node* parent = scene.CreateNode("P");
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalPosition({10, 0, 0});
    Node* child = parent->AddChild("C");
    // Move takes a world position. Under a parent at x = 10 with scale 2, the child's local x must
    // become (50 - 10) / 2 = 20 and its y 20 / 2 = 10.
    Tween::Move(child, {50, 20, 0}, 0.1f);
    engine.StepFrames(5);
    ExpectNear(child->Position(), {50, 20, 0});
    ExpectNear(child->LocalPosition(), {20, 10, 0});
}

TEST_F(Tweens, FromJumpsToTheGivenValueAtOnceAndPlaysBack) {
    node->SetLocalScale({1, 1, 1});
    // From swaps the roles: 0 is set at once, even before the delay has run, and the scale of 1
    // the node had becomes the end value. An ease set after From still applies.
    Tween::Scale(node, 0.0f, 0.1f).SetDelay(0.1f).From().SetEase(Ease::Linear);
    ExpectNear(node->LocalScale(), {0, 0, 0});
    engine.StepFrames(5);  // the delay
    ExpectNear(node->LocalScale(), {0, 0, 0});
    engine.StepFrames(5);
    ExpectNear(node->LocalScale(), {1, 1, 1});
}
