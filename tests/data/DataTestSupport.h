#pragma once
// A fresh data folder, a fresh DataManager and an engine of its own (a clock that
// follows the system until a test sets it) for each test, and the log lines written
// meanwhile (from any thread: the background writer logs too).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "../TempFolder.h"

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
        engine::Application::SetPersistentDataPath(folder_);
    }

    void TearDown() override { FileSaver::Instance().Flush(); }

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path File(std::string_view name) const { return folder_ / std::string(name); }

    static std::string ReadBytes(const std::filesystem::path& file) { return engine::ReadFile(file).bytes.value_or(""); }

    static void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Log lines at `level` that contain `text`.
    int CountLogs(engine::LogLevel level, std::string_view text) { return log_.Count(level, text); }
    std::vector<std::string> LogTexts(engine::LogLevel level) { return log_.Texts(level); }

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
    testsupport::LogCapture log_;
    testsupport::TempFolder temp_{"morvanta-data"};
    std::filesystem::path folder_ = temp_ / "data";  // a folder below, so what lies beside it is the test's too
    engine::Engine world_;
};
