#pragma once
// The desktop SDK's own thread: every listener is answered here, never on the main
// thread, as the Android SDK does. Tasks run one at a time in the order posted; what a
// task throws is logged and the thread goes on. The browser build has no threads: there the
// tasks run in the same order on the main loop, between frames, after the poster returns.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace VoreloSDK {

class SdkWorker {
public:
    SdkWorker();
    ~SdkWorker();  // runs what is queued, then ends the thread
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    void Post(std::function<void()> task);
    void WaitIdle();  // until every task posted so far has run
#ifdef __EMSCRIPTEN__
    bool IsWorkerThread() const { return running_; }
#else
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }
#endif

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
    bool stopping_ = false;
#ifdef __EMSCRIPTEN__
    void RunQueued();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool drainPosted_ = false;
#else
    std::thread thread_;
#endif
};

}  // namespace VoreloSDK
