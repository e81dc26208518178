/*
 * Keeps the game's date and time in the current engine's state, either as a fixed value or, when
 * none is set, read from the system at each call. The public calls that touch this state hold a
 * LockedClock for their whole body, so none of them may call another while holding it. Format and
 * Parse are pure conversions and take no lock.
 */
#include "engine/Clock.h"

#include <ctime>
#include <mutex>

#include <fmt/format.h>

#include "engine/EngineState.h"

namespace engine {
namespace {

// The current engine's clock, held under the lock that also guards switching engines.
class LockedClock {
public:
    // lock_ is declared before state_ and so initialised first; the current engine is therefore
    // looked up with the lock already held and cannot be switched in between.
    LockedClock() : lock_(detail::ClockLock()), state_(EngineState::Current().clock) {}
    ClockState* operator->() { return &state_; }

private:
    std::lock_guard<std::mutex> lock_;
    ClockState& state_;
};

LocalTime SystemLocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    auto day = local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

// Accepts digits only, so signs and spaces fail and the value is never negative; `out` is written
// only on success.
bool ParseNumber(std::string_view text, size_t pos, size_t len, int& out) {
    if (pos + len > text.size()) return false;
    int value = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

LocalTime Clock::Now() {
    LockedClock state;
    return state->fixed ? *state->fixed : SystemLocalNow();
}

void Clock::Set(LocalTime now) {
    LockedClock state;
    state->fixed = now;
    state->fraction = 0;
}

// On a clock that follows the system this also freezes it, at the system time plus `by`.
void Clock::Advance(std::chrono::seconds by) {
    LockedClock state;
    state->fixed = (state->fixed ? *state->fixed : SystemLocalNow()) + by;
}

// The clock holds whole seconds, so the remainder is carried between frames: with 0.75 carried, a
// frame of 0.5 makes 1.25, which moves the clock by 1 and keeps 0.25. A clock that follows the
// system is left alone.
void Clock::AdvanceFrame(double seconds) {
    LockedClock state;
    if (!state->fixed) return;
    state->fraction += seconds;
    auto whole = static_cast<long long>(state->fraction);
    if (whole > 0) {
        *state->fixed += std::chrono::seconds{whole};
        state->fraction -= static_cast<double>(whole);
    }
}

void Clock::FollowSystem() {
    LockedClock state;
    state->fixed.reset();
}

bool Clock::IsSet() {
    LockedClock state;
    return state->fixed.has_value();
}

std::string Clock::Format(LocalTime time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the time of day stays non-negative even before 1970.
    auto day = floor<days>(time);
    year_month_day ymd{day};
    hh_mm_ss hms{time - day};
    return fmt::format("{:04}-{:02}-{:02}-{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

std::optional<LocalTime> Clock::Parse(std::string_view text) {
    // yyyy-MM-dd-HH:mm:ss, exactly 19 characters.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != '-' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!ParseNumber(text, 0, 4, y) || !ParseNumber(text, 5, 2, mo) || !ParseNumber(text, 8, 2, d) ||
        !ParseNumber(text, 11, 2, h) || !ParseNumber(text, 14, 2, mi) || !ParseNumber(text, 17, 2, s))
        return std::nullopt;
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years, so 2023-02-29 is refused. Hours, minutes and
    // seconds need only an upper bound, since ParseNumber yields no negatives.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace engine
