#pragma once
// The local date and time the game sees. It follows the system clock unless a test,
// the automation script or --now has set it; a set clock moves only when advanced
// or when the engine's frames advance it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using LocalTime = std::chrono::local_seconds;

class Clock {
public:
    static LocalTime Now();
    static void Set(LocalTime now);           // freezes the clock at `now`
    static void Advance(std::chrono::seconds by);
    static void AdvanceFrame(double seconds);  // called by the frame loop; moves a set clock with game time
    static void FollowSystem();                // back to the system clock
    static bool IsSet();

    // "yyyy-MM-dd-HH:mm:ss"
    static std::string Format(LocalTime time);
    static std::optional<LocalTime> Parse(std::string_view text);
    static std::string NowText() { return Format(Now()); }

    // Calendar-day helpers: the game compares dates by local calendar day.
    static std::chrono::local_days Day(LocalTime time) { return std::chrono::floor<std::chrono::days>(time); }
    static bool SameDay(LocalTime a, LocalTime b) { return Day(a) == Day(b); }
};

}  // namespace engine
