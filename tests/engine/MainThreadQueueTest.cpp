// Run under ThreadSanitizer by scripts/test.sh: posts from other threads race with the drain.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"

using engine::Engine;
using engine::MainThreadQueue;

namespace {

// Joins before returning, so work may use the caller's locals by reference and its effects are
// visible afterwards.
void OffMainThread(const std::function<void()>& work) { std::thread(work).join(); }

}  // namespace

TEST(MainThreadQueue, EachEngineOwnsTheCurrentQueueWhileItLivesAndDropsWhatItLeaves) {
    // The queue that is current before this test makes an engine; it is cleared so that leftovers
    // cannot upset the last checks.
    auto outside = MainThreadQueue::Current();
    outside->Clear();
    int ran = 0;
    {
        Engine first;
        EXPECT_EQ(MainThreadQueue::Current().get(), &first.MainThread());
        {
            Engine second;
            EXPECT_EQ(MainThreadQueue::Current().get(), &second.MainThread());
            // Current is asked on the other thread and still gives the second engine's queue, so
            // it is not kept per thread.
            OffMainThread([&] { MainThreadQueue::Current()->Post([&] { ++ran; }); });
            EXPECT_TRUE(second.MainThread().HasPending());
        }
        // The end of the inner engine makes the outer one's queue current again.
        EXPECT_EQ(MainThreadQueue::Current().get(), &first.MainThread());
        EXPECT_FALSE(first.MainThread().HasPending()) << "the second engine's callback stayed with it";
    }
    EXPECT_EQ(MainThreadQueue::Current(), outside);
    EXPECT_FALSE(outside->HasPending());
    EXPECT_EQ(ran, 0);
}

TEST(MainThreadQueue, RunCallbacksTakesAtMostTheLimitInOrderAndLeavesTheRestAfterAFailure) {
    MainThreadQueue queue;
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) queue.Post([&, i] { order.push_back(i); });
    queue.Post(nullptr);  // refused: it would read as the end of the queue
    queue.Post([&] { queue.Post([&] { order.push_back(9); }); });
    EXPECT_EQ(queue.RunCallbacks(3), 3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // The three are the callback for 3, the one that posts, and the one it posted; the refused
    // null does not count.
    EXPECT_EQ(queue.RunCallbacks(5), 3) << "one queued during the run is taken while room is left";
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 9}));

    queue.Post([] { throw std::runtime_error("callback failed"); });
    queue.Post([&] { order.push_back(10); });
    // The exception leaves RunCallbacks with the failed callback already taken out, so the next
    // run finds only the one behind it and returns 1.
    EXPECT_THROW(queue.RunCallbacks(5), std::runtime_error);
    EXPECT_TRUE(queue.HasPending());
    EXPECT_EQ(queue.RunCallbacks(5), 1);
    EXPECT_EQ(order.back(), 10);
}

TEST(MainThreadQueue, PostsFromManyThreadsArriveOnceInEachThreadsOrder) {
    constexpr int threads = 4;
    constexpr int perThread = 500;
    MainThreadQueue queue;
    std::vector<int> last(threads, -1);  // touched only by callbacks, so only on this thread
    int outOfOrder = 0, ran = 0, events = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // The thread number and the counter are copied, as the loop has moved on by the
                // time the callback runs.
                queue.Post([&, t, i] {
                    // Adds 1 when a number does not directly follow the last one from the same
                    // thread. Starting at -1 makes 0 the right first number.
                    outOfOrder += i != last[size_t(t)] + 1;
                    last[size_t(t)] = i;
                    ++ran;
                });
                queue.PostEvent("E" + std::to_string(t));
            }
        });
    const int total = threads * perThread;
    // Drains while the posters are still at work. The upper bound turns a lost post into a failed
    // count instead of an endless loop.
    for (int drains = 0; (ran < total || events < total) && drains < 10'000'000; ++drains) {
        queue.RunCallbacks(5);
        while (queue.TakeEvent()) ++events;
    }
    // A std::thread that is still joinable when destroyed ends the program, so this comes before
    // the checks.
    for (auto& poster : posters) poster.join();
    EXPECT_EQ(ran, total);
    EXPECT_EQ(events, total);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_FALSE(queue.HasPending());
}

TEST(MainThreadQueue, APostFromAnotherThreadCallsTheWakeHookThere) {
    MainThreadQueue queue;
    std::atomic<int> wakes{0};
    std::thread::id wakeThread, posterThread;
    // Writes a plain thread id from the posting thread; the join in OffMainThread puts that write
    // before the checks.
    queue.SetWakeHook([&] {
        wakeThread = std::this_thread::get_id();
        ++wakes;
    });
    OffMainThread([&] {
        posterThread = std::this_thread::get_id();
        queue.Post([] {});
        queue.PostEvent("E");
    });
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(wakeThread, posterThread);
    // An empty hook turns waking off, so the next post leaves the count at 2.
    queue.SetWakeHook(nullptr);
    OffMainThread([&] { queue.Post([] {}); });
    EXPECT_EQ(wakes, 2);
}
