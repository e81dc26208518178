#pragma once
// Frame time as the game reads it. The engine sets these once per frame; headless runs
// advance them by a fixed step on a virtual clock, windowed runs by the measured frame
// time. The local date and time is Clock's business, not this class's.

#include "engine/EngineState.h"

namespace engine {

class Time {
public:
    static float DeltaTime() { return State().deltaTime; }          // game seconds of this frame (scaled)
    static float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
    static double GameTime() { return State().gameTime; }            // game seconds since start-up
    static double UnscaledTime() { return State().unscaledTime; }
    static double RealtimeSinceStartup() { return State().realtime; }  // virtual in headless runs
    static float FixedDeltaTime() { return State().fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);                   // default 0.02
    static float TimeScale() { return State().timeScale; }
    static void SetTimeScale(float scale);                          // 0 pauses game time
    static long long FrameCount() { return State().frameCount; }     // frames begun since start-up

private:
    friend class Engine;
    static TimeState& State() { return EngineState::Current().time; }  // the current engine's
    static void BeginFrame(double unscaledDelta, double realtimeNow);
};

}  // namespace engine
