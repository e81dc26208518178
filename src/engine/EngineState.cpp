/*
 * Builds the process default state and the clock mutex on first use, and publishes a new current
 * state under that mutex.
 */
#include "engine/EngineState.h"

namespace engine::detail {

EngineState& DefaultState() {
    static EngineState state;
    return state;
}

std::mutex& ClockLock() {
    static std::mutex mutex;
    return mutex;
}

void SetCurrentState(EngineState* state) {
    std::lock_guard lock(ClockLock());
    currentState.store(state, std::memory_order_release);
}

}  // namespace engine::detail
