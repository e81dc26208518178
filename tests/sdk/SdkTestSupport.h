#pragma once
// A fresh data folder, a quiet console with a recorder of log lines (from any thread),
// empty main-thread queues, the scripted SDK installed and an engine of its own (a clock
// that follows the system until a test sets it, and again after it), for each test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("morvanta-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder_);
        engine::Application::SetPersistentDataPath(folder_);
        engine::Log::SetStderrLevel(engine::LogLevel::Assert);
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& message) {
            std::lock_guard lock(mutex_);
            logs_.push_back(message);
        });
        engine::Clock::FollowSystem();  // a clock an earlier test set is not this one's
        sdk = std::make_shared<VoreloSDK::ScriptedSdk>();
        previous_ = VoreloSDK::VoreloApp::UseGate(sdk);
    }

    void TearDown() override {
        VoreloSDK::VoreloApp::UseGate(previous_);
        engine::Clock::FollowSystem();
        engine::Log::RemoveListener(listener_);
        engine::Log::SetStderrLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(folder_);
    }

    // One frame's drain of the handed-over callbacks, five at most as the screen manager takes them.
    static void DrainOnce() { engine::MainThreadQueue::Current()->RunCallbacks(5); }
    // Drains the main-thread queues as many frames as it takes.
    static void Drain(int frames = 50) {
        for (int i = 0; i < frames; ++i) DrainOnce();
    }

    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> lines;
        for (auto& message : logs_) lines.push_back(message.text);
        return lines;
    }
    bool Logged(const std::string& line) {
        for (auto& text : Lines())
            if (text == line) return true;
        return false;
    }
    bool LoggedPart(const std::string& part) {
        for (auto& text : Lines())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    int ErrorCount() {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (auto& message : logs_) count += message.level >= engine::LogLevel::Error;
        return count;
    }

    void WriteDataFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    const std::filesystem::path& Folder() const { return folder_; }

    std::shared_ptr<VoreloSDK::ScriptedSdk> sdk;

private:
    engine::Engine world_;
    std::filesystem::path folder_;
    engine::Log::ListenerId listener_ = 0;
    std::mutex mutex_;
    std::vector<engine::LogMessage> logs_;
    std::shared_ptr<VoreloSDK::VoreloGate> previous_;
};

}  // namespace sdktest
