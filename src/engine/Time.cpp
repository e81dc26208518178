#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::SetFixedDeltaTime(float seconds) { state_.fixedDeltaTime = std::max(seconds, 0.0001f); }

void Time::SetTimeScale(float scale) { state_.timeScale = std::max(scale, 0.0f); }

void Time::BeginFrame(double unscaledDelta, double realtimeNow) {
    state_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    state_.deltaTime = static_cast<float>(unscaledDelta * state_.timeScale);
    state_.unscaledTime += unscaledDelta;
    state_.gameTime += unscaledDelta * state_.timeScale;
    state_.realtime = realtimeNow;
    ++state_.frameCount;
}

}  // namespace engine
