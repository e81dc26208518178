#pragma once
// Caps the error reports sent to the server: at most Limit in any minute. Reports over
// the cap are counted, and the next report that goes out says how many were held back,
// so a loop of errors costs the server a few dozen requests, not thousands.

#include <cstdint>
#include <deque>

namespace VoreloFW {

class ReportLimiter {
public:
    static constexpr int Limit = 30;
    static constexpr double WindowSeconds = 60;

    // Whether a report may go out at `now` (seconds on any steady clock); counts it either way.
    bool Allow(double now);
    void HoldBack(std::int64_t count) { heldBack_ += count; }
    // The reports held back since the last one that went out, and forgets them.
    std::int64_t TakeHeldBack();

private:
    std::deque<double> sent_;
    std::int64_t heldBack_ = 0;
};

}  // namespace VoreloFW
