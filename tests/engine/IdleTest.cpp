// When a frame next has work: the deadline a waiting window sleeps until, and the wait itself.

#include <chrono>
#include <limits>
#include <thread>

#include "EngineFixture.h"
#include "engine/Component.h"
#include "engine/Pace.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Infinity stands for no deadline at all, so that only an event can end the wait.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Has no hooks, so it asks for no frames itself; it owns routines and serves as a component that
// waits to start.
class Host : public Component {};

// Counts a timer down in its update and asks to be woken when it ends.
class Countdown : public Component {
public:
    double left = 0.75;
    void Update() override {
        left -= Time::UnscaledDeltaTime();
        // Asked anew in each update, because a request does not carry over to later frames. Once
        // left is zero or less nothing is asked, and the deadline disappears.
        if (left > 0) Engine::WakeWithin(left);
    }
};

Routine WaitGame(float s) { co_await WaitForSeconds{s}; }
Routine WaitReal(float s) { co_await WaitForSecondsRealtime{s}; }
Routine WaitFrame() {
    while (true) co_await NextFrame{};
}
// The condition stays false, so the routine has to test it again in each frame and never finishes.
Routine WaitCondition() { co_await WaitUntil{[] { return false; }}; }

class Idle : public EngineTest {
protected:
    // The scene belongs to the base fixture, which is fully constructed before this member is
    // initialised.
    Host* host = scene.CreateNode("Host")->AddComponent<Host>();
};

}  // namespace

TEST_F(Idle, NothingScheduledWaitsForAnEventAlone) {
    // Lets the host start first; a component still waiting to start would make the answer 0.
    engine.Step();
    EXPECT_EQ(engine.IdleSeconds(), kNever);
}

TEST_F(Idle, RoutinesGiveTheirDeadlineInRealTime) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this pointer, so a case makes its routine only when
        // its turn comes.
        Routine (*make)();
        float timeScale;
        double expected;
    };
    // Game time runs at the time scale: 2 game seconds at 0.5 take 2 / 0.5 = 4 real ones, and at 0
    // they never pass. Real seconds ignore the scale. The last row leaves the scale at 1.
    const Case cases[] = {
        {"game seconds", [] { return WaitGame(2); }, 1, 2},
        {"game seconds at half speed", [] { return WaitGame(2); }, 0.5f, 4},
        {"game seconds with time stopped", [] { return WaitGame(2); }, 0, kNever},
        {"real seconds whatever the scale", [] { return WaitReal(3); }, 0, 3},
        {"the next frame", [] { return WaitFrame(); }, 1, 0},
        {"a condition", [] { return WaitCondition(); }, 1, 0},
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        host->StartRoutine(c.make());
        engine.Step();  // the routine is started and waiting
        // Infinity is compared for equality, as the difference of two infinities is not a number.
        if (c.expected == kNever) EXPECT_EQ(engine.IdleSeconds(), kNever) << c.what;
        else EXPECT_NEAR(engine.IdleSeconds(), c.expected, 0.05) << c.what;
        // Stopping the routine and stepping once keeps its deadline out of the next case.
        host->StopAllRoutines();
        engine.Step();
    }
}

TEST_F(Idle, TheEarliestOfSeveralDeadlinesWins) {
    host->StartRoutine(WaitGame(5));
    host->StartRoutine(WaitReal(1.5f));
    // The deadlines are 5, 1.5 and 0.8 seconds, so the delayed destroy comes first. One frame of
    // 0.02 passes before the question, which leaves 0.78.
    scene.Destroy(scene.CreateNode("Late"), 0.8f);
    engine.Step();
    EXPECT_NEAR(engine.IdleSeconds(), 0.8 - 0.02, 0.03);
}

TEST_F(Idle, ARunningTweenAPendingStartOrAHandOverNeedsTheNextFrame) {
    Node* moving = scene.CreateNode("Moving");
    engine.Step();
    Tween::LocalMoveX(moving, 10, 0.1f);
    EXPECT_EQ(engine.IdleSeconds(), 0) << "a tween plays";
    // Twice the length of the tween, so it has surely ended.
    engine.StepSeconds(0.2);
    EXPECT_EQ(engine.IdleSeconds(), kNever) << "the tween ended";

    scene.CreateNode("New")->AddComponent<Host>();
    EXPECT_EQ(engine.IdleSeconds(), 0) << "a component waits to start";
    engine.Step();
    EXPECT_EQ(engine.IdleSeconds(), kNever);

    // The join makes sure that the callback is queued before the next line asks.
    std::thread([] { MainThreadQueue::Current()->Post([] {}); }).join();
    EXPECT_EQ(engine.IdleSeconds(), 0) << "a callback handed over waits for the main thread";
    // Drains the queue without a frame, which shows that the callback alone held the answer at 0.
    engine.MainThread().RunCallbacks(1);
    EXPECT_EQ(engine.IdleSeconds(), kNever);
}

// Nothing a resting window cannot see moves: an endless loop on a hidden node holds
// where it is and plays on when shown; a finite one plays to its end; a paused one waits.
TEST_F(Idle, EndlessTweensOfHiddenNodesHoldFiniteOnesPlayOnAndPausedOnesWait) {
    Node* panel = scene.CreateNode("Panel");
    Node* arrow = scene.CreateNode("Arrow", panel);
    Node* fading = scene.CreateNode("Fading", panel);
    // A loop count of -1 makes the tween endless, the kind that holds while its node is hidden.
    Tween bob = Tween::LocalMoveY(arrow, 10, 0.5f).SetLoops(-1, LoopType::Yoyo);
    bool ended = false;
    Tween::LocalMoveX(fading, 5, 0.3f).OnComplete([&] { ended = true; });
    engine.StepSeconds(0.1);
    panel->SetActive(false);
    EXPECT_EQ(engine.IdleSeconds(), 0) << "the finite tween still plays";
    // The finite tween has played 0.1 of its 0.3 seconds, so this is enough for the rest although
    // its parent is inactive.
    engine.StepSeconds(0.5);
    EXPECT_TRUE(ended);
    EXPECT_EQ(engine.IdleSeconds(), kNever) << "only the held loop is left";
    const float held = arrow->LocalPosition().y;
    engine.StepSeconds(0.3);
    // Compared exactly, since a held tween must not write the position at all.
    EXPECT_EQ(arrow->LocalPosition().y, held);
    EXPECT_TRUE(bob.IsActive());

    panel->SetActive(true);
    EXPECT_EQ(engine.IdleSeconds(), 0);
    engine.StepSeconds(0.1);
    EXPECT_NE(arrow->LocalPosition().y, held) << "it plays on from where it held";
    bob.Pause();
    EXPECT_EQ(engine.IdleSeconds(), kNever) << "a paused tween waits for Play";
    bob.Play();
    EXPECT_EQ(engine.IdleSeconds(), 0);
}

// Headless, a skipped wait lands the next frame on the deadline, as a window's would.
TEST_F(Idle, AHeadlessSkipLandsTheNextFrameOnTheDeadline) {
    bool resumed = false;
    // The coroutine reaches resumed through the lambda object, so that object has to live until
    // the routine has finished. A named local does; a temporary lambda would not.
    auto wait = [&]() -> Routine {
        co_await WaitForSecondsRealtime{2};
        resumed = true;
    };
    const double start = Time::RealtimeSinceStartup();
    host->StartRoutine(wait());
    engine.Step();
    // With a frame step of 0.02, one step has used 0.02 of the 2 seconds and the next one adds
    // 0.02 itself, so the skip is 1.96 and the frame lands on 2.
    EXPECT_NEAR(engine.SkipIdle(), 2 - 2 * engine.Options().frameStep, 1e-6);
    EXPECT_NEAR(engine.SkipIdle(), 0, 1e-9) << "a second skip before the frame adds nothing";
    engine.Step();
    EXPECT_TRUE(resumed);
    EXPECT_NEAR(Time::RealtimeSinceStartup() - start, 2, 1e-6);
    // With no deadline the skip is capped, again less the one step that the next frame adds.
    EXPECT_EQ(engine.SkipIdle(), Engine::kLongestIdle - engine.Options().frameStep) << "nothing due: the longest wait";
}

// Paced motion steps at its own rate with everything since its last step, and between
// steps asks only for the next one.
TEST_F(Idle, PacedMotionStepsAtItsRateAndAsksForItsNextStep) {
    struct Drifter : Component {
        // Twenty steps a second, so 0.05 seconds between steps.
        Pace pace{20};
        std::vector<float> steps;
        void Update() override {
            // Zero means that no step is due in this frame, so it is not recorded.
            if (float s = pace.Step(Time::DeltaTime())) steps.push_back(s);
        }
    };
    auto* drifter = scene.CreateNode("Drifter")->AddComponent<Drifter>();
    engine.Step();  // started
    int frames = 0;
    const double end = Time::RealtimeSinceStartup() + 1;
    // The small margin keeps rounding in the summed time from adding one more frame.
    while (Time::RealtimeSinceStartup() < end - 1e-9) {
        engine.SkipIdle();
        engine.Step();
        ++frames;
    }
    EXPECT_NEAR(drifter->steps.size(), 20, 1);
    // Plain frames of 0.02 would need 50 to cover the second; skipping to each deadline brings it
    // down to one for each step.
    EXPECT_LE(frames, 21) << "one frame a step";
    for (float s : drifter->steps) EXPECT_NEAR(s, 0.05f, 0.02f);
    EXPECT_NEAR(engine.IdleSeconds(), 0.05, 0.02);
    Time::SetTimeScale(0);
    engine.StepFrames(2);
    EXPECT_EQ(engine.IdleSeconds(), kNever) << "time stands still: nothing to wake for";
    Time::SetTimeScale(1);
}

TEST_F(Idle, AnUpdateAsksForItsWakeUpFrameByFrame) {
    auto* countdown = scene.CreateNode("Countdown")->AddComponent<Countdown>();
    engine.StepFrames(2);  // started, then one update
    EXPECT_NEAR(engine.IdleSeconds(), countdown->left, 0.01);
    EXPECT_GT(engine.IdleSeconds(), 0.5);
    // Longer than the 0.75 seconds the timer began with, so it runs out on the way.
    engine.StepSeconds(1);
    EXPECT_LE(countdown->left, 0);
    EXPECT_EQ(engine.IdleSeconds(), kNever) << "a frame that asks nothing leaves no deadline";
    Engine::WakeWithin(-1);
    EXPECT_EQ(engine.IdleSeconds(), 0) << "a wake-up in the past is now";
}

namespace {

// A window that is never busy; its wait records what was asked and sleeps a little.
class StillWindow : public Presentation {
public:
    // Holds the seconds asked for in each wait, so its size also tells how often the engine
    // waited.
    std::vector<double> waits;
    bool NeedsFrame() const override { return needsFrame; }
    void WaitForEvents(double seconds) override {
        waits.push_back(seconds);
        // Returns after 0.2 seconds whatever was asked, as if an event had cut the wait short.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    bool needsFrame = false;
};

}  // namespace

TEST(IdleWindow, WaitsUntilTheDeadlineAtMostTheLongestIdleAndCountsTheWaitInTheNextDelta) {
    // The delta limit of 0.05 lies well below the 0.2 seconds a wait sleeps, so the test can tell
    // a counted wait from a clipped one.
    Engine engine({.headless = false, .maxDelta = 0.05});
    StillWindow window;
    engine.SetPresentation(&window);
    auto* host = engine.GetScene().CreateNode("Host")->AddComponent<Host>();
    engine.Step();
    host->StartRoutine(WaitReal(0.5f));
    engine.Step();
    engine.WaitForWork();
    ASSERT_EQ(window.waits.size(), 1u);
    EXPECT_NEAR(window.waits[0], 0.5, 0.05);
    engine.Step();
    EXPECT_GE(Time::UnscaledDeltaTime(), 0.19f) << "the wait is not clipped as a stall would be";

    host->StopAllRoutines();
    engine.Step();
    engine.WaitForWork();
    ASSERT_EQ(window.waits.size(), 2u);
    // The infinite deadline is not passed on to the window; it is cut to the longest idle.
    EXPECT_EQ(window.waits[1], Engine::kLongestIdle) << "nothing scheduled";

    window.needsFrame = true;
    // The two reasons are tried one at a time: first the window's flag alone, then, with the flag
    // off, a routine waiting for the next frame.
    engine.WaitForWork();
    host->StartRoutine(WaitFrame());
    window.needsFrame = false;
    engine.Step();
    engine.WaitForWork();
    EXPECT_EQ(window.waits.size(), 2u) << "no wait while the window or a routine needs the next frame";
    // The window is declared after the engine and so destroyed before it; detaching leaves the
    // engine no pointer to it.
    engine.SetPresentation(nullptr);
}

TEST(IdleWindow, AHeadlessEngineNeverWaits) {
    Engine engine;
    StillWindow window;
    engine.SetPresentation(&window);
    engine.Step();
    // The window needs no frame and nothing is scheduled, so an engine with a real window would
    // wait here.
    engine.WaitForWork();
    EXPECT_TRUE(window.waits.empty());
    engine.SetPresentation(nullptr);
}
