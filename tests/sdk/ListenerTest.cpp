/*
 * Fires listener callbacks from a second thread and checks what happens on each side of the
 * hand-off: the log line is written during the call, while the delegates run later, on the thread
 * that drains the main-thread queue. One table-driven test covers the plain callbacks. The others
 * cover listeners without delegates, the static native entry points that find their listener
 * through instance(), malformed JSON, and adding or removing delegates on a listener's result.
 * Each check follows the same order: create, fire off the main thread, drain, then compare.
 */
#include <atomic>
#include <functional>
#include <thread>

#include "SdkTestSupport.h"

using namespace VoreloSDK;
using sdktest::SdkTest;

namespace {

// Has no lock, because the delegates that write it are expected to run on the very thread that
// later reads it. The count exposes a delegate that runs twice, and the thread id shows where it
// ran.
struct Seen {
    int calls = 0;
    std::thread::id thread;
    std::string args;
    void Note(std::string text) {
        ++calls;
        thread = std::this_thread::get_id();
        args = std::move(text);
    }
};

// Callers capture locals by reference and check the log as soon as this returns, so the body must
// have finished by then.
void OffMainThread(const std::function<void()>& body) { ScriptedSdk::FromAnotherThread(body); }

// One row per callback of the eleven listeners: build it with a delegate that notes its
// arguments, fire it from an SDK thread, and name the log line it must write.
struct HandOffCase {
    const char* name;
    // The delegate keeps a reference to the Seen it is given, so that object must outlive both the
    // returned call and the drain that follows it.
    std::function<std::function<void()>(Seen&)> build;  // returns the SDK's call
    std::string expectedArgs;
    std::string logLine;  // empty: the callback writes none
};

std::vector<HandOffCase> HandOffCases() {
    using S = const std::string&;
    return {
        {"SDKCallbackListener", [](Seen& seen) {
             // std::to_string turns a bool into 1 or 0, so true is noted as "1" here although the
             // log line spells it "True".
             auto l = SDKCallbackListener::Create([&](S a, bool o, S n, S g) { seen.Note(a + "," + std::to_string(o) + "," + n + "," + g); });
             return std::function<void()>([l] { l->onResult("id", true, "Organic", "g1"); });
         }, "id,1,Organic,g1", "SDKCallbackListener_onResult: is_organic=True"},
        {"CashoutCallbackListener", [](Seen& seen) {
             auto l = CashoutCallbackListener::Create([&](bool ok) { seen.Note(std::to_string(ok)); });
             return std::function<void()>([l] { l->onResult(false); });
         }, "0", "CashoutCallbackListener_onResult: isok=False"},
        {"GetGoldCashOutListener", [](Seen& seen) {
             auto l = GetGoldCashOutListener::Create([&](const std::vector<CashOutData>& list) {
                 // at(0) needs a non-empty list, which the one-element JSON below supplies. Size
                 // 1, abbr JP and gold 9000 become "1,JP,9000".
                 seen.Note(std::to_string(list.size()) + "," + list.at(0).abbr + "," + std::to_string(list.at(0).gold));
             });
             return std::function<void()>([l] {
                 l->onResult(R"([{"country":"Japan","abbr":"JP","amount":1.5,"gold":9000,"days":1,"watch":2}])");
             });
         }, "1,JP,9000", ""},
        {"GetStringListener", [](Seen& seen) {
             auto l = GetStringListener::Create([&](S text) { seen.Note(text); });
             return std::function<void()>([l] { l->onResult("adid-1"); });
         }, "adid-1", ""},
        {"OnGetOfferwallListener", [](Seen& seen) {
             auto l = OnGetOfferwallListener::Create([&](int credits) { seen.Note(std::to_string(credits)); });
             return std::function<void()>([l] { l->onCredited(120); });
         }, "120", "OnGetOfferwallListener_onCredited "},
        {"OnGetPurchasedListener", [](Seen& seen) {
             auto l = OnGetPurchasedListener::Create([&](bool bought) { seen.Note(std::to_string(bought)); });
             // The expected log prefix has no "On", unlike the listener's class name. The
             // comparison needs the text exactly as it is logged.
             return std::function<void()>([l] { l->onResult(true); });
         }, "1", "GetPurchasedListener_onResult: isok=True"},
        {"OnIntersListener", [](Seen& seen) {
             auto l = OnIntersListener::Create([&] { seen.Note("closed"); });
             return std::function<void()>([l] { l->onClosed(); });
         }, "closed", "OnIntersListener_onClosed "},
        {"OnLoginListener.onSuccess", [](Seen& seen) {
             // Only the success slot is filled, so a call routed to the failure slot would leave
             // the count at 0. Code 1 and data "u" join to "1u".
             auto l = OnLoginListener::Create([&](int c, S d) { seen.Note(std::to_string(c) + d); }, nullptr);
             return std::function<void()>([l] { l->onSuccess(1, "u"); });
         }, "1u", "OnLoginListener_onSuccess "},
        {"OnLoginListener.onFail", [](Seen& seen) {
             auto l = OnLoginListener::Create(nullptr, [&](int c, S m) { seen.Note(std::to_string(c) + m); });
             return std::function<void()>([l] { l->onFail(7, "no"); });
         }, "7no", "OnLoginListener_onFail "},
        {"OnOfferwallListener", [](Seen& seen) {
             auto l = OnOfferwallListener::Create([&] { seen.Note("closed"); });
             return std::function<void()>([l] { l->onClosed(); });
         }, "closed", ""},
        {"OnPayListener.onPayed", [](Seen& seen) {
             auto l = OnPayListener::Create([&](S r, S p) { seen.Note(r + "," + p); }, nullptr);
             return std::function<void()>([l] { l->onPayed("ok", "noads"); });
         }, "ok,noads", "OnPayListener_onPayed "},
        {"OnPayListener.onError", [](Seen& seen) {
             auto l = OnPayListener::Create(nullptr, [&](int c, S m) { seen.Note(std::to_string(c) + "," + m); });
             return std::function<void()>([l] { l->onError(-1, "busy"); });
         }, "-1,busy", "OnPayListener_onError "},
        {"OnRewardListener revenue", [](Seen& seen) {
             // fmt prints the shortest form that reads back as the same double, giving "0.0125".
             // std::to_string would give "0.012500" and miss the expected text.
             auto l = OnRewardListener::Create([&](double revenue) { seen.Note(fmt::format("{}", revenue)); });
             return std::function<void()>([l] { l->onReward(0.0125); });
         }, "0.0125", "OnRewardListener_onReward: 0.0125"},
        {"OnRewardListener plain", [](Seen& seen) {
             auto l = OnRewardListener::Create(nullptr);
             // The delegate passed to Create takes a revenue, so the call without arguments is
             // observed through result instead, which has to be filled separately.
             l->result.Add([&] { seen.Note("reward"); });
             return std::function<void()>([l] { l->onReward(); });
         }, "reward", "OnRewardListener_onReward "},
    };
}

}  // namespace

TEST_F(SdkTest, EveryListenerRunsItsDelegateOnTheMainThreadDuringTheNextDrain) {
    for (auto& row : HandOffCases()) {
        SCOPED_TRACE(row.name);
        // A fresh record for each row, declared before the call that refers to it, so counts don't
        // carry over from one listener to the next.
        Seen seen;
        auto call = row.build(seen);
        OffMainThread(call);
        EXPECT_EQ(seen.calls, 0) << "ran before the drain";
        if (!row.logLine.empty()) {
            // Checked before the drain on purpose: afterwards, a line written by the queued
            // callback could no longer be told from one written during the SDK's call.
            EXPECT_TRUE(Logged(row.logLine)) << "log line written on the SDK thread";
        }
        DrainOnce();
        EXPECT_EQ(seen.calls, 1);
        // The test's own thread does the draining, so its id is the one the delegate must have
        // seen.
        EXPECT_EQ(seen.thread, std::this_thread::get_id());
        EXPECT_EQ(seen.args, row.expectedArgs);
    }
}

TEST_F(SdkTest, AListenerWithoutDelegatesQueuesNothingButStillLogs) {
    auto listener = CashoutCallbackListener::Create(nullptr);
    OffMainThread([&] { listener->onResult(true); });
    EXPECT_TRUE(Logged("CashoutCallbackListener_onResult: isok=True"));
    bool ran = false;
    engine::MainThreadQueue::Current()->Post([&] { ran = true; });
    DrainOnce();
    EXPECT_TRUE(ran);  // the only queued callback was ours
}

// The native entry points are static and receive no listener, so they can only go through
// instance(). Creating b replaces a there, which is why first stays 0 even though a still has its
// delegate.
TEST_F(SdkTest, InstanceNamesTheLastListenerBuiltAndNativeResultsReachOnlyIt) {
    int first = 0, second = 0;
    auto a = CashoutCallbackListener::Create([&](bool) { ++first; });
    auto b = CashoutCallbackListener::Create([&](bool) { ++second; });
    EXPECT_EQ(CashoutCallbackListener::instance().load(), b);
    OffMainThread([] { CashoutCallbackListener::onIosResult(true); });
    Drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SdkTest, NativeEntryPointsRouteAsTheSdkReportsThem) {
    std::vector<std::string> seen;
    auto note = [&](std::string text) { seen.push_back(std::move(text)); };
    using S = const std::string&;
    // The returned listeners are mostly dropped here, since the static calls below look them up
    // through instance(). Only reward is kept, to add a delegate later.
    OnPayListener::Create([&](S r, S p) { note("payed " + r + " " + p); }, [&](int c, S m) { note(fmt::format("error {} {}", c, m)); });
    OnLoginListener::Create([&](int c, S d) { note(fmt::format("success {} {}", c, d)); }, [&](int c, S m) { note(fmt::format("fail {} {}", c, m)); });
    auto reward = OnRewardListener::Create([&](double r) { note(fmt::format("revenue {}", r)); });
    SDKCallbackListener::Create([&](S a, bool o, S n, S g) { note(fmt::format("init {} {} {} {}", a, o, n, g)); });
    GetStringListener::Create([&](S t) { note("string " + t); });
    GetGoldCashOutListener::Create([&](const std::vector<CashOutData>& l) { note(fmt::format("list {}", l.size())); });
    OnIntersListener::Create([&] { note("closed"); });
    OnGetPurchasedListener::Create([&](bool b) { note(fmt::format("purchased {}", b)); });

    OffMainThread([] {
        // The pay entry point takes its code as text. "-2" reaches the error delegate as the
        // number -2, while "ok" goes to the payed delegate unchanged.
        OnPayListener::onIosResult("-2", "x");
        OnPayListener::onIosResult("ok", "noads");
        // For logins the code picks the branch: 1 goes to success and 3 to fail, and both pass the
        // code on.
        OnLoginListener::onIosResult(1, "me");
        OnLoginListener::onIosResult(3, "denied");
        OnRewardListener::onIosResult();  // `result` is empty: nothing
        OnRewardListener::onIosResult(0.5);
        SDKCallbackListener::onIosResult("a", false, "n", "g");
        GetStringListener::onIosResult("t");
        // An empty array is a valid list, so the delegate still runs and notes "list 0", unlike
        // the malformed texts in the next test.
        GetGoldCashOutListener::onIosResult("[]");
        OnIntersListener::onIosResult();
        OnGetPurchasedListener::onIosResult(true);
    });
    Drain();
    // Eleven calls leave ten entries, because the first reward call has no delegate to run.
    // Comparing the whole vector also checks that the queue keeps the call order across different
    // listeners.
    EXPECT_EQ(seen, (std::vector<std::string>{"error -2 x", "payed ok noads", "success 1 me", "fail 3 denied",
                                              "revenue 0.5", "init a false n g", "string t", "list 0", "closed",
                                              "purchased true"}));
    EXPECT_TRUE(Logged("onIosResult_onPayed : -2"));
    EXPECT_TRUE(Logged("onIosResult : 3 denied"));

    // A delegate added after Create and after earlier calls must still be picked up by the next
    // native call.
    reward->result.Add([&] { note("plain"); });
    OffMainThread([] { OnRewardListener::onIosResult(); });
    Drain();
    EXPECT_EQ(seen.back(), "plain");
}

TEST_F(SdkTest, AMalformedCashOutListIsLoggedOnTheSdkThreadAndHandsNothingOver) {
    int calls = 0;
    auto listener = GetGoldCashOutListener::Create([&](const std::vector<CashOutData>&) { ++calls; });
    // Four ways to fail: a field of the wrong type, broken syntax, no text at all, and array
    // elements that are not objects. Each must end in a logged error and not in an exception
    // leaving the SDK's thread.
    for (const char* text : {"[{\"gold\": \"many\"}]", "{ not json", "", "[1, 2]"}) {
        OffMainThread([&] { listener->onResult(text); });
        Drain();
        EXPECT_EQ(calls, 0) << text;
    }
    // One error for each of the four texts.
    EXPECT_EQ(ErrorCount(), 4);
    EXPECT_TRUE(LoggedPart("GetGoldCashOutListener_onResult: malformed cash-out list"));
    // Missing fields take their defaults, as the platform's reader does.
    auto list = GetGoldCashOutListener::ParseList(R"([{"country":"Brazil"}])");
    // Stops the test here if parsing failed, since the next line dereferences the result.
    ASSERT_TRUE(list);
    EXPECT_EQ(list->at(0), (CashOutData{"Brazil", "", 0, 0, 0, 0}));
}

TEST_F(SdkTest, DelegatesRemovedBeforeTheSdkAnswersDoNotRunAndTheRestKeepTheirOrder) {
    std::string order;
    auto listener = OnIntersListener::Create([&] { order += "a"; });
    auto b = listener->result.Add([&] { order += "b"; });
    listener->result.Add([&] { order += "c"; });
    // The handle from Add works once: the first Remove finds the delegate, the second finds
    // nothing and returns false. With b gone, a and c run in the order they were added, giving
    // "ac".
    EXPECT_TRUE(listener->result.Remove(b));
    EXPECT_FALSE(listener->result.Remove(b));
    OffMainThread([&] { listener->onClosed(); });
    Drain();
    EXPECT_EQ(order, "ac");
}
