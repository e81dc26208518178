// The fixtures every suite shares: what a test would get wrong without noticing if they
// were wrong (lines lost across threads, a console left at the wrong level, a folder left
// behind or shared).

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../LogCapture.h"
#include "../TempFolder.h"
#include "engine/File.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;
using testsupport::LogCapture;
using testsupport::LogCaptureOptions;

TEST(LogCapture, KeepsEveryLineFromEveryThreadFromItsLeastLevel) {
    LogCapture capture({.console = LogLevel::Assert, .least = LogLevel::Warning, .observer = {}});
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Log::Info("info {} {}", t, i);
                Log::Warning("warning {} {}", t, i);
            }
        });
    for (auto& w : writers) w.join();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 800);
    EXPECT_EQ(capture.CountFrom(LogLevel::Info), 800) << "lines below the least level are not kept";
    EXPECT_TRUE(capture.HasLine("warning 3 199"));
    EXPECT_FALSE(capture.Contains("info"));
}

TEST(LogCapture, TheObserverHearsNothingOnceTheCaptureHasEnded) {
    std::atomic<int> heard = 0;
    {
        LogCapture capture({.console = LogLevel::Assert, .least = LogLevel::Info, .observer = [&](const auto&) { ++heard; }});
        Log::Info("during");
    }
    testsupport::ConsoleLevel quiet(LogLevel::Assert);
    Log::Info("after");
    EXPECT_EQ(heard, 1);
}

// A writer that took the listener just before the capture ended may run it just after:
// the observer (a fixture's, gone with it) must not hear it.
TEST(LogCapture, AnEndedCaptureLeavesItsObserverAloneWhileOthersWrite) {
    testsupport::ConsoleLevel quiet(LogLevel::Assert);
    std::atomic<bool> done = false;
    std::thread writer([&] {
        while (!done) Log::Info("busy");
    });
    for (int i = 0; i < 300; ++i) {
        auto heard = std::make_unique<int>(0);
        {
            LogCapture capture({.console = std::nullopt, .least = LogLevel::Info,
                                .observer = [counter = heard.get()](const auto&) { ++*counter; }});
            while (capture.Messages().empty()) std::this_thread::yield();
        }
        heard.reset();  // what the observer would reach through a late call
    }
    done = true;
    writer.join();
}

TEST(LogCapture, TheConsoleGetsBackTheLevelBeforeItNotTheDefault) {
    testsupport::ConsoleLevel outer(LogLevel::Assert);
    { LogCapture inner({.console = LogLevel::Error, .least = LogLevel::Info, .observer = {}}); }
    ::testing::internal::CaptureStderr();
    Log::Error("an error the outer level keeps off the console");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    {
        testsupport::ConsoleLevel shown(LogLevel::Error);
        ::testing::internal::CaptureStderr();
        Log::Error("an error the console shows");
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("an error the console shows"), std::string::npos);
    }
}

TEST(TempFolder, EachIsNewWritesThroughMissingFoldersAndGoesWhenTheTestPasses) {
    std::filesystem::path kept;
    {
        testsupport::TempFolder a("morvanta-fixture"), b("morvanta-fixture");
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(std::filesystem::is_empty(a.Path()));
        const auto file = a.Write("one/two/three.bin", std::string("x\0y", 3));
        EXPECT_EQ(file, a / "one/two/three.bin");
        EXPECT_EQ(engine::ReadFile(file).bytes.value_or(""), std::string("x\0y", 3));
        a.Write("one/two/three.bin", "z");  // written anew, not appended
        EXPECT_EQ(engine::ReadFile(file).bytes.value_or(""), "z");
        kept = a.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
