/*
 * Runs posted tasks one at a time from the front of a queue, either on the browser's main loop or
 * on a thread of its own. Both variants mark running_ around each task, and both empty the queue
 * before destruction completes.
 */
#include "sdk/desktop/SdkWorker.h"

#include "sdk/ListenerSupport.h"

#ifdef __EMSCRIPTEN__
#include "engine/MainThreadQueue.h"
#endif

namespace VoreloSDK {

#ifdef __EMSCRIPTEN__
SdkWorker::SdkWorker() = default;

SdkWorker::~SdkWorker() {
    *alive_ = false;
    stopping_ = true;
    RunQueued();
}

void SdkWorker::Post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    // One posted drain serves all tasks queued before it runs.
    if (drainPosted_) return;
    drainPosted_ = true;
    engine::MainThreadQueue::Current()->Post([this, alive = alive_] {
        // The callback may outlive the worker, so its own copy of the flag is tested before any
        // member.
        if (!*alive) return;
        drainPosted_ = false;
        RunQueued();
    });
}

// A task that posts again runs in this same drain, as the desktop thread would go on.
void SdkWorker::RunQueued() {
    if (running_) return;  // from inside a task: the drain already under way takes the rest
    while (!tasks_.empty()) {
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        detail::Guarded("DesktopSdk", task);
        running_ = false;
    }
}

void SdkWorker::WaitIdle() { RunQueued(); }

void SdkWorker::Run() {}
#else
SdkWorker::SdkWorker() : thread_([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SdkWorker::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SdkWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    // Not to be called from a task: running_ stays true until that task returns, so the wait would
    // not end.
    idle_.wait(lock, [&] { return tasks_.empty() && !running_; });
}

void SdkWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, and nothing left to answer
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        // The lock is released so that a task can call Post itself.
        lock.unlock();
        detail::Guarded("DesktopSdk", task);
        lock.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

#endif

}  // namespace VoreloSDK
