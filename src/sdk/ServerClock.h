#pragma once
// The server clock both hosts keep between their servers' replies (VorSDK for the SDK
// server's VoreloApp::cursertime(), VorFW for the game server's Network cursertime): game
// time is counted, and each whole second reached moves the host's clock on by one, at most
// one a frame (a long frame leaves the rest for the frames that follow). Every tick asks
// the engine to wake for the next second, so the clock keeps time in an idle window too.

#include <cstdint>

namespace VoreloSDK {

struct ServerClock {
    // Adds the frame's duration to `lastdelta`; a whole second adds one to `seconds`.
    void Tick(float deltaTime, std::int64_t& seconds);

    float lastdelta = 0;  // the part of a second counted so far
};

}  // namespace VoreloSDK
