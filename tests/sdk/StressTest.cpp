// Run under ThreadSanitizer by the -DMORVANTA_SANITIZE=thread build: listener callbacks
// from many SDK threads, while the main loop drains, must be free of data races.

#include <atomic>
#include <thread>

#include "SdkTestSupport.h"

using namespace VoreloSDK;
using sdktest::SdkTest;

TEST_F(SdkTest, TenThousandCallbacksFromEightThreadsEachRunOnceOnTheMainThread) {
    constexpr int threads = 8;
    constexpr int perThread = 1250;
    constexpr int total = threads * perThread;
    const auto mainThread = std::this_thread::get_id();

    // Touched only by delegates, hence only on the main thread (a race here is a failure).
    std::vector<int> seen(total, 0);
    int offMain = 0;
    int native = 0;
    auto record = [&](int index) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        ++seen[static_cast<size_t>(index)];
    };

    std::vector<std::shared_ptr<OnGetOfferwallListener>> own;
    for (int t = 0; t < threads; ++t) own.push_back(OnGetOfferwallListener::Create(record));
    // A shared listener whose delegates are added and removed while it answers.
    auto shared = OnIntersListener::Create(nullptr);
    CashoutCallbackListener::Create([&](bool) { ++native; });

    std::atomic<int> ready{0};
    std::vector<std::thread> sdkThreads;
    for (int t = 0; t < threads; ++t) {
        sdkThreads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < threads) std::this_thread::yield();
            for (int i = 0; i < perThread; ++i) {
                int index = t * perThread + i;
                if (i % 2 == 0) {
                    own[static_cast<size_t>(t)]->onCredited(index);
                } else {
                    // The native entry point, racing with new listeners taking `instance`.
                    if (i % 50 == 1) CashoutCallbackListener::Create([&](bool) { ++native; });
                    CashoutCallbackListener::onIosResult(true);
                    auto handle = shared->result.Add([] {});
                    shared->onClosed();
                    shared->result.Remove(handle);
                }
            }
        });
    }

    const int nativeCalls = threads * perThread / 2;
    int frames = 0;
    auto done = [&] {
        int credited = 0;
        for (int i = 0; i < total; i += 2) credited += seen[static_cast<size_t>(i)];
        return credited == total / 2 && native == nativeCalls;
    };
    while (!done() && frames < 1'000'000) {
        DrainOnce();
        ++frames;
    }
    for (auto& thread : sdkThreads) thread.join();
    Drain(total);  // whatever the shared listener still queued

    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(native, nativeCalls);
    for (int i = 0; i < total; i += 2) ASSERT_EQ(seen[static_cast<size_t>(i)], 1) << "callback " << i;
    EXPECT_GE(frames, total / 5 / 2) << "at most five callbacks per drain";
}
