#pragma once
// What bounds each client: counts and bytes per key (a client's address, a device, an
// account) in one-minute windows of the server's clock, and the small pool of its own that
// password hashing runs on. Both are this process's: several processes on one database
// each keep their own counts.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

// A limit per key and minute; 0 leaves that measure unlimited.
struct Quota {
    std::int64_t count = 0, bytes = 0;
};

class RateLimiter {
public:
    static constexpr std::int64_t Window = 60;  // seconds
    // Keys remembered at once; past it, new keys share one count, so that a client making
    // up keys cannot grow the memory.
    static constexpr std::size_t MaxKeys = 100000;

    // Counts one use of bytes for key when the quota allows it: 0. Else nothing is counted
    // and the answer is the seconds until the key's window ends (at least 1).
    std::int64_t Take(std::string_view key, std::int64_t bytes, Quota quota, std::int64_t now);
    // The seconds until key may go on (0: now) when count uses a window are allowed.
    std::int64_t Wait(std::string_view key, std::int64_t count, std::int64_t now);
    // Counts one use for key, allowed or not (a failed login).
    void Add(std::string_view key, std::int64_t now);

private:
    struct Entry {
        std::int64_t start = 0, count = 0, bytes = 0;
    };
    Entry& At(std::string_view key, std::int64_t now);

    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

// Runs jobs on threads of its own with a bounded number waiting: a caller whose job finds
// the pool full is told so at once, so that slow password hashes hold at most
// threads + queued of the server's workers and the others go on answering.
class HashPool {
public:
    HashPool(int threads, int queued);
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    // Runs job on the pool and waits for it (its exception is thrown here); false, without
    // running it, when the pool is full.
    bool Run(const std::function<void()>& job);

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t inFlight_ = 0, capacity_ = 0;
    bool stopping_ = false;
};

}  // namespace server
