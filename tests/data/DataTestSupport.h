#pragma once
// A fresh data folder, a fresh DataManager and an engine of its own (a clock that
// follows the system until a test sets it) for each test, and the log lines written
// meanwhile (from any thread: the background writer logs too).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/File.h"
#include "engine/Log.h"

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("morvanta-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder_);
        engine::Application::SetPersistentDataPath(folder_);
        engine::Log::SetStderrLevel(engine::LogLevel::Assert);
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& message) {
            std::lock_guard lock(mutex_);
            logs_.push_back(message);
        });
    }

    void TearDown() override {
        FileSaver::Instance().Flush();
        engine::Log::RemoveListener(listener_);
        engine::Log::SetStderrLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(folder_);
    }

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path File(std::string_view name) const { return folder_ / std::string(name); }

    static std::string ReadBytes(const std::filesystem::path& file) { return engine::ReadFile(file).bytes.value_or(""); }

    static void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Log lines at `level` that contain `text`.
    int CountLogs(engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const auto& message : logs_)
            if (message.level == level && message.text.find(text) != std::string::npos) ++count;
        return count;
    }

    std::vector<std::string> LogTexts(engine::LogLevel level) {
        std::lock_guard lock(mutex_);
        std::vector<std::string> texts;
        for (const auto& message : logs_)
            if (message.level == level) texts.push_back(message.text);
        return texts;
    }

    // Files of the data folder whose names start with `prefix`.
    std::vector<std::string> FilesStartingWith(std::string_view prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            auto name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(name);
        }
        return names;
    }

private:
    engine::Engine world_;
    std::filesystem::path folder_;
    engine::Log::ListenerId listener_ = 0;
    std::mutex mutex_;
    std::vector<engine::LogMessage> logs_;
};
