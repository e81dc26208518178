#pragma once
// A fresh data folder, a quiet console with a recorder of log lines (from any thread),
// empty main-thread queues, the scripted SDK installed and an engine of its own (a clock
// that follows the system until a test sets it, and again after it), for each test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../GateSwap.h"
#include "../LogCapture.h"
#include "../TempFolder.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "sdk/ScriptedSdk.h"
#include "sdk/VorSDKInfo.h"
#include "sdk/VoreloApp.h"
#include "sdk/VoreloSettings.h"

namespace sdktest {

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder_);
        engine::Clock::FollowSystem();  // a clock an earlier test set is not this one's
        sdk = std::make_shared<VoreloSDK::ScriptedSdk>();
        gate_.emplace(sdk);
    }

    void TearDown() override {
        gate_.reset();
        engine::Clock::FollowSystem();
    }

    // One frame's drain of the handed-over callbacks, five at most as the screen manager takes them.
    static void DrainOnce() { engine::MainThreadQueue::Current()->RunCallbacks(5); }
    // Drains the main-thread queues as many frames as it takes.
    static void Drain(int frames = 50) {
        for (int i = 0; i < frames; ++i) DrainOnce();
    }

    std::vector<std::string> Lines() { return log_.Texts(); }
    bool Logged(const std::string& line) { return log_.HasLine(line); }
    bool LoggedPart(const std::string& part) { return log_.Contains(part); }
    int ErrorCount() { return log_.CountFrom(engine::LogLevel::Error); }

    void WriteDataFile(const std::string& name, const std::string& text) { temp_.Write("data/" + name, text); }
    const std::filesystem::path& Folder() const { return folder_; }

    std::shared_ptr<VoreloSDK::ScriptedSdk> sdk;

private:
    testsupport::LogCapture log_;
    testsupport::TempFolder temp_{"morvanta-sdk"};
    const std::filesystem::path folder_ = temp_ / "data";  // a folder below, so what lies beside it is the test's too
    engine::Engine world_;
    std::optional<testsupport::GateSwap> gate_;
};

}  // namespace sdktest
