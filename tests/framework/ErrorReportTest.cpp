/*
 * Checks how errors written to the engine's log become reports to the game server: which lines
 * count, what is masked or cut, and how many go out in a minute. Some tests call Report and look
 * at its text; the others log through engine::Log, let the main-thread queue run, and read what
 * the fake server received with Sent. Logging only queues a report, so frames or RunCallbacks must
 * come between the log line and the check.
 */
#include "FrameworkTestSupport.h"

#include <thread>

#include <fmt/format.h>

namespace {

using engine::LogLevel;
using VoreloFW::VorFW;

class ErrorReportTest : public fwtest::FrameworkTest {
protected:
    // Returns the reports received since the test began, so the count grows from call to call.
    // Settle waits only for requests already under way; the queue has to be drained first.
    std::vector<std::string> Sent() {
        Settle();
        std::vector<std::string> logs;
        for (auto& seen : server.Requests("/api/zsly.php?log")) logs.push_back(seen.Param("log"));
        return logs;
    }
    void SetUp() override {
        FrameworkTest::SetUp();
        server.On("/api/zsly.php?log", "{'code':1}");
    }
};

TEST_F(ErrorReportTest, RepeatsInARowAreReportedOnceAndWarningsNever) {
    VorFW fw;
    EXPECT_TRUE(fw.Report(LogLevel::Exception, "boom", "at f()"));
    EXPECT_FALSE(fw.Report(LogLevel::Exception, "boom", "at f()"));
    EXPECT_FALSE(fw.Report(LogLevel::Warning, "careful", ""));
    // The warning was not reported itself but still ended the run of repeats, so "boom" counts as
    // new.
    EXPECT_TRUE(fw.Report(LogLevel::Exception, "boom", "at f()")) << "again after another message";
    EXPECT_FALSE(fw.Report(LogLevel::Info, "hello", ""));
    EXPECT_FALSE(fw.Report(LogLevel::Error, "", ""));
    auto assertion = fw.Report(LogLevel::Assert, "x > 0", "at g()");
    // An assertion's text is just level, message and trace, while the Error report below opens
    // with the device.
    EXPECT_EQ(assertion, "Assert: x > 0\nstack trace: at g()");
    // Switched off, the trace is dropped but its heading stays, so the text ends right after
    // "stack trace: ".
    fw.sendStackTrace = false;
    auto error = fw.Report(LogLevel::Error, "bad", "at h()");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with("deviceName: "));
    EXPECT_TRUE(error->ends_with("\nError: bad\nstack trace: ")) << *error;
}

TEST_F(ErrorReportTest, ErrorsReachTheServerWithoutTheKeyAndTransportLinesDoNot) {
    engine::Log::Error(std::string("lost the key ") + fwtest::Key + " somewhere");
    engine::Log::Warning("only a warning");
    StepFrames(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Error: lost the key *** somewhere"), std::string::npos) << sent[0];
    EXPECT_EQ(sent[0].find(fwtest::Key), std::string::npos);

    // A report to a server that refuses it logs transport errors: none of them is reported.
    server.On("/api/zsly.php?log", [](const fwtest::Seen&) { return std::string("tampered"); });
    engine::Log::Error("second");
    StepFrames(2);
    Settle();
    // Extra frames give a logged transport error time to be queued and sent, if it were going to
    // be; the count must stay at "lost the key" plus "second".
    StepFrames(5);
    EXPECT_TRUE(LoggedPart("请求结果异常")) << "the refused reply was logged";
    EXPECT_EQ(Sent().size(), 2u) << "and not reported";
}

// The report goes through the engine's hand-over, so an idle window wakes to send it.
TEST_F(ErrorReportTest, AReportWaitsInTheEnginesQueueUntilItIsDrained) {
    std::thread([] { engine::Log::Error("from another thread"); }).join();
    EXPECT_TRUE(engine_->MainThread().HasPending());
    EXPECT_EQ(engine_->IdleSeconds(), 0);
    // Drained by hand with no frame stepped, so QueueDrain cannot take the report first; the
    // result is the number of callbacks run.
    EXPECT_EQ(engine_->MainThread().RunCallbacks(5), 1);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Error: from another thread"), std::string::npos) << sent[0];
}

// The report travels in the query, which cpp-httplib refuses beyond 8 KiB.
TEST_F(ErrorReportTest, ALongReportIsCutToFitAQuery) {
    // Percent-encoding makes three characters of each \xE6 byte, so these 10000 bytes could grow
    // to 20000 in the query.
    engine::Log::Error(std::string(5000, 'x') + std::string(5000, '\xE6'));
    StepFrames(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The 6 is the length of the "\n[cut]" mark, which is added after the text is cut to the
    // limit.
    EXPECT_LE(sent[0].size(), VoreloFW::Network::MaxErrorLogBytes + 6);
    EXPECT_TRUE(sent[0].ends_with("\n[cut]"));
}

TEST_F(ErrorReportTest, ReportsAreCappedAMinuteAndTheRestSummedUpInTheNext) {
    const int limit = VoreloFW::ReportLimiter::Limit;
    // The number makes each message different; equal ones would be dropped as repeats before the
    // cap was reached.
    for (int i = 0; i < limit + 10; ++i) engine::Log::Error("error " + std::to_string(i));
    // Room is offered for ten more than the limit, so the cap itself, not the argument, stops the
    // count.
    EXPECT_EQ(engine_->MainThread().RunCallbacks(limit + 10), limit) << "a minute's worth handed over";
    EXPECT_EQ(Sent().size(), static_cast<std::size_t>(limit));
    engine_->StepSeconds(VoreloFW::ReportLimiter::WindowSeconds + 1);  // of virtual real time
    engine::Log::Error("after a minute");
    StepFrames(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(limit + 1));
    // Searched for by its text, so the test does not depend on the order in which reports arrive.
    auto summary = std::find_if(sent.begin(), sent.end(), [](const std::string& report) {
        return report.starts_with("deviceName") && report.find("Error: after a minute") != std::string::npos;
    });
    ASSERT_NE(summary, sent.end());
    EXPECT_NE(summary->find("(10 more reports were not sent"), std::string::npos) << *summary;
}

}  // namespace

namespace {

// Errors logged on other threads while the main loop sends reports: every one counted
// once, sent or held back, and ThreadSanitizer sees no race.
TEST_F(ErrorReportTest, ErrorsFromOtherThreadsAreQueuedForTheMainLoop) {
    // Four threads log 50 different errors each, 200 in all, while the loop below steps frames at
    // the same time.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) engine::Log::Error(fmt::format("thread {} error {}", t, i));
        });
    for (int frame = 0; frame < 20; ++frame) StepFrames(1);
    for (auto& thread : threads) thread.join();
    // With the threads joined nothing more can be logged, and these frames hand over what was
    // queued late.
    StepFrames(2);
    EXPECT_EQ(Sent().size(), static_cast<std::size_t>(VoreloFW::ReportLimiter::Limit));
}

}  // namespace
