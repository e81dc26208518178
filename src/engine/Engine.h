#pragma once
// The engine: one scene, the frame loop, time, and the application's life cycle.
//
//   Engine engine;                       // headless, fixed step, virtual clock
//   Node* n = engine.GetScene().CreateNode("Canvas");
//   engine.StepFrames(10);
//
// Step() is one frame, in the order the game relies on (see Engine.cpp, Engine::Step).
// Quitting delivers OnApplicationQuit, then destroys every node so that each
// component's OnDisable and OnDestroy run (the game saves progress there).
//
// Each engine owns its state (time, clock, random, keys: EngineState.h), so a new engine
// starts clean and two engines can live in one process; the static accessors read the
// current engine's.

#include <memory>

#include "engine/MainThreadQueue.h"
#include "engine/Presentation.h"
#include "engine/Scene.h"

namespace engine {

struct EngineState;

struct EngineOptions {
    bool headless = true;             // fixed frame step on a virtual clock
    double frameStep = 1.0 / 60.0;    // seconds per headless frame
    double fixedStep = 0.02;          // FixedUpdate period
    double maxDelta = 0.25;           // windowed: a longer frame counts as this long
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made last and still alive, unless another was made current since. An
    // engine's own frame, shutdown and application messages run with that engine current.
    static Engine* Current();
    void MakeCurrent();
    EngineState& State() { return *state_; }

    Scene& GetScene() { return *scene_; }
    const EngineOptions& Options() const { return options_; }
    void SetPresentation(Presentation* presentation) { presentation_ = presentation; }  // not owned
    Presentation* GetPresentation() const { return presentation_; }
    // Other threads hand work over here (see MainThreadQueue.h); current while this engine is.
    MainThreadQueue& MainThread() { return *mainThread_; }

    void Step();                      // one frame
    // Windowed: when no frame has work before the next deadline, waits for input or a
    // hand-over from another thread until then instead of stepping. Headless: returns.
    void WaitForWork();
    // Headless: the wait a window would make, on the virtual clock: the next frame's delta
    // takes the idle seconds (at most kLongestIdle) as a window's frame after a wait does.
    // Returns the seconds skipped (0 when a frame has work now). Windowed: returns 0.
    double SkipIdle();
    // Seconds of real time until a frame has work: 0 now; infinity when only input or a
    // hand-over can bring some.
    double IdleSeconds() const;
    // The current engine's next wait ends within `seconds`: for an update that counts time
    // down (a timer, a countdown on screen). Outside any engine it does nothing.
    static void WakeWithin(double seconds);
    // The longest wait, so a countdown kept without asking still moves now and then.
    static constexpr double kLongestIdle = 10.0;
    // Fixed steps one frame runs at most: a stall cannot snowball.
    static constexpr int kMostFixedSteps = 10;
    void StepFrames(int count);
    void StepSeconds(double seconds);  // whole frames until `seconds` of game time have passed

    // Application life cycle
    void Quit();                      // ends Run after this frame
    bool QuitRequested() const { return quitRequested_; }
    void Shutdown();                  // OnApplicationQuit, then every node destroyed; once (at the frame's end if asked during one)
    bool IsShutDown() const { return shutDown_; }
    void SetFocus(bool hasFocus);     // delivered when it changes
    void SetPaused(bool paused);
    bool HasFocus() const { return focus_; }
    bool IsPaused() const { return paused_; }

private:
    friend class Scene;  // Scene::Active

    void BeginFrame();
    void ProcessInputEvents();
    void RunFixedUpdates();
    void RebuildLayoutAndMeshes();
    void Draw();
    double RealNow() const;           // the clock wakeAt_ counts on: virtual when headless

    EngineOptions options_;
    std::unique_ptr<EngineState> state_;  // before the scene: its nodes read it until they are gone
    std::unique_ptr<Scene> scene_;
    Presentation* presentation_ = nullptr;
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
    double fixedAccumulator_ = 0;
    double realStart_ = 0;
    double lastReal_ = 0;
    double idled_ = 0;                // seconds waited for work since the last frame began
    double wakeAt_ = 0;               // the engine's real-time clock, as asked for by WakeWithin in the last frame
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    bool shutdownPending_ = false;
    bool focus_ = true;
    bool paused_ = false;
};

}  // namespace engine
