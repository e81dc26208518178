#pragma once
// A headless engine for one test, with a quiet console and a recorder of log lines.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace enginetest {

class LogRecorder {
public:
    LogRecorder() {
        engine::Log::SetStderrLevel(engine::LogLevel::Assert);
        id_ = engine::Log::AddListener([this](const engine::LogMessage& m) {
            std::lock_guard lock(mutex_);
            messages_.push_back(m);
        });
    }
    ~LogRecorder() {
        engine::Log::RemoveListener(id_);
        engine::Log::SetStderrLevel(engine::LogLevel::Info);
    }
    std::vector<engine::LogMessage> Messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    int Count(engine::LogLevel level) {
        int n = 0;
        for (auto& m : Messages()) n += m.level == level;
        return n;
    }
    bool Contains(engine::LogLevel level, const std::string& part) {
        for (auto& m : Messages())
            if (m.level == level && m.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::mutex mutex_;
    std::vector<engine::LogMessage> messages_;
    engine::Log::ListenerId id_ = 0;
};

class EngineTest : public ::testing::Test {
protected:
    LogRecorder log;
    engine::Engine engine{engine::EngineOptions{.headless = true, .frameStep = 0.02, .fixedStep = 0.02}};
    engine::Scene& scene = engine.GetScene();
};

}  // namespace enginetest
