// A dealt board that nobody touches lets the loop rest: its frames are the ones the
// one-second clock asks for, counted as a window's loop would step them.

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Time.h"
#include "ui/HollowOutMask.h"

namespace boardtest {
namespace {

using BoardIdle = BoardFixture;

// Steps as a resting window does over `seconds` of virtual time; returns the frames run.
int IdleFrames(engine::Engine& engine, double seconds) {
    const double end = engine::Time::RealtimeSinceStartup() + seconds;
    int frames = 0;
    while (engine::Time::RealtimeSinceStartup() < end) {
        engine.SkipIdle();
        engine.Step();
        ++frames;
    }
    return frames;
}

TEST_F(BoardIdle, PastTheGuidesADealtBoardStepsOnlyForTheClock) {
    OpenBoard(40);
    Seconds(1);
    EXPECT_LE(IdleFrames(Engine(), 10), 10);
}

// Level 1 shows the tile guide, whose hand bobs for ever: hidden, it holds still and
// the board rests; shown again, it bobs on.
TEST_F(BoardIdle, AHiddenGuidesEndlessBobHoldsAndPlaysOnWhenShown) {
    UIMain& b = OpenBoard(1);
    ASSERT_NE(b.BeginnersGuide, nullptr);
    engine::Node* hand = b.imgItemTarget ? b.imgItemTarget->Find("imgHand") : nullptr;
    ASSERT_NE(hand, nullptr);
    engine::Node& guide = b.BeginnersGuide->GetNode();
    EXPECT_EQ(Engine().IdleSeconds(), 0) << "the shown hand bobs";
    guide.SetActive(false);
    Seconds(1);
    EXPECT_LE(IdleFrames(Engine(), 10), 10);

    const engine::Vec3 held = hand->LocalPosition();
    guide.SetActive(true);
    EXPECT_EQ(Engine().IdleSeconds(), 0);
    Seconds(0.2);
    EXPECT_NE(hand->LocalPosition(), held);
}

}  // namespace
}  // namespace boardtest
