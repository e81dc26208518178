#include "sdk/ServerClock.h"

#include "engine/Engine.h"

namespace VoreloSDK {

void ServerClock::Tick(float deltaTime, std::int64_t& seconds) {
    lastdelta += deltaTime;
    if (lastdelta >= 1.0f) {
        lastdelta -= 1.0f;
        ++seconds;
    }
    // One second a frame at most: a window waiting for work wakes for each second rather
    // than bringing several at once, and seconds left over from a long wait (still a whole
    // one or more) wake the next frame at once.
    engine::Engine::WakeWithin(1.0f - lastdelta);
}

}  // namespace VoreloSDK
