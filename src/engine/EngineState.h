#pragma once
// The mutable state behind the engine's static accessors, one per engine: frame time,
// the game's clock, the shared random generator, the keys, the default ease and the
// presentation's current systems. Time, Clock, Random, Input, Tween::DefaultEase and
// EventSystem/WidgetSystem/Renderer::Current read the current engine's, so a new engine
// starts clean; code that runs outside any engine (tools, tests of plain classes) reads
// a process default instead.
//
// The current engine is the one made last and still alive, unless another was made
// current with Engine::MakeCurrent; an engine's own frame, shutdown and application
// messages run with that engine current whichever is current around them.
//
// Process-wide on purpose: the log, the component registry, the application's paths,
// the sound device, and the loaded-resource caches with the renderer generation.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "engine/Ease.h"
#include "engine/Random.h"

namespace engine {

class EventSystem;
class Renderer;
class WidgetSystem;

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    long long frameCount = 0;
};

struct ClockState {
    std::optional<std::chrono::local_seconds> fixed;
    double fraction = 0;  // sub-second game time not yet added to `fixed`
};

struct RandomState {
    Random shared{std::random_device{}()};
    std::optional<std::uint64_t> seed;
    std::uint64_t freshCount = 0;
};

struct InputState {
    std::vector<int> down;
    std::vector<int> held;
    bool back = false;
};

struct EngineState {
    TimeState time;
    ClockState clock;  // read from other threads: only under ClockLock()
    RandomState random;
    InputState input;
    Ease defaultEase = Ease::OutQuad;
    EventSystem* events = nullptr;
    WidgetSystem* widgets = nullptr;
    Renderer* renderer = nullptr;

    static EngineState& Current();
};

namespace detail {
inline std::atomic<EngineState*> currentState{nullptr};
EngineState& DefaultState();
// Guards every clock and the choice of the current state, so that a worker thread
// reading the clock never sees a state being switched away from and freed.
std::mutex& ClockLock();
void SetCurrentState(EngineState* state);  // nullptr: the process default
}  // namespace detail

inline EngineState& EngineState::Current() {
    EngineState* state = detail::currentState.load(std::memory_order_acquire);
    return state ? *state : detail::DefaultState();
}

// A presentation system's place as the current one of the engine current when it was
// made, for as long as it lives (a system goes before its engine: it draws its scene).
template <class T, T* EngineState::*Slot>
class CurrentSystem {
public:
    explicit CurrentSystem(T* system) : state_(EngineState::Current()), system_(system) { state_.*Slot = system; }
    ~CurrentSystem() {
        if (state_.*Slot == system_) state_.*Slot = nullptr;
    }
    CurrentSystem(const CurrentSystem&) = delete;
    CurrentSystem& operator=(const CurrentSystem&) = delete;

    static T* Get() { return EngineState::Current().*Slot; }

private:
    EngineState& state_;
    T* system_;
};

}  // namespace engine
