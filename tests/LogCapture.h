#pragma once
// The log lines written while a test runs, from any thread (the background file writer and
// the SDK's worker log too), and a console kept quiet meanwhile; both undone when the
// capture ends, however the test ended.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

// The least level the console shows for the guard's life; the level before it afterwards.
// The log cannot be asked for its level, so the tests' guards keep it: nest them, as
// scopes nest, and set it through nothing else.
class ConsoleLevel {
public:
    explicit ConsoleLevel(engine::LogLevel least) : previous_(std::exchange(Current(), least)) {
        engine::Log::SetStderrLevel(least);
    }
    ~ConsoleLevel() {
        Current() = previous_;
        engine::Log::SetStderrLevel(previous_);
    }
    ConsoleLevel(const ConsoleLevel&) = delete;
    ConsoleLevel& operator=(const ConsoleLevel&) = delete;

private:
    static engine::LogLevel& Current() {
        static engine::LogLevel level = engine::LogLevel::Info;  // the log's own default
        return level;
    }
    engine::LogLevel previous_;
};

struct LogCaptureOptions {
    // The least level the console shows meanwhile; none leaves the console as it is.
    std::optional<engine::LogLevel> console = engine::LogLevel::Assert;
    // Lines below this level are not kept.
    engine::LogLevel least = engine::LogLevel::Info;
    // Told of each kept line as it is written, on the writing thread, one line at a time; never
    // after the capture has ended.
    std::function<void(const engine::LogMessage&)> observer;
};

class LogCapture {
public:
    explicit LogCapture(LogCaptureOptions options = {}) : state_(std::make_shared<State>()) {
        if (options.console) console_.emplace(*options.console);
        state_->least = options.least;
        state_->observer = std::move(options.observer);
        // The listener holds the lines, not the capture: a writer that took the listener just
        // before it was removed may still be running it after the capture is gone.
        id_ = engine::Log::AddListener([state = state_](const engine::LogMessage& message) {
            std::lock_guard lock(state->mutex);
            if (state->ended || message.level < state->least) return;
            state->messages.push_back(message);
            if (state->observer) state->observer(message);
        });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id_);
        std::lock_guard lock(state_->mutex);
        state_->ended = true;
        state_->observer = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogMessage> Messages() const {
        std::lock_guard lock(state_->mutex);
        return state_->messages;
    }
    void Clear() {
        std::lock_guard lock(state_->mutex);
        state_->messages.clear();
    }

    // Every kept line's text, in the order written.
    std::vector<std::string> Texts() const {
        return Select([](const engine::LogMessage&) { return true; });
    }
    // The texts of the lines at exactly `level`.
    std::vector<std::string> Texts(engine::LogLevel level) const {
        return Select([level](const engine::LogMessage& m) { return m.level == level; });
    }
    // Lines at exactly `level` that contain `part`.
    int Count(engine::LogLevel level, std::string_view part = {}) const {
        return Tally([&](const engine::LogMessage& m) { return m.level == level && Has(m, part); });
    }
    // Lines at `least` or above that contain `part`.
    int CountFrom(engine::LogLevel least, std::string_view part = {}) const {
        return Tally([&](const engine::LogMessage& m) { return m.level >= least && Has(m, part); });
    }
    bool Contains(std::string_view part) const {
        return Tally([&](const engine::LogMessage& m) { return Has(m, part); }) > 0;
    }
    bool Contains(engine::LogLevel level, std::string_view part) const { return Count(level, part) > 0; }
    // A line whose whole text is `line`.
    bool HasLine(std::string_view line) const {
        return Tally([&](const engine::LogMessage& m) { return m.text == line; }) > 0;
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<engine::LogMessage> messages;
        engine::LogLevel least = engine::LogLevel::Info;
        std::function<void(const engine::LogMessage&)> observer;
        bool ended = false;
    };

    static bool Has(const engine::LogMessage& m, std::string_view part) {
        return m.text.find(part) != std::string::npos;
    }
    template <class Keep>
    std::vector<std::string> Select(Keep keep) const {
        std::lock_guard lock(state_->mutex);
        std::vector<std::string> texts;
        for (const auto& m : state_->messages)
            if (keep(m)) texts.push_back(m.text);
        return texts;
    }
    template <class Keep>
    int Tally(Keep keep) const {
        std::lock_guard lock(state_->mutex);
        int n = 0;
        for (const auto& m : state_->messages) n += keep(m) ? 1 : 0;
        return n;
    }

    std::optional<ConsoleLevel> console_;
    std::shared_ptr<State> state_;
    engine::Log::ListenerId id_ = 0;
};

}  // namespace testsupport
