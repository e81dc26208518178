/*
 * Pins the order of the steps inside one engine frame. A presentation and a component append a
 * word to the shared order list from their hooks, and the tests compare the whole list after a
 * Step, so a lost, added or moved call fails. Each test clears the list first, because it outlives
 * the engines.
 */
#include "EngineFixture.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

std::vector<std::string> order;

class Recording : public Presentation {
public:
    void ProcessInput(Engine&) override { order.push_back("input"); }
    void RebuildLayout(Scene&) override { order.push_back("layout"); }
    void Draw(Scene&) override { order.push_back("draw"); }
};

class Probe : public Component {
protected:
    void Start() override {
        order.push_back("start");
        // Two routines and a zero-length tween are made here so that the points where they run
        // show up in the list beside the hooks.
        StartRoutine(Frames());
        StartRoutine(EndOfFrames());
        Tween::Delay(&GetNode(), 0).OnComplete([] { order.push_back("tween"); });
    }
    void FixedUpdate() override { order.push_back("fixed"); }
    void Update() override { order.push_back("update"); }
    void LateUpdate() override { order.push_back("late"); }
    void OnDestroy() override { order.push_back("destroy"); }

private:
    Routine Frames() {
        while (true) {
            co_await NextFrame{};
            order.push_back("routine");
        }
    }
    Routine EndOfFrames() {
        while (true) {
            // Start runs before the end of its frame, so this wait already ends in that frame,
            // while the NextFrame wait first resumes one frame later.
            co_await WaitForEndOfFrame{};
            order.push_back("end of frame");
        }
    }
};

}  // namespace

TEST(FrameOrder, OneFrameRunsItsStepsInTheOrderTheGameReliesOn) {
    order.clear();
    // Frame and fixed step are equal, so one Step gives exactly one fixed update.
    Engine engine(EngineOptions{.headless = true, .frameStep = 0.02, .fixedStep = 0.02});
    Recording presentation;
    engine.SetPresentation(&presentation);
    Node* n = engine.GetScene().CreateNode("Probe");
    n->AddComponent<Probe>();
    engine.Step();
    // The routines started in Start wait for the next frame; the tween made there plays now.
    // A component made before the frame starts before its input, so a tap then finds it ready.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "input", "fixed", "update", "tween", "late", "layout", "draw",
                                               "end of frame"}));
    order.clear();
    // The node still gets its whole frame and is destroyed last. The tween is gone from the list,
    // since its zero delay ended in the frame before.
    n->Destroy();
    engine.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed", "update", "routine", "late", "layout", "draw",
                                               "end of frame", "destroy"}));
}

namespace {

// Input that makes a component: it starts in that same frame, after the input.
class Making : public Presentation {
public:
    // Null means there is nothing to make; ProcessInput clears it, so only one node is made.
    Scene* scene = nullptr;
    void ProcessInput(Engine&) override {
        order.push_back("input");
        if (scene) scene->CreateNode("Made")->AddComponent<Probe>();
        scene = nullptr;
    }
};

}  // namespace

TEST(FrameOrder, WhatInputMakesStartsInTheSameFrameAfterIt) {
    order.clear();
    Engine engine(EngineOptions{.headless = true, .frameStep = 0.02, .fixedStep = 0.02});
    Making presentation;
    presentation.scene = &engine.GetScene();
    engine.SetPresentation(&presentation);
    engine.Step();
    // Making records nothing for layout and draw, so they leave no entry here.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "start", "fixed", "update", "tween", "late", "end of frame"}));
}
