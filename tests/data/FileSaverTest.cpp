/*
 * Checks that FileSaver never leaves a damaged file behind and that its background writer keeps
 * order, merges waiting saves and finishes the queue. Two FileLayer classes wrap the real file
 * operations: one breaks a chosen step of a save, the other holds the writer thread still. The
 * tests pass a layer to WriteAtomically or to a saver of their own, then look at what is left in
 * the data folder.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "DataTestSupport.h"
#include "data/FileSaver.h"

namespace {

// Passes every step to the real files, except that step number `failAt` (0-based over
// the whole save) fails. As a crash, that step and every later one do nothing at all;
// a crash during the write leaves half the bytes behind.
class FailingLayer final : public FileLayer {
public:
    // After Fail, later calls work again, so the saver can still remove its temporary file. After
    // Crash nothing more reaches the disk, so a leftover is to be expected.
    enum class Mode { Fail, Crash };
    FailingLayer(int failAt, Mode mode) : failAt_(failAt), mode_(mode) {}

    std::error_code Create(const std::filesystem::path& file, Handle& handle) override {
        // The step is taken first, so a failing Create makes no file.
        if (auto e = Step()) return e;
        return real_->Create(file, handle);
    }
    std::error_code Write(Handle handle, std::string_view bytes) override {
        // Must come before Step, which raises step_. With failAt 1, Create has left step_ at 1, so
        // this write matches and puts 50000 of 100000 bytes on disk before the crash is recorded.
        if (step_ == failAt_ && mode_ == Mode::Crash) real_->Write(handle, bytes.substr(0, bytes.size() / 2));
        if (auto e = Step()) return e;
        return real_->Write(handle, bytes);
    }
    std::error_code Sync(Handle handle) override {
        if (auto e = Step()) return e;
        return real_->Sync(handle);
    }
    std::error_code Close(Handle handle) override {
        if (auto e = Step()) {
            if (mode_ == Mode::Fail) real_->Close(handle);  // a failed close still releases the handle
            return e;
        }
        return real_->Close(handle);
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (auto e = Step()) return e;
        return real_->Rename(from, to);
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        if (auto e = Step()) return e;
        return real_->SyncFolder(folder);
    }
    std::error_code Remove(const std::filesystem::path& file) override {
        // Not counted as a step, so cleaning up does not shift the step numbers; after a crash it
        // does nothing, like the rest.
        if (crashed_) return std::make_error_code(std::errc::io_error);
        return real_->Remove(file);
    }

    int Steps() const { return step_; }

private:
    std::error_code Step() {
        // Compares the current number, then counts it. step_++ stands on the left of ||, so steps
        // are counted even after a crash.
        bool fail = step_++ == failAt_ || crashed_;
        if (fail && mode_ == Mode::Crash) crashed_ = true;
        return fail ? std::make_error_code(std::errc::io_error) : std::error_code{};
    }

    std::shared_ptr<FileLayer> real_ = FileLayer::System();
    int failAt_;
    Mode mode_;
    // Never reset, so a layer that is to fail at a given step serves one save only.
    int step_ = 0;
    bool crashed_ = false;
};

class FileSaverTest : public DataFolderTest {};

TEST_F(FileSaverTest, AFailureAtAnyStepLeavesTheOldOrTheNewFileWhole) {
    const std::string before = "old progress";
    const std::string after = std::string(100000, 'n');  // large enough to be written in parts
    // Step numbers start at 0, so -1 matches none: this run only counts the steps.
    FailingLayer count(-1, FailingLayer::Mode::Fail);
    ASSERT_FALSE(FileSaver::WriteAtomically(count, File("probe"), after));
    const int steps = count.Steps();
    ASSERT_EQ(steps, 6);

    // Fail comes before Crash on purpose of the check below: a temporary file left by a crash
    // would otherwise still be there in the Fail rounds.
    for (auto mode : {FailingLayer::Mode::Fail, FailingLayer::Mode::Crash}) {
        for (bool existed : {true, false}) {
            for (int failAt = 0; failAt < steps; ++failAt) {
                auto file = File("PlayerData.txt");
                // Every round starts without the file left by the last one; removing a missing
                // file is no error.
                std::filesystem::remove(file);
                if (existed) WriteBytes(file, before);
                FailingLayer layer(failAt, mode);
                FileSaver::WriteAtomically(layer, file, after);
                std::string context = "step " + std::to_string(failAt) + (mode == FailingLayer::Mode::Crash ? " crash" : " fail") +
                                      (existed ? " over a file" : " without a file");
                if (std::filesystem::exists(file)) {
                    auto content = ReadBytes(file);
                    // Half-written content matches neither string. The old text counts only if
                    // there was an old file, and a missing file only if there was none.
                    EXPECT_TRUE(content == after || (existed && content == before)) << context;
                } else {
                    EXPECT_FALSE(existed) << context << ": the old file was lost";
                }
                if (mode == FailingLayer::Mode::Fail && failAt < 5) {
                    EXPECT_FALSE(std::filesystem::exists(File("PlayerData.txt.tmp"))) << context;
                }
            }
        }
    }
}

TEST_F(FileSaverTest, AFailedBackgroundSaveLogsOneErrorAndKeepsTheOldFile) {
    // Step 1 is the write, as Create is step 0.
    FileSaver saver(std::make_shared<FailingLayer>(1, FailingLayer::Mode::Fail));
    WriteBytes(File("TaskData.txt"), "old");
    saver.Save(File("TaskData.txt"), "new");
    saver.Flush();
    EXPECT_EQ(saver.FailureCount(), 1);
    EXPECT_EQ(ReadBytes(File("TaskData.txt")), "old");
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "FileSaver: cannot save"), 1);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "TaskData.txt"), 1);
}

// Holds the writer inside its first step until released, so that saves pile up behind it.
class GateLayer final : public FileLayer {
public:
    std::error_code Create(const std::filesystem::path& file, Handle& handle) override {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        // Waiting releases the mutex, so the test can enter WaitUntilEntered and Open meanwhile.
        // The gate stays open once opened, and later saves pass straight through.
        changed_.wait(lock, [this] { return open_; });
        return real_->Create(file, handle);
    }
    std::error_code Write(Handle h, std::string_view b) override { return real_->Write(h, b); }
    std::error_code Sync(Handle h) override { return real_->Sync(h); }
    std::error_code Close(Handle h) override { return real_->Close(h); }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::lock_guard lock(mutex_);
        renamed.push_back(to.filename().string());
        return real_->Rename(from, to);
    }
    std::error_code SyncFolder(const std::filesystem::path& f) override { return real_->SyncFolder(f); }
    std::error_code Remove(const std::filesystem::path& f) override { return real_->Remove(f); }

    void WaitUntilEntered() {
        std::unique_lock lock(mutex_);
        // The flag is tested first, so this also returns when the writer arrived before the call.
        changed_.wait(lock, [this] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    // Filled on the writer's thread and read without the lock, so read it only after Flush.
    std::vector<std::string> renamed;

private:
    std::shared_ptr<FileLayer> real_ = FileLayer::System();
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

TEST_F(FileSaverTest, SavesAreWrittenInOrderAndWaitingSavesOfOneFileCoalesce) {
    auto gate = std::make_shared<GateLayer>();
    {
        FileSaver saver(gate);
        saver.Save(File("first"), "1");
        // Makes sure "first" has left the queue and is being written, so the next three saves have
        // to wait behind it.
        gate->WaitUntilEntered();
        saver.Save(File("a"), "a1");
        saver.Save(File("b"), "b1");
        // Replaces the waiting "a1" but keeps its place: "a" is renamed once, before "b", with the
        // content "a2".
        saver.Save(File("a"), "a2");
        gate->Open();
        saver.Flush();
        EXPECT_EQ(gate->renamed, (std::vector<std::string>{"first", "a", "b"}));
        EXPECT_EQ(ReadBytes(File("a")), "a2");
        EXPECT_EQ(ReadBytes(File("b")), "b1");
    }
}

TEST_F(FileSaverTest, PendingSavesAreFinishedWhenTheSaverEnds) {
    auto gate = std::make_shared<GateLayer>();
    {
        FileSaver saver(gate);
        saver.Save(File("one"), "1");
        saver.Save(File("two"), "2");
        // Has to happen before the saver ends, because its destructor waits for the writer, which
        // would stay blocked at the gate.
        gate->Open();
    }  // no Flush: the end of the saver (as at exit) writes what is queued
    EXPECT_EQ(ReadBytes(File("one")), "1");
    EXPECT_EQ(ReadBytes(File("two")), "2");
}

}  // namespace
