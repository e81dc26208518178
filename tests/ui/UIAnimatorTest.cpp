// Animator presets: start poses on enable, the tweens of each preset, the chain of
// effects by their completion times, particles' seeds and the template's settings.

#include "../engine/EngineFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "ui/UIAnimator.h"

using namespace engine;

namespace {

class Animator : public enginetest::EngineTest {
protected:
    // A 100 x 40 widget at (50, 20) under a screen-sized parent centred on the world origin.
    Node* screen = scene.CreateNode("Screen");
    Node* widget = MakeWidget("Panel");
    Image* image = widget->GetComponent<Image>();

    Node* MakeWidget(const char* name) {
        Node* n = screen->AddChild(name);
        n->rect.sizeDelta = {100, 40};
        n->SetLocalPosition({50, 20, 0});
        n->AddComponent<Image>();
        return n;
    }
    // The animator on an inactive holder, so that its effects are set before it is enabled.
    UIAnimator* Make(std::vector<UIEffect> effects, bool autoPlay = true) {
        Node* holder = screen->AddChild("Animator");
        holder->SetActive(false);
        auto* a = holder->AddComponent<UIAnimator>();
        a->actions = std::move(effects);
        a->autoPlay = autoPlay;
        holder->SetActive(true);
        return a;
    }
    static UIEffect Effect(Node* target, UIAnimatorType action, float dur, float completeTime = 0) {
        UIEffect e;
        e.target = target->Ref();
        e.action = action;
        e.dur = dur;
        e.completeTime = completeTime;
        e.ease = Ease::Linear;
        return e;
    }
};

}  // namespace

TEST_F(Animator, AnEmptyListRunsNothingButStillDestroysTheObject) {
    UIAnimator* a = Make({}, false);
    a->destoryTime = 0.5f;
    a->StartEffect();
    NodeRef holder = a->GetNode().Ref();
    engine.StepSeconds(0.4);
    EXPECT_TRUE(holder);
    engine.StepSeconds(0.2);
    EXPECT_FALSE(holder);
}

TEST_F(Animator, FadeInFromTheLeftStartsOneWidthOutsideAndComesBackBeforeTheNext) {
    UIEffect first = Effect(widget, UIAnimatorType::从左淡入, 0.5f, 0.5f);
    Node* other = MakeWidget("Badge");
    UIEffect second = Effect(other, UIAnimatorType::左旋转, 0.5f);
    UIAnimator* a = Make({first, second});
    EXPECT_EQ(image->GetColor().a, 0);
    EXPECT_FLOAT_EQ(widget->LocalPosition().x, -360 - 100);
    EXPECT_FLOAT_EQ(widget->LocalPosition().y, 20);
    engine.StepSeconds(0.25);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 0.05f);
    EXPECT_EQ(other->LocalRotation(), 0);  // the next effect waits for the completion time
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1);
    EXPECT_EQ(widget->LocalPosition(), (Vec3{50, 20, 0}));
    EXPECT_EQ(a->effectIndex, 2);  // the turn started, and with no completion time completed at once
    EXPECT_GT(other->LocalRotation(), 0);
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(other->LocalRotation(), 360);
}

TEST_F(Animator, PresetsEndWhereTheyShould) {
    struct Case {
        UIAnimatorType action;
        float data1, data2;
        Vec3 scale;
        float rotation;
    };
    const Case cases[] = {
        {UIAnimatorType::渐小, 0, 0, {0, 0, 1}, 30},  // z stays 1
        {UIAnimatorType::左旋转, 0, 0, {1, 1, 1}, 390},
        {UIAnimatorType::右旋转, 0, 0, {1, 1, 1}, -330},
        {UIAnimatorType::渐大, 0, 0, {1, 1, 1}, 30},
    };
    for (const Case& c : cases) {
        Node* n = MakeWidget("W");
        n->SetLocalRotation(30);
        Make({Effect(n, c.action, 0.3f)});
        engine.StepSeconds(0.4);
        EXPECT_EQ(n->LocalScale(), c.scale) << int(c.action);
        EXPECT_FLOAT_EQ(n->LocalRotation(), c.rotation) << int(c.action);
    }
}

TEST_F(Animator, ABounceMakesWholeJumpsAndLandsWhereItStarted) {
    UIEffect bounce = Effect(widget, UIAnimatorType::弹跳, 1.0f);
    bounce.data1 = 50;
    bounce.data2 = 2.9f;  // two jumps
    Make({bounce});
    float highest = 0;
    int landings = 0;
    bool up = false;
    for (int i = 0; i < 55; ++i) {
        engine.Step();
        float y = widget->LocalPosition().y - 20;
        highest = std::max(highest, y);
        if (y > 5) up = true;
        if (up && y < 1) landings += 1, up = false;
    }
    EXPECT_NEAR(highest, 50, 1.5f);
    EXPECT_EQ(landings, 2);
    EXPECT_EQ(widget->LocalPosition(), (Vec3{50, 20, 0}));
}

TEST_F(Animator, ALaterEffectOnTheSameWidgetCapturesTheEarlierStartPose) {
    auto* group = widget->AddComponent<CanvasGroup>();
    group->alpha = 0.8f;
    UIEffect slide = Effect(widget, UIAnimatorType::从下移入, 0.2f);
    UIEffect fade = Effect(widget, UIAnimatorType::淡入, 0.2f);
    UIAnimator* a = Make({slide, fade}, false);
    EXPECT_FLOAT_EQ(a->actions[0].oriColor.a, 0.8f);  // the group's alpha stands for the colour's
    EXPECT_EQ(a->actions[0].oriLocalPos, (Vec3{50, 20, 0}));
    EXPECT_FLOAT_EQ(a->actions[1].oriLocalPos.y, -640 - 40);  // left by the slide's start pose
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(image->GetColor().a, 0);
}

TEST_F(Animator, HidingOnCompletionAndDisablingStopsTheList) {
    Node* target = MakeWidget("Target");
    UIEffect hide = Effect(widget, UIAnimatorType::淡出, 0.1f, 0.2f);
    hide.onComplete = UIAnimatorCallbackType::隐藏目标;
    int events = 0;
    hide.eventComplete.AddListener([&](UIAnimator&) { ++events; });
    UIEffect call = Effect(widget, UIAnimatorType::无, 0, 0.2f);
    call.onComplete = UIAnimatorCallbackType::Callback;
    UIAnimator* a = Make({hide, call}, false);
    a->target = target->Ref();
    int calls = 0;
    a->StartEffect([&](Node* n) { calls += n == nullptr; });
    engine.StepSeconds(0.25);
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_EQ(events, 1);
    engine.StepSeconds(0.25);
    EXPECT_EQ(calls, 1);

    a->StartEffect([&](Node*) { ++calls; });
    a->GetNode().SetActive(false);  // the pending wait belongs to the animator
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events, 1);
}

TEST_F(Animator, ParticlesWithoutTheirOwnSeedShareANewOne) {
    auto emitter = [&](const char* name, bool own, uint64_t seed) {
        Node* n = screen->AddChild(name);
        auto* e = n->AddComponent<ParticleEmitter>();
        e->SetCapacity(8);
        e->autoRandomSeed = own;
        e->Seed(seed);
        return e;
    };
    ParticleEmitter* played = emitter("Sparks", false, 7);
    ParticleEmitter* twin = emitter("Twin", false, 7);
    ParticleEmitter* own = emitter("Own", true, 7);
    played->GetNode().SetActive(false);
    UIEffect e;
    e.ps = played->SelfRef<ParticleEmitter>();
    Node* holder = screen;  // pslist: every emitter under the animator's object
    auto* a = holder->AddComponent<UIAnimator>();
    a->actions = {e};
    a->StartEffect();
    EXPECT_TRUE(played->GetNode().ActiveSelf());
    EXPECT_EQ(played->AliveCount(), 8);  // a burst of its whole pool
    EXPECT_NE(played->RandomSeed(), 7u);
    EXPECT_GE(played->RandomSeed(), uint64_t(UIAnimator::SeedLow));
    EXPECT_LT(played->RandomSeed(), uint64_t(UIAnimator::SeedHigh));
    EXPECT_EQ(twin->RandomSeed(), played->RandomSeed());
    EXPECT_EQ(own->RandomSeed(), 7u);

    // A system that chooses its own seed is played as it is.
    UIEffect free;
    free.ps = own->SelfRef<ParticleEmitter>();
    a->actions = {free};
    a->StartEffect();
    EXPECT_EQ(own->RandomSeed(), 7u);
    EXPECT_EQ(own->AliveCount(), 8);
}

TEST_F(Animator, TheTemplateNamesEverythingInItsOwnWords) {
    if (!ComponentRegistry::IsRegistered("UIAnimator")) ComponentRegistry::Register<UIAnimator>("UIAnimator");
    if (!ComponentRegistry::IsRegistered("Image")) ComponentRegistry::Register<Image>("Image");
    auto t = Template::Parse(R"({"name": "Popup", "children": [{"name": "BG", "sizeDelta": [200, 100],
        "components": [{"type": "Image"}]}], "components": [{"type": "UIAnimator", "自动播放": true, "目标": "BG",
        "动作列表": [{"target": "BG", "action": "渐大", "ease": "OutBack", "dur": 0.3, "onComplete": "显示目标"},
                     {"target": "BG", "action": 102, "data1": 10, "data2": 1},
                     {"target": "BG", "action": "飞走", "ease": "Wobbly"}]}]})",
                             "test/Popup");
    Node* popup = t->Instantiate(nullptr);
    ASSERT_TRUE(popup);
    auto* a = popup->GetComponent<UIAnimator>();
    ASSERT_EQ(a->actions.size(), 3u);
    EXPECT_EQ(a->actions[0].action, UIAnimatorType::渐大);
    EXPECT_EQ(a->actions[0].ease, Ease::OutBack);
    EXPECT_EQ(a->actions[0].onComplete, UIAnimatorCallbackType::显示目标);
    EXPECT_EQ(a->actions[1].action, UIAnimatorType::弹跳);
    EXPECT_EQ(a->actions[2].action, UIAnimatorType::无);  // an unknown preset plays nothing, and says so
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"action\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"ease\""));
    EXPECT_EQ(a->target.Get(), popup->Find("BG"));
    EXPECT_EQ(popup->Find("BG")->LocalScale(), (Vec3{0, 0, 0}));  // the grow's start pose
    engine.StepSeconds(0.4);
    EXPECT_EQ(popup->Find("BG")->LocalScale(), (Vec3{1, 1, 1}));
}
