#pragma once
// A delegate list that SDK threads and the main thread share: adding and removing swap in
// a new immutable list (compare-and-swap until no other thread got in between), so an
// invocation walks a stable snapshot without a lock.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/AtomicSharedPtr.h"

namespace VoreloSDK {

template <class... Args>
class MulticastDelegate {
public:
    using Function = std::function<void(Args...)>;
    using Handle = std::uint64_t;  // 0 never names a callback

    struct Entry {
        Handle handle;
        Function function;
    };
    using List = std::vector<Entry>;
    using Snapshot = std::shared_ptr<const List>;

    MulticastDelegate() = default;
    explicit MulticastDelegate(Function function) { Add(std::move(function)); }
    MulticastDelegate(const MulticastDelegate&) = delete;
    MulticastDelegate& operator=(const MulticastDelegate&) = delete;

    // An empty function is not added; the result is then 0.
    Handle Add(Function function) {
        if (!function) return 0;
        Handle handle = nextHandle_.fetch_add(1, std::memory_order_relaxed);
        Snapshot current = list_.load();
        Snapshot next;
        do {
            auto grown = std::make_shared<List>(current ? *current : List{});
            grown->push_back({handle, function});
            next = std::move(grown);
        } while (!list_.compare_exchange(current, next));
        return handle;
    }

    bool Remove(Handle handle) {
        Snapshot current = list_.load();
        Snapshot next;
        do {
            if (!current) return false;
            auto shrunk = std::make_shared<List>(*current);
            auto found = std::find_if(shrunk->begin(), shrunk->end(), [&](const Entry& e) { return e.handle == handle; });
            if (found == shrunk->end()) return false;
            shrunk->erase(found);
            next = shrunk->empty() ? nullptr : std::move(shrunk);
        } while (!list_.compare_exchange(current, next));
        return true;
    }

    Snapshot Current() const { return list_.load(); }
    bool Empty() const { return !Current(); }

    // Calls every callback of the current list in the order they were added.
    void operator()(Args... args) const { Invoke(Current(), args...); }

    static void Invoke(const Snapshot& snapshot, Args... args) {
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) entry.function(args...);
    }

private:
    AtomicSharedPtr<const List> list_;
    static inline std::atomic<Handle> nextHandle_{1};
};

}  // namespace VoreloSDK
