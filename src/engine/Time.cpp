/*
 * Adds each frame's delta to the running clocks, raw and scaled, and holds the fixed step and time
 * scale at or above their lower limits.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(seconds, 0.0001f); }

void Time::SetTimeScale(float scale) { State().timeScale = std::max(scale, 0.0f); }

void Time::BeginFrame(double unscaledDelta, double realtimeNow) {
    TimeState& state = State();
    state.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    state.deltaTime = static_cast<float>(unscaledDelta * state.timeScale);
    state.unscaledTime += unscaledDelta;
    // Adds the product itself, not the already narrowed deltaTime.
    state.gameTime += unscaledDelta * state.timeScale;
    state.realtime = realtimeNow;
    ++state.frameCount;
}

}  // namespace engine
