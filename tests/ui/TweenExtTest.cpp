#include <cmath>

#include "../engine/EngineFixture.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "ui/Besizer.h"
#include "ui/TweenExt.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

using Tools = enginetest::EngineTest;

}  // namespace

TEST(TweenExtClock, TextsOfSecondsMinutesAndHours) {
    struct Case {
        int64_t seconds;
        const char *second, *minute, *hour;
    };
    const Case cases[] = {
        {7, "07", "0:07", "00:00:07"},
        {59, "59", "0:59", "00:00:59"},
        {60, "00", "1:00", "00:01:00"},
        {125, "05", "2:05", "00:02:05"},
        {-125, "05", "2:05", "00:02:05"},
        {3600, "00", "60:00", "01:00:00"},
        {3725, "05", "62:05", "01:02:05"},
        {360000, "00", "6000:00", "100:00:00"},  // a field past two digits keeps them all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TweenExt::ToSecond(c.seconds), c.second) << c.seconds;
        EXPECT_EQ(TweenExt::ToMinute(c.seconds), c.minute) << c.seconds;
        EXPECT_EQ(TweenExt::ToHour(c.seconds), c.hour) << c.seconds;
    }
    // The lowest 64-bit number has no positive twin: still a clock, not an overflow.
    EXPECT_EQ(TweenExt::ToSecond(INT64_MIN), "08");
}

TEST(BesizerMaths, BezierEndsAndMiddleAndTurnsAboutAnAxis) {
    Vec3 p0{0, 0, 0}, p1{10, 20, 0}, p2{30, -10, 4}, p3{40, 40, 8};
    ExpectNear(Besizer::Bezier2(p0, p1, p2, 0), p0);
    ExpectNear(Besizer::Bezier2(p0, p1, p2, 1), p2);
    ExpectNear(Besizer::Bezier3(p0, p1, p2, p3, 0.5f), (p0 + p1 * 3 + p2 * 3 + p3) * (1.0f / 8));
    ExpectNear(Besizer::Rotate({1, 0, 0}, {0, 0, 1}, 90), {0, 1, 0});
    ExpectNear(Besizer::Rotate({1, 2, 3}, {0, 0, 0}, 45), {1, 2, 3});  // a zero axis turns nothing
}

TEST(BesizerMaths, AFlightFromTheOriginBendsNowhere) {
    // The axis runs from the origin through the start: from the origin it is zero.
    ExpectNear(Besizer::ControlPoint({0, 0, 0}, {100, 0, 0}, 40), {50, 0, 0});
    Vec3 bent = Besizer::ControlPoint({0, 100, 0}, {0, -100, 0}, 90);
    ExpectNear(bent, {0, 0, 0});  // the midpoint is the origin itself: on the axis
    Vec3 control = Besizer::ControlPoint({100, 0, 0}, {100, 200, 0}, 90);
    ExpectNear(control, {100, 0, 100});  // the midpoint (100, 100, 0) turned about the x axis
}

TEST_F(Tools, TheCurvedFlightEndsAtItsPointAndBendsOnTheWay) {
    Random::SeedShared(3);
    Node* coin = scene.CreateNode("Coin");
    coin->SetPosition({0, -200, 0});
    // Bending about the start's axis leaves the screen plane; the flight still lands exactly.
    Tween flight = TweenExt::DoBezierMove(coin, {300, 400, 0}, 1.0f, true, -30);
    engine.StepSeconds(0.5);
    Vec3 middle = coin->Position();
    Vec3 straight{150, 100, 0};
    EXPECT_GT(std::fabs(middle.z - straight.z) + std::fabs(middle.x - straight.x), 5);
    engine.StepSeconds(0.6);
    EXPECT_FALSE(flight.IsActive());
    ExpectNear(coin->Position(), {300, 400, 0}, 0.01f);
}

TEST_F(Tools, DelayCompletesAfterItsTimeAndChildrenGoAtOnce) {
    Node* box = scene.CreateNode("Box");
    bool done = false;
    TweenExt::DoDelay(box, 0.5f).OnComplete([&] { done = true; });
    engine.StepSeconds(0.4);
    EXPECT_FALSE(done);
    engine.StepSeconds(0.2);
    EXPECT_TRUE(done);

    for (const char* name : {"a", "b", "c", "d"}) box->AddChild(name);
    TweenExt::RemoveAllChild(box, -1);
    EXPECT_EQ(box->ChildCount(), 0u);
    box->AddChild("e");
    TweenExt::RemoveAllChild(box, 0);
    EXPECT_EQ(box->ChildCount(), 1u);  // at the end of the frame
    engine.Step();
    EXPECT_EQ(box->ChildCount(), 0u);
}

TEST(TweenExtCircle, PointsLieOnTheArcAtWholeAngles) {
    Random::SeedShared(11);
    for (int i = 0; i < 50; ++i) {
        Vec3 p = TweenExt::RandomCircle({10, 20, 5}, 100, 0, 90);
        EXPECT_NEAR(std::hypot(p.x - 10, p.y - 20), 100, 1e-3);
        EXPECT_GE(p.x, 10 - 1e-3);
        EXPECT_GE(p.y, 20 - 1e-3);
        EXPECT_LT(std::atan2(p.y - 20, p.x - 10), 89.5 * 0.0174533);  // 90 itself is never drawn
        EXPECT_EQ(p.z, 5);
    }
}
