/*
 * Pins when a component's hooks run as nodes are created, activated, disabled and destroyed and as
 * the engine shuts down. A Recorder writes its tag and the hook's name into the shared events
 * list, and the tests drive the engine frame by frame and compare that list or the counters.
 * Callbacks on the Recorder let a test act from inside a hook, in the middle of the engine's own
 * walk. The fixture empties the list before each test.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Component.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Lives outside the components, so what a destroyed one logged can still be read.
std::vector<std::string> events;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "R") : tag_(std::move(tag)) {}
    int updates = 0;
    int fixedUpdates = 0;
    std::function<void()> onUpdate;
    // Must be set while the node is inactive: on an active node Awake has already run by the time
    // AddComponent returns.
    std::function<void()> onAwake;

protected:
    void Awake() override { Log("Awake"); if (onAwake) onAwake(); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        ++updates;
        // Only the first update is logged, which keeps the lists the same length however many
        // frames run; the counter covers the rest.
        if (updates == 1) Log("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        // Goes by the update count, so it too is logged only in the frame of the first update.
        if (updates == 1) Log("LateUpdate");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Log(f ? "Focus" : "NoFocus"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }

private:
    void Log(const std::string& what) { events.push_back(tag_ + "." + what); }
    std::string tag_;
};

class LifeCycle : public EngineTest {
protected:
    LifeCycle() { events.clear(); }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(LifeCycle, CreatedEnabledAtOnceStartedNextFrameThenUpdated) {
    Node* n = scene.CreateNode("A");
    auto* r = n->AddComponent<Recorder>();
    EXPECT_EQ(events, (Events{"R.Awake", "R.OnEnable"}));
    engine.Step();
    EXPECT_EQ(events, (Events{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
    engine.StepFrames(4);
    EXPECT_EQ(r->updates, 5);
    EXPECT_EQ(r->fixedUpdates, 5);  // 0.02 s frames, 0.02 s fixed step
}

TEST_F(LifeCycle, ComponentMadeDuringUpdateStartsInTheNextFrame) {
    Node* n = scene.CreateNode("A");
    auto* r = n->AddComponent<Recorder>("A");
    Recorder* child = nullptr;
    r->onUpdate = [&] {
        // The check stops later updates from adding further components.
        if (!child) child = n->AddComponent<Recorder>("B");
    };
    engine.Step();
    EXPECT_EQ(child->updates, 0);
    // Enabling happens inside AddComponent, even in the middle of an update; only Start and the
    // updates wait.
    EXPECT_EQ(std::count(events.begin(), events.end(), "B.OnEnable"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "B.Start"), 0);
    engine.Step();
    EXPECT_EQ(child->updates, 1);
}

TEST_F(LifeCycle, InactiveNodeDefersAwakeUntilFirstActive) {
    Node* parent = scene.CreateNode("P");
    parent->SetActive(false);
    Node* n = parent->AddChild("C");
    auto* r = n->AddComponent<Recorder>();
    // The parent was off before the component was added, so not even Awake has run.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(n->ActiveSelf());
    EXPECT_FALSE(n->ActiveInHierarchy());
    engine.Step();
    EXPECT_EQ(r->updates, 0);
    parent->SetActive(true);
    // The hooks run inside SetActive, without a step in between.
    EXPECT_EQ(events, (Events{"R.Awake", "R.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // A second activation enables again but does not repeat Awake.
    EXPECT_EQ(events, (Events{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable"}));
    engine.Step();
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifeCycle, DisabledBeforeStartStartsWhenEnabledAgain) {
    Node* n = scene.CreateNode("A");
    auto* r = n->AddComponent<Recorder>();
    r->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(events, (Events{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    // Start was skipped while the component was off and is still owed, so it comes now, once.
    r->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "R.Start"), 1);
}

TEST_F(LifeCycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Node* n = scene.CreateNode("A");
    n->AddChild("B")->AddComponent<Recorder>();
    // Taken before the destroy, because a reference can be asked about its node afterwards and a
    // raw pointer cannot.
    NodeRef ref = n->Ref();
    NodeRef childRef = n->Find("B")->Ref();
    engine.Step();
    events.clear();
    n->Destroy();
    EXPECT_TRUE(ref);
    EXPECT_TRUE(n->IsDestroying());
    // Until the frame ends, the marked node and its child are still found by path.
    EXPECT_EQ(scene.Find("A/B"), childRef.Get());
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsDestroyed());
    EXPECT_FALSE(childRef);
    EXPECT_EQ(events, (Events{"R.OnDisable", "R.OnDestroy"}));
    EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST_F(LifeCycle, DestroyImmediateDuringUpdateSkipsTheRestSafely) {
    Node* a = scene.CreateNode("A");
    Node* b = scene.CreateNode("B");
    auto* ra = a->AddComponent<Recorder>("A");
    auto* rb = b->AddComponent<Recorder>("B");
    engine.Step();
    // A was made first and updates first, so B is destroyed before its own turn in the same frame.
    ra->onUpdate = [b] { b->DestroyImmediate(); };
    NodeRef bRef = b->Ref();
    engine.Step();
    EXPECT_FALSE(bRef);
    EXPECT_EQ(ra->updates, 2);
    (void)rb;
    EXPECT_EQ(scene.RootNodes().size(), 1u);
}

TEST_F(LifeCycle, NeverAwokenComponentGetsNoDestroyHook) {
    Node* n = scene.CreateNode("A");
    n->SetActive(false);
    n->AddComponent<Recorder>();
    n->DestroyImmediate();
    EXPECT_TRUE(events.empty());
}

TEST_F(LifeCycle, UpdateOrderFirstRunsBeforeEarlierComponents) {
    struct First : Recorder {
        // Set in the constructor, so the order is known before the first update.
        First() : Recorder("F") { SetUpdateOrder(UpdateOrder::First); }
    };
    std::vector<std::string> order;
    auto* a = scene.CreateNode("A")->AddComponent<Recorder>("A");
    // Made between A and B, so plain creation order would give A, F, B.
    auto* f = scene.CreateNode("M")->AddComponent<First>();
    auto* b = scene.CreateNode("B")->AddComponent<Recorder>("B");
    a->onUpdate = [&] { order.push_back("A"); };
    f->onUpdate = [&] { order.push_back("F"); };
    b->onUpdate = [&] { order.push_back("B"); };
    engine.Step();
    EXPECT_EQ(order, (Events{"F", "A", "B"}));
}

TEST_F(LifeCycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    auto* a = scene.CreateNode("A")->AddComponent<Recorder>("A");
    auto* b = scene.CreateNode("B")->AddComponent<Recorder>("B");
    a->onUpdate = [] { throw std::runtime_error("boom"); };
    // A throws in both frames, which gives two logged exceptions, and B, which comes after it,
    // still gets both its updates.
    engine.StepFrames(2);
    EXPECT_EQ(b->updates, 2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
}

TEST_F(LifeCycle, ApplicationMessagesAndQuitDestroyEverything) {
    Node* n = scene.CreateNode("A");
    n->AddComponent<Recorder>();
    Node* off = scene.CreateNode("Off");
    off->AddComponent<Recorder>("Off");
    // Off has been awake, so it still gets OnDestroy at shutdown. It misses focus, pause and quit
    // because it is inactive, and gets no second OnDisable.
    off->SetActive(false);
    engine.Step();
    events.clear();
    engine.SetFocus(false);
    engine.SetFocus(false);  // unchanged: not delivered twice
    engine.SetPaused(true);
    engine.Shutdown();
    EXPECT_EQ(events, (Events{"R.NoFocus", "R.Pause", "R.Quit", "R.OnDisable", "R.OnDestroy", "Off.OnDestroy"}));
    EXPECT_EQ(scene.NodeCount(), 0);
}

TEST_F(LifeCycle, HookThatDeactivatesItsNodeStopsTheActivationWalk) {
    Node* n = scene.CreateNode("A");
    n->SetActive(false);
    auto* r = n->AddComponent<Recorder>();
    // Turns the node off in the middle of SetActive(true). The walk then stops before R's OnEnable
    // and before Second's Awake.
    r->onAwake = [n] { n->SetActive(false); };
    n->AddComponent<Recorder>("Second");
    n->SetActive(true);
    EXPECT_FALSE(n->ActiveInHierarchy());
    EXPECT_EQ(events, (Events{"R.Awake"}));
}

TEST_F(LifeCycle, ShutdownFromAHookWaitsForTheEndOfTheFrame) {
    auto* a = scene.CreateNode("A")->AddComponent<Recorder>("A");
    auto* b = scene.CreateNode("B")->AddComponent<Recorder>("B");
    // Counted outside the component, which no longer exists when the number is checked.
    int bUpdates = 0;
    b->onUpdate = [&] { ++bUpdates; };
    engine.Step();
    // Runs in A's update, before B has had its turn, so an immediate shutdown would leave B at one
    // update.
    a->onUpdate = [this] { engine.Shutdown(); };
    engine.Step();
    EXPECT_EQ(bUpdates, 2);  // the frame finished (the components are gone now)
    EXPECT_TRUE(engine.IsShutDown());
    EXPECT_EQ(scene.NodeCount(), 0);
    engine.StepFrames(3);  // steps after shutdown do nothing
}

TEST_F(LifeCycle, StepSecondsEndsEvenWhenGameTimeIsPaused) {
    Time::SetTimeScale(0);
    // Game time stands still at scale 0, so the length has to be measured in unscaled time: 0.1 /
    // 0.02 = 5 frames.
    engine.StepSeconds(0.1);
    EXPECT_EQ(Time::FrameCount(), 5);
    Time::SetTimeScale(1);
}
