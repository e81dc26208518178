#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <vector>

#include "engine/Clock.h"
#include "engine/EngineState.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

std::vector<Engine*>& LiveEngines() {  // in the order they were made
    static std::vector<Engine*> engines;
    return engines;
}

std::atomic<Engine*> g_current{nullptr};

bool IsLive(const Engine* engine) { return std::ranges::find(LiveEngines(), engine) != LiveEngines().end(); }

// Makes an engine current for one of its own calls, then gives the place back to the
// engine that had it (unless someone made another current meanwhile).
class CurrentScope {
public:
    explicit CurrentScope(Engine& engine) : engine_(engine), previous_(Engine::Current()) {
        if (previous_ != &engine_) engine_.MakeCurrent();
    }
    ~CurrentScope() {
        if (previous_ != &engine_ && Engine::Current() == &engine_ && IsLive(previous_)) previous_->MakeCurrent();
    }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Engine& engine_;
    Engine* previous_;
};

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), state_(std::make_unique<EngineState>()), scene_(std::make_unique<Scene>()) {
    LiveEngines().push_back(this);
    MakeCurrent();
    Time::SetFixedDeltaTime(static_cast<float>(options_.fixedStep));
    realStart_ = lastReal_ = SteadySeconds();
}

Engine::~Engine() {
    {
        CurrentScope scope(*this);
        Shutdown();
        scene_.reset();
    }
    std::erase(LiveEngines(), this);
    MainThreadQueue::Withdraw(mainThread_.get());
    if (Current() == this) {
        if (!LiveEngines().empty()) {
            LiveEngines().back()->MakeCurrent();
        } else {
            g_current.store(nullptr, std::memory_order_relaxed);
            detail::SetCurrentState(nullptr);
        }
    }
    mainThread_->Clear();  // here, on the main thread, not wherever a late poster drops the last reference
}

Engine* Engine::Current() { return g_current.load(std::memory_order_relaxed); }

// Its state and its main-thread queue become the current ones.
void Engine::MakeCurrent() {
    g_current.store(this, std::memory_order_relaxed);
    detail::SetCurrentState(state_.get());
    MainThreadQueue::Withdraw(mainThread_.get());
    MainThreadQueue::Attach(mainThread_);
}

// One frame, in the order the game relies on.
void Engine::Step() {
    if (shutDown_) return;
    CurrentScope scope(*this);
    inFrame_ = true;
    BeginFrame();
    // What came up in the last frame starts before input, so that a tap in its first frame
    // finds it ready (a screen's buttons get their listeners in Start); what input makes
    // starts in this same frame, after it.
    scene_->RunPendingStarts();
    ProcessInputEvents();
    scene_->RunPendingStarts();
    RunFixedUpdates();
    scene_->RunUpdates();
    scene_->RunRoutines();
    scene_->RunTweens(Time::DeltaTime(), Time::UnscaledDeltaTime());
    scene_->RunLateUpdates();
    RebuildLayoutAndMeshes();
    Draw();
    scene_->RunEndOfFrameRoutines();
    scene_->RunDeferredDestroys();
    inFrame_ = false;
    if (shutdownPending_) Shutdown();
}

void Engine::BeginFrame() {
    double delta;
    double realtime;
    wakeAt_ = std::numeric_limits<double>::infinity();
    if (options_.headless) {
        delta = options_.frameStep + idled_;
        idled_ = 0;
        realtime = Time::RealtimeSinceStartup() + delta;
    } else {
        double now = SteadySeconds();
        // A stall counts as at most maxDelta; time spent waiting for work counts in full,
        // so timers and waits that slept through it come due when they should.
        double idle = std::min(idled_, now - lastReal_);
        delta = std::clamp(now - lastReal_ - idle, 0.0, options_.maxDelta) + idle;
        lastReal_ = now;
        idled_ = 0;
        realtime = now - realStart_;
    }
    Time::BeginFrame(delta, realtime);
    Clock::AdvanceFrame(delta);
}

// The presentation's steps are guarded like hooks: a failure there must not end the run.
template <class F>
static void Guarded(const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("Presentation.{}: {}", step, e.what()));
    }
}

void Engine::ProcessInputEvents() {
    if (presentation_) Guarded("ProcessInput", [&] { presentation_->ProcessInput(*this); });
}

void Engine::RunFixedUpdates() {
    fixedAccumulator_ += Time::DeltaTime();
    double step = Time::FixedDeltaTime();
    // A long frame runs several fixed steps; cap them so a stall cannot snowball.
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMostFixedSteps) {
        fixedAccumulator_ -= step;
        scene_->RunFixedUpdates();
        ++steps;
    }
    if (steps == kMostFixedSteps) fixedAccumulator_ = 0;
}

void Engine::RebuildLayoutAndMeshes() {
    if (presentation_) Guarded("RebuildLayout", [&] { presentation_->RebuildLayout(*scene_); });
}

void Engine::Draw() {
    if (presentation_) Guarded("Draw", [&] { presentation_->Draw(*scene_); });
}

double Engine::IdleSeconds() const {
    if (quitRequested_ || shutDown_ || shutdownPending_ || mainThread_->HasPending()) return 0;
    if (presentation_ && presentation_->NeedsFrame()) return 0;
    // A headless skip already taken counts against the scene's deadlines.
    double sceneDue = scene_->SecondsUntilDue() - (options_.headless ? idled_ : 0.0);
    double due = std::min(sceneDue, wakeAt_ - RealNow());
    return std::max(due, 0.0);
}

double Engine::RealNow() const {
    return options_.headless ? Time::RealtimeSinceStartup() + idled_ : SteadySeconds() - realStart_;
}

double Engine::SkipIdle() {
    if (!options_.headless) return 0;
    CurrentScope scope(*this);
    double due = std::min(IdleSeconds(), kLongestIdle);
    // The next frame is a frame step away anyway.
    due = std::max(due - options_.frameStep, 0.0);
    idled_ += due;
    return due;
}

void Engine::WaitForWork() {
    if (options_.headless || !presentation_) return;
    CurrentScope scope(*this);
    double due = std::min(IdleSeconds(), kLongestIdle);
    // Shorter than a frame: the frame pacing waits already.
    if (due <= 1.0 / 60) return;
    double start = SteadySeconds();
    presentation_->WaitForEvents(due);
    idled_ += SteadySeconds() - start;
}

void Engine::WakeWithin(double seconds) {
    if (Engine* engine = Current()) engine->wakeAt_ = std::min(engine->wakeAt_, engine->RealNow() + std::max(seconds, 0.0));
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count && !shutDown_; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    // Unscaled, so a paused time scale cannot make this loop for ever.
    const double& now = state_->time.unscaledTime;
    double end = now + seconds - 1e-9;
    while (now < end && !shutDown_) Step();
}

void Engine::Quit() { quitRequested_ = true; }

void Engine::Shutdown() {
    if (shutDown_) return;
    if (inFrame_) {
        // Asked from inside the frame (a hook): tearing the tree down now would free the caller.
        shutdownPending_ = true;
        quitRequested_ = true;
        return;
    }
    shutDown_ = true;
    CurrentScope scope(*this);
    scene_->SendApplicationQuit();
    scene_->DestroyAll();
}

void Engine::SetFocus(bool hasFocus) {
    if (focus_ == hasFocus) return;
    focus_ = hasFocus;
    CurrentScope scope(*this);
    scene_->SendApplicationFocus(hasFocus);
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    CurrentScope scope(*this);
    scene_->SendApplicationPause(paused);
}

}  // namespace engine
