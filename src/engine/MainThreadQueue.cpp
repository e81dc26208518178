#include "engine/MainThreadQueue.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// The queues of the live engines, in the order they were made. Unlike the engine list
// this is read from any thread, hence its own lock.
struct Registry {
    std::mutex lock;
    std::vector<std::shared_ptr<MainThreadQueue>> attached;
    std::shared_ptr<MainThreadQueue> outsideEngines = std::make_shared<MainThreadQueue>();
};

Registry& Queues() {
    static Registry registry;
    return registry;
}

}  // namespace

std::shared_ptr<MainThreadQueue> MainThreadQueue::Current() {
    auto& registry = Queues();
    std::lock_guard guard(registry.lock);
    return registry.attached.empty() ? registry.outsideEngines : registry.attached.back();
}

void MainThreadQueue::Attach(std::shared_ptr<MainThreadQueue> queue) {
    auto& registry = Queues();
    std::lock_guard guard(registry.lock);
    registry.attached.push_back(std::move(queue));
}

void MainThreadQueue::Withdraw(const MainThreadQueue* queue) {
    auto& registry = Queues();
    std::lock_guard guard(registry.lock);
    std::erase_if(registry.attached, [queue](const auto& q) { return q.get() == queue; });
}

void MainThreadQueue::PostEvent(std::string name) {
    {
        std::lock_guard guard(lock_);
        events_.push_back(std::move(name));
    }
    Wake();
}

void MainThreadQueue::Post(Callback callback) {
    if (!callback) return;  // an empty callback would read as the end of the queue
    {
        std::lock_guard guard(lock_);
        callbacks_.push_back(std::move(callback));
    }
    Wake();
}

void MainThreadQueue::SetWakeHook(Callback hook) {
    auto shared = hook ? std::make_shared<const Callback>(std::move(hook)) : nullptr;
    std::lock_guard guard(lock_);
    wake_ = std::move(shared);
}

// Outside the lock: the hook may take locks of its own (SDL's event queue).
void MainThreadQueue::Wake() {
    std::shared_ptr<const Callback> hook;
    {
        std::lock_guard guard(lock_);
        hook = wake_;
    }
    if (hook) (*hook)();
}

std::optional<std::string> MainThreadQueue::TakeEvent() {
    std::lock_guard guard(lock_);
    if (events_.empty()) return std::nullopt;
    std::string name = std::move(events_.front());
    events_.pop_front();
    return name;
}

MainThreadQueue::Callback MainThreadQueue::TakeCallback() {
    std::lock_guard guard(lock_);
    if (callbacks_.empty()) return {};
    Callback callback = std::move(callbacks_.front());
    callbacks_.pop_front();
    return callback;
}

int MainThreadQueue::RunCallbacks(int limit) {
    int ran = 0;
    for (; ran < limit; ++ran) {
        Callback callback = TakeCallback();
        if (!callback) break;
        callback();
    }
    return ran;
}

bool MainThreadQueue::HasPending() const {
    std::lock_guard guard(lock_);
    return !events_.empty() || !callbacks_.empty();
}

void MainThreadQueue::Clear() {
    std::deque<std::string> events;
    std::deque<Callback> callbacks;
    {
        std::lock_guard guard(lock_);
        events.swap(events_);
        callbacks.swap(callbacks_);
    }
    // The callbacks' captures are destroyed here, outside the lock: a destructor may post.
}

}  // namespace engine
