/*
 * Exercises the static EventManager along its two routes. Handlers registered under a name run at
 * once in DispatchEvent, while names and callbacks queued by MainThreadDispatchEvent and Dispatch
 * wait until MainThreadCall drains them. Most handlers append to one shared list, so comparing
 * that list checks both who ran and in what order. The manager outlives a single test, so the
 * fixture clears the queues before and after each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "../LogCapture.h"
#include "engine/Log.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"

namespace {

// Has no lock, so only the thread that dispatches or drains may reach it. The test with several
// threads counts in an atomic instead.
std::vector<std::string> calls;

// Each recording method writes the tag and then its argument, so one entry tells both the receiver
// and the value: OnInt(3) on the receiver tagged "a" gives "a3".
struct Receiver {
    std::string tag;
    void OnEvent() { calls.push_back(tag); }
    void OnInt(int v) { calls.push_back(tag + std::to_string(v)); }
    void OnFlag(bool v) { calls.push_back(tag + (v ? "T" : "F")); }
    void OnThree(int a, bool b, float c) { calls.push_back(tag + std::to_string(a + b + static_cast<int>(c))); }
    // Changes the handler list while DispatchEvent is still walking it. The entry is written
    // first, which shows that the handler itself ran before the dispatch failed.
    void RemoveSelf() {
        calls.push_back(tag + "-remove");
        EventManager::RemoveEvent("E", this, &Receiver::RemoveSelf);
    }
    // Throws without recording, so an empty list afterwards means that no later handler ran.
    void Fail() { throw std::runtime_error("handler failed"); }
};

struct Tile {
    int id = 7;
};

class EventBus : public ::testing::Test {
protected:
    EventBus() {
        EventManager::ClearQueues();
        calls.clear();
    }
    // A test that ends early may leave callbacks queued that refer to its local variables; they
    // must not survive into the next test's drain.
    ~EventBus() override {
        EventManager::ClearQueues();
    }
    Receiver a{"a"}, b{"b"}, c{"c"};
    testsupport::LogCapture log;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(EventBus, HandlersRunInOrderAddedTwiceRunTwiceRemoveTakesOneCopy) {
    EventManager::AddEvent("E", &a, &Receiver::OnEvent);
    EventManager::AddEvent("E", &b, &Receiver::OnEvent);
    EventManager::AddEvent("E", &a, &Receiver::OnEvent);
    EventManager::AddEvent("E", &c, &Receiver::OnEvent);
    EventManager::DispatchEvent("E");
    EXPECT_EQ(calls, (Calls{"a", "b", "a", "c"}));
    calls.clear();
    // Takes the first of the two copies: a, b, a, c becomes b, a, c. Had the last copy gone, the
    // order would be a, b, c.
    EventManager::RemoveEvent("E", &a, &Receiver::OnEvent);
    EventManager::RemoveEvent("E", &c, &Receiver::OnInt);  // other operation: nothing removed
    EventManager::DispatchEvent("E");
    EXPECT_EQ(calls, (Calls{"b", "a", "c"}));
}

TEST_F(EventBus, RemovingTheOnlyHandlerRemovesTheName) {
    EventManager::AddEvent("E", &a, &Receiver::OnEvent);
    EventManager::RemoveEvent("E", &a, &Receiver::OnEvent);
    EXPECT_FALSE(EventManager::HasEvent("E"));
    // Dispatching a name without handlers, and removing from a name that was never added, do
    // nothing and raise no error.
    EventManager::DispatchEvent("E");
    EventManager::RemoveEvent("Unknown", &a, &Receiver::OnEvent);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, TypedArgumentsAndLambdaIdentity) {
    EventManager::AddEvent<int>(EventName::UseProp, &a, &Receiver::OnInt);
    EventManager::AddEvent<bool>(EventName::OnTurntableImgPlayChange, &b, &Receiver::OnFlag);
    EventManager::AddEvent<int, bool, float>("Three", &c, &Receiver::OnThree);
    Tile tile;
    // Kept in a variable because RemoveEvent needs the same lambda again, together with the owner
    // it was added under.
    auto onTile = [&](Tile* t) { calls.push_back("tile" + std::to_string(t->id)); };
    EventManager::AddEvent<Tile*>(EventName::OnCubeItemClick, &a, onTile);
    EventManager::DispatchEvent(EventName::UseProp, 3);
    EventManager::DispatchEvent(EventName::OnTurntableImgPlayChange, true);
    // The arguments have exactly the registered types int, bool and float. OnThree adds them up as
    // 1 + 1 + 2, hence "c4".
    EventManager::DispatchEvent("Three", 1, true, 2.0f);
    EventManager::DispatchEvent(EventName::OnCubeItemClick, &tile);
    EXPECT_EQ(calls, (Calls{"a3", "bT", "c4", "tile7"}));
    EventManager::RemoveEvent<Tile*>(EventName::OnCubeItemClick, &a, onTile);  // same lambda, same owner
    EXPECT_FALSE(EventManager::HasEvent(EventName::OnCubeItemClick));
}

TEST_F(EventBus, NamesAreCaseSensitive) {
    EventManager::AddEvent(EventName::LevelUp, &a, &Receiver::OnEvent);
    EventManager::DispatchEvent("levelUp");
    EventManager::DispatchEvent("LEVELUP");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, ParameterMismatchStopsAtThatHandlerAfterEarlierOnesRan) {
    EventManager::AddEvent("E", &a, &Receiver::OnEvent);
    EventManager::AddEvent<int>("E", &b, &Receiver::OnInt);
    EventManager::AddEvent("E", &c, &Receiver::OnEvent);
    // Parameters are checked handler by handler during the walk, not up front: the first has
    // already run when the second fails, and the third is never reached. The failure leaves all
    // three registered.
    EXPECT_THROW(EventManager::DispatchEvent("E"), EventDispatchError);
    EXPECT_EQ(calls, (Calls{"a"}));
    EXPECT_EQ(EventManager::HandlerCount("E"), 3);
}

TEST_F(EventBus, HandlerRemovingItselfStopsTheDispatchWithAnError) {
    EventManager::AddEvent("E", &a, &Receiver::RemoveSelf);
    EventManager::AddEvent("E", &b, &Receiver::OnEvent);
    EXPECT_THROW(EventManager::DispatchEvent("E"), EventDispatchError);
    EXPECT_EQ(calls, (Calls{"a-remove"}));
    // Also when the changing handler is the last one.
    calls.clear();
    // The first dispatch already removed a, so after these two calls c is the sole handler. The
    // error therefore doesn't depend on another handler being left to run.
    EventManager::AddEvent("E", &c, &Receiver::RemoveSelf);
    EventManager::RemoveEvent("E", &b, &Receiver::OnEvent);
    EXPECT_THROW(EventManager::DispatchEvent("E"), EventDispatchError);
}

TEST_F(EventBus, HandlerErrorReachesTheCallerAndLaterHandlersDoNotRun) {
    EventManager::AddEvent("E", &a, &Receiver::Fail);
    EventManager::AddEvent("E", &b, &Receiver::OnEvent);
    // The handler's own exception comes through DispatchEvent, which does not swallow it and carry
    // on with b.
    EXPECT_THROW(EventManager::DispatchEvent("E"), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

// Unlike RemoveEvent from inside a handler, which makes the dispatch throw, RemoveAllEvents lets
// the current walk finish over the old handlers. The name is gone for later dispatches.
TEST_F(EventBus, RemoveAllDuringADispatchLeavesThatWalkIntact) {
    auto clearAll = [] { EventManager::RemoveAllEvents(); };
    EventManager::AddEvent("E", &a, clearAll);
    EventManager::AddEvent("E", &b, &Receiver::OnEvent);
    EXPECT_NO_THROW(EventManager::DispatchEvent("E"));
    EXPECT_EQ(calls, (Calls{"b"}));
    EXPECT_FALSE(EventManager::HasEvent("E"));
}

TEST_F(EventBus, DrainTakesFiveNamesThenFiveCallbacksPerCall) {
    EventManager::AddEvent("N", &a, &Receiver::OnEvent);
    // Queues Quiet, N, Quiet, N, Quiet, N, Quiet. The first drain takes five names, two of them N,
    // and then cb0 to cb4; the second takes the remaining N and Quiet, then cb5 and cb6.
    for (int i = 0; i < 7; ++i) EventManager::MainThreadDispatchEvent(i % 2 ? "N" : "Quiet");
    for (int i = 0; i < 7; ++i) EventManager::Dispatch([i] { calls.push_back("cb" + std::to_string(i)); });
    EventManager::MainThreadCall();
    EXPECT_EQ(calls, (Calls{"a", "a", "cb0", "cb1", "cb2", "cb3", "cb4"}));
    // A line is logged for each name taken, including Quiet, which has no handler.
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), (Calls{"执行主线程事件：Quiet", "执行主线程事件：N", "执行主线程事件：Quiet",
                            "执行主线程事件：N", "执行主线程事件：Quiet"}));
    calls.clear();
    EventManager::MainThreadCall();
    EXPECT_EQ(calls, (Calls{"a", "cb5", "cb6"}));
}

TEST_F(EventBus, FailingQueuedNameIsGoneAndTheRestWaitForTheNextFrame) {
    EventManager::AddEvent("Bad", &a, &Receiver::Fail);
    EventManager::AddEvent("Good", &b, &Receiver::OnEvent);
    EventManager::MainThreadDispatchEvent("Bad");
    EventManager::MainThreadDispatchEvent("Good");
    EventManager::Dispatch([] { calls.push_back("cb"); });
    // The exception leaves the drain at once, so neither Good nor the callback runs. Bad was
    // already off the queue; otherwise the next call would throw again.
    EXPECT_THROW(EventManager::MainThreadCall(), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    EventManager::MainThreadCall();
    EXPECT_EQ(calls, (Calls{"b", "cb"}));
}

TEST_F(EventBus, NameQueuedDuringTheDrainIsTakenInTheSameDrainWhileRoomIsLeft) {
    // The drain doesn't fix its number of names at the start. First uses one of the five places,
    // and Later, queued by its handler, takes the next.
    auto requeue = [] { EventManager::MainThreadDispatchEvent("Later"); };
    EventManager::AddEvent("First", &a, requeue);
    EventManager::AddEvent("Later", &b, &Receiver::OnEvent);
    EventManager::MainThreadDispatchEvent("First");
    EventManager::MainThreadCall();
    EXPECT_EQ(calls, (Calls{"b"}));
}

TEST_F(EventBus, QueuesAcceptEntriesFromManyThreads) {
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                EventManager::Dispatch([&] { ++ran; });
                // Nobody has no handler, so this loads the name queue without touching the shared
                // list.
                EventManager::MainThreadDispatchEvent("Nobody");
            }
        });
    int drains = 0;
    // 100 callbacks at five per call need at least 20 drains. The limit of 1000 ends the loop even
    // if the threads are slow to start.
    while (ran < 100 && drains < 1000) {
        EventManager::MainThreadCall();
        ++drains;
    }
    // After the join nothing more is queued, so the loop below only has to empty what is left and
    // is sure to end.
    for (auto& t : threads) t.join();
    while (ran < 100) EventManager::MainThreadCall();
    EXPECT_EQ(ran, 100);
}

TEST(EventNameTable, ValuesEqualTheirMemberNames) {
    // The size together with the first and last entries catches a name added, dropped or moved at
    // either end. The odd spellings are part of the values that handlers register under.
    EXPECT_EQ(EventName::All().size(), 34u);
    EXPECT_EQ(EventName::OnStartTruntable, "OnStartTruntable");
    EXPECT_EQ(EventName::LevelFaildRevive, "LevelFaildRevive");
    EXPECT_EQ(EventName::All().front(), "OnPlayerDataChange");
    EXPECT_EQ(EventName::All().back(), "OpenOffersReward");
}
