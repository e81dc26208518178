/*
 * Checks how routines, coroutines owned by a component, are started, resumed and ended by the
 * engine's frames. A test starts one on a host component, moves time on with Step or StepFrames,
 * then compares a trace or a counter with the frames that have passed. Two shared bodies serve
 * several tests: one walks through three kinds of wait, the other counts its own resumes without
 * end. The remaining tests cover stopping, disabling, destroying and throwing, where a routine
 * must end without disturbing the scene.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Host : public Component {};

class Routines : public EngineTest {
protected:
    Host* host = scene.CreateNode("Host")->AddComponent<Host>();
    std::vector<std::string> trace;
};

// The trace is taken by reference, and a coroutine keeps only that reference, so the vector must
// live as long as the routine can still resume.
Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("begin");
    co_await NextFrame{};
    trace.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await WaitForSeconds{0.1f};
    trace.push_back("seconds " + std::to_string(Time::FrameCount()));
    co_await WaitForEndOfFrame{};
    trace.push_back("end of frame " + std::to_string(Time::FrameCount()));
}

// Counts before it waits, so the total is one for the start plus one for each frame that resumed
// it.
Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}

}  // namespace

TEST_F(Routines, RunAtOnceThenResumeInLaterFrames) {
    host->StartRoutine(Steps(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
    engine.StepFrames(8);
    // frame 1 ends NextFrame; 0.1 s at 0.02 s frames is frame 6; end of frame runs in the same frame
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "frame 1", "seconds 6", "end of frame 6"}));
}

TEST_F(Routines, ZeroSecondWaitStillEndsInALaterFrame) {
    // Moves the frame count to 1 first, so a resume in the starting frame would record 1 and a
    // later one 2.
    engine.Step();
    int resumedIn = -1;
    // The lambda is kept in a variable because its coroutine reaches the captures through the
    // lambda object, which must still exist when the routine resumes.
    auto wait = [&]() -> Routine {
        co_await WaitForSeconds{0};
        resumedIn = static_cast<int>(Time::FrameCount());
    };
    host->StartRoutine(wait());
    EXPECT_EQ(resumedIn, -1);
    engine.Step();
    EXPECT_EQ(resumedIn, 2);
}

TEST_F(Routines, RealtimeWaitIgnoresTheTimeScale) {
    bool scaled = false, real = false;
    auto a = [&]() -> Routine { co_await WaitForSeconds{0.1f}; scaled = true; };
    auto b = [&]() -> Routine { co_await WaitForSecondsRealtime{0.1f}; real = true; };
    host->StartRoutine(a());
    host->StartRoutine(b());
    // At scale 0 game time stands still while six frames of 0.02 s add up to 0.12 s of unscaled
    // time, enough for the 0.1 s real-time wait only.
    Time::SetTimeScale(0);
    engine.StepFrames(6);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    // The scale is static state, so it is put back for the tests that run after this one.
    Time::SetTimeScale(1);
}

TEST_F(Routines, WaitUntilAndNestedRoutines) {
    bool go = false;
    auto inner = [&]() -> Routine {
        trace.push_back("inner");
        co_await WaitUntil{[&] { return go; }};
        trace.push_back("inner done");
    };
    auto outer = [&]() -> Routine {
        // The outer routine goes on in the same frame in which the inner one ends, which is why a
        // single step below yields both lines.
        co_await inner();
        trace.push_back("outer done");
    };
    host->StartRoutine(outer());
    engine.StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner"}));
    go = true;
    engine.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"inner", "inner done", "outer done"}));
    EXPECT_EQ(scene.Routines().Count(), 0);
}

// Two routines may share a name, and stopping by that name ends both: a and b get 1 at the start
// and 2 from the frames, while c goes on to 1 + 4 = 5. Disabling the component then holds c at 5.
TEST_F(Routines, StopByNameStopAllAndEndWithTheComponent) {
    int a = 0, b = 0, c = 0;
    host->StartRoutine("blink", Forever(a));
    host->StartRoutine("blink", Forever(b));
    host->StartRoutine("other", Forever(c));
    engine.StepFrames(2);
    host->StopRoutine("blink");
    engine.StepFrames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 5);
    host->SetEnabled(false);
    engine.StepFrames(2);
    EXPECT_EQ(c, 5);
    host->SetEnabled(true);
    int d = 0;
    host->StartRoutine(Forever(d));
    host->GetNode().Destroy();  // at the end of the frame: the routine still runs in this one
    engine.StepFrames(3);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(scene.Routines().Count(), 0);
}

// A refused start returns id 0 and logs one error, and the body does not run even up to its first
// wait.
TEST_F(Routines, StartOnAnInactiveComponentIsRefused) {
    host->GetNode().SetActive(false);
    int ticks = 0;
    EXPECT_EQ(host->StartRoutine(Forever(ticks)), 0u);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnds) {
    auto bad = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    host->StartRoutine("bad", bad());
    engine.StepFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(Routines, RoutineMayDestroyItsOwnNode) {
    // The pointer is a parameter, so it is copied into the coroutine. After DestroyImmediate it
    // dangles and must not be used again, although the body still runs on to its next wait.
    auto selfDestroy = [](Host* h) -> Routine {
        co_await NextFrame{};
        h->GetNode().DestroyImmediate();
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after its owner was destroyed";
    };
    host->StartRoutine(selfDestroy(host));
    engine.StepFrames(3);
    EXPECT_EQ(scene.NodeCount(), 0);
}

TEST(RoutinesInAwake, AwakeMayStartARoutine) {
    testsupport::LogCapture log;
    Engine engine;
    struct Starter : Component {
        int ticks = 0;
        // The routine starts while AddComponent is still under way and counts 1 there; the two
        // frames bring it to 3.
        void Awake() override { StartRoutine(Forever(ticks)); }
    };
    auto* s = engine.GetScene().CreateNode("S")->AddComponent<Starter>();
    engine.StepFrames(2);
    EXPECT_EQ(s->ticks, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
