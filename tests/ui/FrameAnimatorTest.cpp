/*
 * Steps the engine frame by frame and checks which sprite a FrameAnimator has put on its Image.
 * Enabled animators are listed in the FrameController, and those outside the list don't advance.
 * An animator gathers step time until one frame's share of playTime is reached, then shows the
 * next sprite and runs any callback due.
 */
#include "../engine/EngineFixture.h"
#include "engine/Node.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Image.h"
#include "ui/FrameAnimator.h"
#include "ui/FrameController.h"

using namespace engine;

namespace {

// One fixed step per frame of 0.02 s.
class Frames : public enginetest::EngineTest {
protected:
    FrameController* controller = scene.CreateNode("FrameController")->AddComponent<FrameController>();
    Node* node = scene.CreateNode("Sparkle");
    Image* image = node->AddComponent<Image>();

    // The fields are set after AddComponent but before the engine steps, in time for the
    // animator's start. The sprites have no texture, since the tests tell them apart by name
    // alone.
    FrameAnimator* Make(int frames, bool loop, bool autoPlay = true) {
        auto* a = node->AddComponent<FrameAnimator>();
        for (int i = 0; i < frames; ++i)
            a->frameSprites.push_back(std::make_shared<Sprite>(nullptr, Rect{0, 0, 1, 1}, SpriteBorder{}, 1.0f, "f" + std::to_string(i)));
        a->loop = loop;
        a->autoPlay = autoPlay;
        return a;
    }
    std::string Shown() const { return image->GetSprite() ? image->GetSprite()->Name() : "none"; }
};

}  // namespace

TEST_F(Frames, FourFramesOverOneSecondChangeEveryThirteenSteps) {
    FrameAnimator* a = Make(4, true);
    // The first frame starts the animator (0.25 s a frame) and takes its first step.
    engine.StepFrames(12);
    EXPECT_EQ(Shown(), "none");  // 0.24 s gathered
    engine.Step();
    EXPECT_EQ(Shown(), "f0");
    // A frame lasts 0.25 s, which is 12.5 steps, so it takes 13. The spare 0.01 s is dropped: if
    // it were carried over, f1 would already show at step 25.
    engine.StepFrames(12);
    EXPECT_EQ(Shown(), "f0");
    engine.Step();
    EXPECT_EQ(Shown(), "f1");
    int completes = 0;
    a->OnComplete([&] { ++completes; });
    engine.StepFrames(26);
    EXPECT_EQ(Shown(), "f3");
    EXPECT_EQ(completes, 1);  // also when looping
    engine.StepFrames(13);
    EXPECT_EQ(Shown(), "f0");
}

TEST_F(Frames, ANonLoopingAnimatorStopsOnItsLastFrameAndPlayRestartsIt) {
    FrameAnimator* a = Make(2, false);
    // playTime covers the whole run, not one frame: 0.5 s over two sprites.
    a->playTime = 0.5f;  // 0.25 s a frame
    engine.StepFrames(26);
    EXPECT_EQ(Shown(), "f1");
    EXPECT_TRUE(a->isStop);
    // frameIndex is already back at the start while the image keeps the last sprite, so it can't
    // be used to tell what is shown.
    EXPECT_EQ(a->frameIndex, 0);
    engine.StepFrames(60);
    EXPECT_EQ(Shown(), "f1");  // shows the last frame until played again
    a->Play();
    engine.StepFrames(13);
    EXPECT_EQ(Shown(), "f0");
}

TEST_F(Frames, PauseThenPlayResumesALoopButRestartsAOneShot) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "one shot");
        FrameAnimator* a = Make(4, loop);
        engine.StepFrames(13 * 2);
        EXPECT_EQ(a->ShownFrame(), 1);
        a->Pause();
        engine.StepFrames(40);
        EXPECT_EQ(a->ShownFrame(), 1);
        a->Play();
        engine.StepFrames(13);
        EXPECT_EQ(a->ShownFrame(), loop ? 2 : 0);
        // Make adds to the current node, so the second pass needs a new one; otherwise two
        // animators would share one image.
        a->GetNode().DestroyImmediate();
        node = scene.CreateNode("Sparkle");
        image = node->AddComponent<Image>();
    }
}

TEST_F(Frames, AFrameEventRunsAfterItsSpriteIsSetAndAnEmptyListShowsNothing) {
    FrameAnimator* a = Make(4, true);
    std::vector<std::string> seen;
    a->SetFrameEvent(2, [&] { seen.push_back(Shown()); });
    // 104 steps make eight changes, two rounds of four, so the event for frame 2 runs twice.
    engine.StepFrames(13 * 8);
    EXPECT_EQ(seen, (std::vector<std::string>{"f2", "f2"}));

    Node* other = scene.CreateNode("Empty");
    Image* empty = other->AddComponent<Image>();
    auto* none = other->AddComponent<FrameAnimator>();
    none->autoPlay = true;
    engine.StepFrames(500);
    EXPECT_EQ(none->ShownFrame(), -1);
    EXPECT_FALSE(empty->GetSprite());
}

TEST_F(Frames, OnlyEnabledAnimatorsAreStepped) {
    FrameAnimator* a = Make(4, true);
    EXPECT_EQ(controller->frameAnimators.size(), 1u);
    a->SetEnabled(false);
    EXPECT_TRUE(controller->frameAnimators.empty());
    engine.StepFrames(40);
    EXPECT_EQ(a->ShownFrame(), -1);
    a->SetEnabled(true);
    // A full 13 steps are needed again, so no time was gathered while the animator was disabled.
    engine.StepFrames(13);
    EXPECT_EQ(a->ShownFrame(), 0);
}
