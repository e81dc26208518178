#pragma once
// Where a layer's state is reached: the instance the owner installed (the app at start, a
// test for each test), through an accessor that stays spelt as the callers know it.
//
//   struct DataState : StateSlot<DataState> { DataManager dataManager; ... };
//   DataState state;
//   DataState::Scope installed(state);      // until the scope ends
//   DataState::Current().dataManager ...
//
// Installing and dropping happen on the main thread while no other thread reads the
// state; the pointer is atomic so that a worker reading it between installs (a log
// listener, an SDK answer) sees a whole one. Without an install, a process-wide state of
// its own serves (tools and benchmarks make none).

#include <atomic>

template <class State>
class StateSlot {
public:
    static State& Current() {
        if (State* state = slot_.load(std::memory_order_acquire)) return *state;
        return ProcessDefault();
    }

    // Installs `state` for its lifetime, giving back the one it replaced when it ends.
    class Scope {
    public:
        explicit Scope(State& state) : previous_(slot_.exchange(&state, std::memory_order_acq_rel)) {}
        ~Scope() { slot_.store(previous_, std::memory_order_release); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        State* previous_;
    };

protected:
    StateSlot() = default;

private:
    static State& ProcessDefault() {
        static State state;
        return state;
    }

    static inline std::atomic<State*> slot_{nullptr};
};

// Layers' states made and installed together, lowest layer first, each installed as soon as
// it is made; dropped in the reverse order.
//
//   InstalledStates<DataState, VoreloSDK::SdkState> run;
template <class... States>
struct InstalledStates {};

template <class First, class... Rest>
struct InstalledStates<First, Rest...> {
    First state;
    typename First::Scope installed{state};
    InstalledStates<Rest...> rest;
};
