/*
 * Keeps recent send times, oldest first, and drops those 60 seconds old or older before comparing
 * their number with the cap.
 */
#include "framework/ReportLimiter.h"

namespace VoreloFW {

bool ReportLimiter::Allow(double now) {
    while (!sent_.empty() && now - sent_.front() >= WindowSeconds) sent_.pop_front();
    if (static_cast<int>(sent_.size()) >= Limit) {
        ++heldBack_;
        return false;
    }
    sent_.push_back(now);
    return true;
}

std::int64_t ReportLimiter::TakeHeldBack() {
    auto count = heldBack_;
    heldBack_ = 0;
    return count;
}

}  // namespace VoreloFW
