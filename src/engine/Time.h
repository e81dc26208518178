#pragma once
// Frame time as the game reads it. The engine sets these once per frame; headless runs
// advance them by a fixed step on a virtual clock, windowed runs by the measured frame
// time. The local date and time is Clock's business, not this class's.

namespace engine {

namespace detail {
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
}  // namespace detail

class Time {
public:
    static float DeltaTime() { return state_.deltaTime; }          // game seconds of this frame (scaled)
    static float UnscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static double GameTime() { return state_.gameTime; }            // game seconds since start-up
    static double UnscaledTime() { return state_.unscaledTime; }
    static double RealtimeSinceStartup() { return state_.realtime; }  // virtual in headless runs
    static float FixedDeltaTime() { return state_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);                   // default 0.02
    static float TimeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale);                          // 0 pauses game time
    static long long FrameCount() { return state_.frameCount; }     // frames begun since start-up

private:
    friend class Engine;
    using State = detail::TimeState;
    static void Reset() { state_ = State{}; }
    static void BeginFrame(double unscaledDelta, double realtimeNow);
    static inline State state_{};
};

}  // namespace engine
