// The particle emitter: a fixed pool, motion under gravity and drag, a steady rate that
// does not pile up, drawing through the widget system and its template settings.

#include <cmath>

#include "../EngineFixture.h"
#include "PresentationFixture.h"
#include "engine/Template.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/gfx/Renderer.h"

namespace engine::test {
namespace {

// Tests the emitter mostly by calling Simulate with chosen time steps, so particle counts and
// positions can be worked out by hand; the drawing test instead runs engine frames and reads
// pixels back. Each test builds an emitter on its own canvas, adjusts its settings, throws
// particles and then advances time. Settings have to be in place before the burst they should
// shape, since particles already in flight keep the lifetime they were given.
class ParticleEmitterTest : public PresentationTest {
protected:
    ParticleEmitter* MakeEmitter(int capacity, Vec2 centre = {0, 0}) {
        Node* n = Child(MakeCanvas(), "Sparks", centre, {10, 10});
        auto* e = n->AddComponent<ParticleEmitter>();
        // A fixed seed makes every random pick repeat from run to run.
        e->Seed(7);
        e->SetCapacity(capacity);
        return e;
    }
    uint32_t PixelAt(Vec2 canvas) {
        auto pixels = presentation_->GetRenderer().ReadPixels();
        Vec2 s = Screen(canvas);
        // Canvas y points up while picture rows run down, so the row is flipped: {100, -200}
        // becomes screen (460, 440) and is read at column 460, row 839.
        int x = static_cast<int>(s.x), y = 1280 - 1 - static_cast<int>(s.y);
        return pixels.at(static_cast<size_t>(y * 720 + x));
    }
};

TEST_F(ParticleEmitterTest, ABurstTakesFreeSlotsOnlyAndTheSlotsComeBackWhenParticlesDie) {
    ParticleEmitter* e = MakeEmitter(10);
    e->settings.lifetime = {0.5f, 0.5f};
    EXPECT_EQ(e->Burst(6), 6);
    EXPECT_EQ(e->Burst(6), 4);  // only the room left
    EXPECT_EQ(e->Burst(1), 0);
    EXPECT_EQ(e->AliveCount(), 10);
    e->Simulate(0.6f);
    EXPECT_EQ(e->AliveCount(), 0);
    // A negative count throws nothing and leaves the pool as it was.
    EXPECT_EQ(e->Burst(-3), 0);
    EXPECT_EQ(e->Burst(25), 10);
    e->SetCapacity(4);  // shrinking drops the live ones beyond the new size
    EXPECT_EQ(e->AliveCount(), 4);
}

TEST_F(ParticleEmitterTest, ParticlesDieInTurnAndTheSurvivorsKeepMoving) {
    ParticleEmitter* e = MakeEmitter(8);
    e->settings.speed = {100, 100};
    e->settings.direction = 0;
    e->settings.spread = 0;
    e->settings.lifetime = {1, 1};
    e->Burst(3);
    e->Simulate(0.5f);
    // Changed between the bursts: the first three keep their one second and are dead at 1.1 s,
    // while the next two get two seconds.
    e->settings.lifetime = {2, 2};
    e->Burst(2, {0, 50});
    e->Simulate(0.6f);  // the first three die, the last two are 0.6 s old
    ASSERT_EQ(e->AliveCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // 100 units a second for 0.6 s gives 60, starting from the burst's offset of {0, 50}. The
        // survivors were thrown last yet are read at 0 and 1, so live particles stay packed at the
        // front.
        EXPECT_NEAR(e->At(i).position.x, 60, 0.01);
        EXPECT_NEAR(e->At(i).position.y, 50, 0.01);
    }
}

TEST_F(ParticleEmitterTest, GravityAndDragShapeTheFlight) {
    // Falling adds -10 to the velocity per step, so y ends at -(10 + 20 + ... + 100) * 0.1 = -55.
    // Drag scales the velocity by 1 - drag * 0.1 before the move: 10 stops it before it has moved
    // at all, 5 halves it each step for a total of about 9.99.
    struct Case {
        const char* what;
        Vec2 gravity;
        float drag;
        Vec2 expected;  // after ten steps of 0.1 s from a speed of 100 to the right
    };
    // Semi-implicit steps: velocity first, then position with the new velocity.
    const Case cases[] = {
        {"straight", {0, 0}, 0, {100, 0}},
        {"falling", {0, -100}, 0, {100, -55}},
        {"slowed to a stop", {0, 0}, 10, {0, 0}},
        {"halved each step", {0, 0}, 5, {100 * 0.5f * (1 - std::pow(0.5f, 10.0f)) / 0.5f * 0.1f, 0}},
    };
    for (const Case& c : cases) {
        ParticleEmitter* e = MakeEmitter(1);
        e->settings.speed = {100, 100};
        e->settings.direction = 0;
        e->settings.spread = 0;
        e->settings.lifetime = {5, 5};
        e->settings.gravity = c.gravity;
        e->settings.drag = c.drag;
        e->Burst(1);
        for (int i = 0; i < 10; ++i) e->Simulate(0.1f);
        EXPECT_NEAR(e->At(0).position.x, c.expected.x, 0.05) << c.what;
        EXPECT_NEAR(e->At(0).position.y, c.expected.y, 0.05) << c.what;
    }
}

TEST_F(ParticleEmitterTest, ASteadyRateEmitsEvenlyAndALongFrameDoesNotFloodThePool) {
    ParticleEmitter* e = MakeEmitter(100);
    e->settings.rate = 20;
    e->settings.lifetime = {10, 10};
    e->Simulate(1);
    EXPECT_EQ(e->AliveCount(), 0) << "nothing until emitting is on";
    e->SetEmitting(true);
    // Each step is worth only 0.4 of a particle, so the fraction has to carry over between steps
    // to reach 20 in a second.
    for (int i = 0; i < 50; ++i) e->Simulate(0.02f);
    EXPECT_NEAR(e->AliveCount(), 20, 1);
    e->Clear();
    e->Simulate(30);  // a hitch: at most a quarter second's worth
    // A quarter second at 20 a second is 5, plus perhaps one from a carried fraction.
    EXPECT_LE(e->AliveCount(), 6);
    EXPECT_GE(e->AliveCount(), 5);
    e->SetEmitting(false);
    int before = e->AliveCount();
    e->Simulate(1);
    // Switching off stops new particles only; those in flight live out their 10 s.
    EXPECT_EQ(e->AliveCount(), before);
}

TEST_F(ParticleEmitterTest, ABurstIsDrawnWhereItWasThrownAndGoneWhenItDies) {
    ParticleEmitter* e = MakeEmitter(20, {100, -200});
    e->settings.speed = {0, 0};
    // Motionless particles centred on x 120 reach left only to 105, which leaves the node's own
    // centre at 100 uncovered.
    e->settings.size = {30, 30};
    e->settings.lifetime = {0.5f, 0.5f};
    e->settings.fadeOut = 0;
    e->SetColors({{1, 0, 0, 1}});
    Step();
    uint32_t background = PixelAt({100, -200});
    e->Burst(5, {20, 0});
    Step();
    EXPECT_EQ(PixelAt({120, -200}) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelAt({100, -200}), background) << "drawn at the burst's point, not the node's";
    // Here the engine's frames advance the emitter, past the 0.5 s lifetime.
    engine_->StepSeconds(0.6);
    EXPECT_EQ(e->AliveCount(), 0);
    EXPECT_EQ(PixelAt({120, -200}), background) << "the last mesh emptied";
}

TEST_F(ParticleEmitterTest, HidingTheNodeDropsItsParticles) {
    ParticleEmitter* e = MakeEmitter(20);
    e->settings.lifetime = {5, 5};
    e->SetEmitting(true);
    e->Burst(8);
    e->GetNode().SetActive(false);
    // Checked without a step in between: hiding clears the pool and the emitting flag at once.
    EXPECT_EQ(e->AliveCount(), 0);
    EXPECT_FALSE(e->Emitting());
}

TEST_F(ParticleEmitterTest, ATemplateSetsTheLookAndABadValueIsNamedAndIgnored) {
    // Capturing starts before the template is parsed and instantiated, so errors from either are
    // caught.
    testsupport::LogCapture log;
    auto t = Template::Parse(R"({"name": "Confetti", "components": [{"type": "ParticleEmitter",
        "capacity": 150, "lifetime": [2, 1], "gravity": [0, -500], "spread": 40,
        "colors": ["#FF0000", [0, 1, 0, 1], "green"], "rate": "lots", "emitting": true}]})",
                             "test/Confetti");
    ASSERT_TRUE(t);
    Node* n = t->Instantiate(MakeCanvas());
    auto* e = n->GetComponent<ParticleEmitter>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Capacity(), 150);
    EXPECT_EQ(e->settings.lifetime.min, 1);  // a reversed range is put in order
    EXPECT_EQ(e->settings.lifetime.max, 2);
    EXPECT_EQ(e->settings.gravity, (Vec2{0, -500}));
    // "green" is dropped while the two valid colours keep their order.
    EXPECT_EQ(e->settings.colorCount, 2);
    EXPECT_EQ(e->settings.colors[1], (Color{0, 1, 0, 1}));
    // The unusable rate leaves 0 and does not keep "emitting" from being applied.
    EXPECT_EQ(e->settings.rate, 0);
    EXPECT_TRUE(e->Emitting());
    EXPECT_FALSE(e->raycastTarget);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"rate\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleEmitter colors"));
}

}  // namespace
}  // namespace engine::test
