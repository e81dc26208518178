#pragma once
// The hand-over from other threads to the main thread: named events and callbacks, each
// in its own first-in first-out queue, both under one lock held only around a single
// queue operation. Other threads post; the main thread takes entries one at a time and
// runs them outside the lock, so an entry may post again while it runs.
//
//   engine::MainThreadQueue::Current()->Post([] { ... });   // any thread
//   queue.RunCallbacks(5);                                   // main thread, once per frame
//
// Every `Engine` owns one; the current engine's queue is current (see `Engine::Current`);
// code that runs outside any engine posts to and drains a queue of the process's own.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class MainThreadQueue {
public:
    using Callback = std::function<void()>;

    // Any thread. The result keeps the queue alive while the caller posts to it.
    static std::shared_ptr<MainThreadQueue> Current();

    // Any thread. Each post then calls the wake hook on the posting thread.
    void PostEvent(std::string name);
    void Post(Callback callback);
    // A loop that waits for events instead of stepping frames sets this to wake itself
    // (the presentation pushes an SDL user event). Empty: no hook.
    void SetWakeHook(Callback hook);

    // Main thread.
    std::optional<std::string> TakeEvent();
    Callback TakeCallback();    // empty when none is queued
    int RunCallbacks(int limit);  // at most `limit` callbacks, oldest first; how many ran
    bool HasPending() const;
    void Clear();

    // For `Engine`: makes `queue` current until it is withdrawn.
    static void Attach(std::shared_ptr<MainThreadQueue> queue);
    static void Withdraw(const MainThreadQueue* queue);

private:
    void Wake();

    mutable std::mutex lock_;
    std::deque<std::string> events_;
    std::deque<Callback> callbacks_;
    std::shared_ptr<const Callback> wake_;
};

}  // namespace engine
