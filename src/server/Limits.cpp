/*
 * Limits use per key in 60-second windows and runs blocking jobs on a fixed set of threads. Take,
 * Wait and Add lock the mutex, then reach their entry through At, which renews an expired window
 * before its counts are read. Run queues a job, a pool thread executes it, and the outcome returns
 * to the blocked caller through a future.
 */
#include "server/Limits.h"

#include <algorithm>
#include <limits>

namespace server {

RateLimiter::Entry& RateLimiter::At(std::string_view key, std::int64_t now) {
    auto found = entries_.find(std::string(key));
    if (found == entries_.end()) {
        if (entries_.size() >= MaxKeys)
            std::erase_if(entries_, [now](const auto& item) { return now - item.second.start >= Window; });
        found = entries_.try_emplace(entries_.size() >= MaxKeys ? std::string("\x01shared") : std::string(key)).first;
    }
    // A window runs from the key's first use, not from a clock minute: one begun at 100 restarts
    // at 160.
    auto& entry = found->second;
    // A clock that went back starts a new window too.
    if (entry.start == 0 || now - entry.start >= Window || now < entry.start) entry = {now, 0, 0};
    return entry;
}

std::int64_t RateLimiter::Take(std::string_view key, std::int64_t bytes, Quota quota, std::int64_t now) {
    std::lock_guard lock(mutex_);
    auto& entry = At(key, now);
    // Comparing bytes with the quota first keeps the subtraction from going negative. With a quota
    // of 1000 and 700 used, 400 more is refused, as 700 > 600.
    bool over = (quota.count > 0 && entry.count >= quota.count) ||
                (quota.bytes > 0 && (bytes > quota.bytes || entry.bytes > quota.bytes - bytes));
    if (over) return std::max<std::int64_t>(1, entry.start + Window - now);
    ++entry.count;
    entry.bytes = bytes > std::numeric_limits<std::int64_t>::max() - entry.bytes ? std::numeric_limits<std::int64_t>::max()
                                                                                 : entry.bytes + bytes;
    return 0;
}

std::int64_t RateLimiter::Wait(std::string_view key, std::int64_t count, std::int64_t now) {
    std::lock_guard lock(mutex_);
    auto& entry = At(key, now);
    if (count <= 0 || entry.count < count) return 0;
    return std::max<std::int64_t>(1, entry.start + Window - now);
}

void RateLimiter::Add(std::string_view key, std::int64_t now) {
    std::lock_guard lock(mutex_);
    ++At(key, now).count;
}

HashPool::HashPool(int threads, int queued) {
    const int count = std::max(1, threads);
    capacity_ = static_cast<std::size_t>(count + std::max(0, queued));
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this] {
            while (true) {
                std::packaged_task<void()> job;
                {
                    std::unique_lock lock(mutex_);
                    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                    // An empty queue here means stopping_ is set, so jobs already queued still run
                    // before the thread ends.
                    if (jobs_.empty()) return;
                    job = std::move(jobs_.front());
                    jobs_.pop_front();
                }
                job();
            }
        });
}

HashPool::~HashPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

bool HashPool::Run(const std::function<void()>& job) {
    std::future<void> done;
    {
        std::lock_guard lock(mutex_);
        // inFlight_ counts running and waiting jobs alike: 2 threads with 3 queued admit 5, and a
        // sixth gets false.
        if (inFlight_ >= capacity_ || stopping_) return false;
        ++inFlight_;
        std::packaged_task<void()> task(job);
        done = task.get_future();
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    // wait() does not throw, so the slot is given back even when get() rethrows the job's
    // exception.
    done.wait();
    {
        std::lock_guard lock(mutex_);
        --inFlight_;
    }
    done.get();
    return true;
}

}  // namespace server
