#pragma once
// A shared_ptr that threads load, store and compare-and-swap atomically. It stands in for
// std::atomic<std::shared_ptr>, whose GCC 12 implementation hides its internal lock from
// ThreadSanitizer; the lock here is held only for the pointer copy, never while a
// previous value is destroyed.

#include <memory>
#include <mutex>
#include <utility>

namespace VoreloSDK {

template <class T>
class AtomicSharedPtr {
public:
    AtomicSharedPtr() = default;
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

    std::shared_ptr<T> load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

    void store(std::shared_ptr<T> value) {
        {
            std::lock_guard lock(mutex_);
            std::swap(value_, value);
        }
    }  // the old value ends here, outside the lock

    // Stores `desired` if the held value is still `expected`; otherwise `expected`
    // becomes the held value and nothing changes.
    bool compare_exchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        std::lock_guard lock(mutex_);
        if (value_ != expected) {
            expected = value_;
            return false;
        }
        std::swap(value_, desired);
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

}  // namespace VoreloSDK
