#include "engine/Pace.h"

#include "engine/Engine.h"

namespace engine {

float Pace::Step(float deltaTime) {
    if (deltaTime <= 0 && pending_ <= 0) return 0;  // time stands still: nothing to wake for
    pending_ += deltaTime;
    // Within half a display frame of the period is the period: a wait ends to the
    // millisecond, and a frame more for the rest would cost what the pace saves.
    constexpr float kSlack = 1.0f / 120;
    if (pending_ + kSlack < period_) {
        Engine::WakeWithin(period_ - pending_);
        return 0;
    }
    const float seconds = pending_;
    pending_ = 0;
    Engine::WakeWithin(period_);
    return seconds;
}

}  // namespace engine
