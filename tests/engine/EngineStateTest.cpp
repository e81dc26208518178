// Each engine owns its time, clock, random generator, keys, default ease and current
// systems; the static accessors read the current engine's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/input/Input.h"
#include "engine/widgets/WidgetSystem.h"

using namespace engine;

namespace {

// Runs a test's callback inside the engine's frame. onUpdate has to be set before the first frame,
// as calling an empty std::function throws.
class Probe : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override { onUpdate(); }
};

// Takes the generator by reference, so the draws advance it. Four numbers from so wide a range
// make equal lists from different seeds practically impossible.
std::vector<int> Draws(Random& random) {
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(random.Range(0, 1'000'000'000));
    return draws;
}

constexpr int kKey = 'a';

}  // namespace

TEST(EngineState, AFreshEngineStartsCleanAfterAnotherChangedItsState) {
    {
        Engine used;
        Time::SetTimeScale(0.5f);
        used.StepFrames(3);
        Clock::Set(*Clock::Parse("2026-05-01-08:00:00"));
        Random::SeedShared(42);
        Input::PressKey(kKey);
        Input::PressBack();
        Tween::SetDefaultEase(Ease::InBack);
        used.GetScene().CreateNode("Left behind");
    }
    Engine fresh;
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0);
    EXPECT_FALSE(Clock::IsSet());
    // Nothing was drawn after the old engine's generator was seeded with 42, so had it carried
    // over, both lists would be the same.
    Random seeded(42);
    EXPECT_NE(Draws(Random::Shared()), Draws(seeded)) << "the shared generator is not the old engine's";
    EXPECT_FALSE(Input::GetKey(kKey));
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_EQ(Tween::DefaultEase(), Ease::OutQuad);
    EXPECT_EQ(Scene::Active(), &fresh.GetScene());
    EXPECT_EQ(fresh.GetScene().NodeCount(), 0);
}

TEST(EngineState, TwoEnginesKeepTheirOwnStateAndEachFrameRunsWithItsEngineCurrent) {
    auto a = std::make_unique<Engine>(EngineOptions{.headless = true, .frameStep = 0.02});
    // Each widget system is made while its own engine is the current one, and the checks below
    // expect it to follow that engine. Making both engines first would break the pairing.
    auto aWidgets = std::make_unique<WidgetSystem>();
    auto b = std::make_unique<Engine>(EngineOptions{.headless = true, .frameStep = 0.05});
    auto bWidgets = std::make_unique<WidgetSystem>();
    EXPECT_EQ(Engine::Current(), b.get()) << "the one made last";
    EXPECT_EQ(Scene::Active(), &b->GetScene());
    EXPECT_EQ(WidgetSystem::Current(), bWidgets.get());
    // b is current here, so the clock and the key go to b. The probe in a must see neither.
    Clock::Set(*Clock::Parse("2026-05-01-08:00:00"));
    Input::PressKey(kKey);

    struct Seen {
        Engine* engine;
        Scene* scene;
        long long frame;
        float delta;
        bool clockSet, keyHeld;
    } seen{};
    // The values are recorded during a's frame because b is current again once StepFrames returns,
    // and the static accessors would then answer for b. Each frame overwrites seen, so the checks
    // see the third one.
    a->GetScene().CreateNode("Probe")->AddComponent<Probe>()->onUpdate = [&] {
        seen = {Engine::Current(), Scene::Active(), Time::FrameCount(), Time::DeltaTime(), Clock::IsSet(),
                Input::GetKey(kKey)};
    };
    a->StepFrames(3);
    EXPECT_EQ(seen.engine, a.get());
    EXPECT_EQ(seen.scene, &a->GetScene());
    EXPECT_EQ(seen.frame, 3);
    EXPECT_FLOAT_EQ(seen.delta, 0.02f);
    EXPECT_FALSE(seen.clockSet) << "b's clock";
    EXPECT_FALSE(seen.keyHeld) << "b's key";

    EXPECT_EQ(Engine::Current(), b.get()) << "a's frames give the place back";
    // The three frames were counted on a alone, so b still stands at 0 until its own Step.
    EXPECT_EQ(Time::FrameCount(), 0);
    b->Step();
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_TRUE(Clock::IsSet());

    // Unlike the switch made while stepping, this one lasts until another engine is made current.
    a->MakeCurrent();
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(Scene::Active(), &a->GetScene());
    EXPECT_EQ(WidgetSystem::Current(), aWidgets.get());
    EXPECT_EQ(MainThreadQueue::Current().get(), &a->MainThread());
    b->MakeCurrent();
    EXPECT_EQ(MainThreadQueue::Current().get(), &b->MainThread());

    // The current engine goes: the one made before it takes its place; then none is left.
    bWidgets.reset();
    // b's widget system goes before b itself, the reverse of the order they were made in. The
    // frame count of 3 below is a's, which shows that its time came back along with its place.
    b.reset();
    EXPECT_EQ(Engine::Current(), a.get());
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(WidgetSystem::Current(), aWidgets.get());
    EXPECT_EQ(MainThreadQueue::Current().get(), &a->MainThread());
    aWidgets.reset();
    a.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(Scene::Active(), nullptr);
    EXPECT_EQ(WidgetSystem::Current(), nullptr);
}

TEST(EngineState, CodeOutsideAnyEngineHasAStateOfItsOwn) {
    // The rest makes sense only with no engine alive, so one left over from another test stops
    // this one here.
    ASSERT_EQ(Engine::Current(), nullptr);
    Clock::Set(*Clock::Parse("2026-01-02-03:04:05"));
    {
        Engine inside;
        EXPECT_FALSE(Clock::IsSet());
        Clock::Set(*Clock::Parse("2030-01-01-00:00:00"));
    }
    // The date of 2030 went to the inner engine and ended with it, so the outer clock still shows
    // its own.
    EXPECT_EQ(Clock::NowText(), "2026-01-02-03:04:05");
    // No engine's end clears this outer state, so the set clock is released by hand for whatever
    // runs next.
    Clock::FollowSystem();
}
