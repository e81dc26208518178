/*
 * Checks that stored progress survives when the game cannot read a file at start-up and then saves
 * everything. A file layer that refuses chosen reads and renames is put under FileSaver, and the
 * whole load and save sequence runs on top of it. If the file can be renamed, it must be kept
 * aside and a new one saved; if not, saving to that name must stop and ProgressLocked must say so.
 * The fixture keeps the original bytes of each file for comparison with the disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "DataTestSupport.h"
#include "SaveSamples.h"
#include "data/DataPath.h"
#include "data/LevelManager.h"
#include "data/SaveData.h"
#include "data/SaveFileReader.h"
#include "data/SaveFormat.h"

namespace {

// The real files, except that the files named in `locked` cannot be opened (as a file of
// another user with mode 600, or with every descriptor in use), and, with `stuck`, cannot
// be renamed either (as in a folder the game may not write).
class LockedFilesLayer final : public FileLayer {
public:
    // Without an `openError` the reads go through, which leaves `stuck` to be tested alone, with
    // files that open but hold bad content.
    LockedFilesLayer(std::set<std::string> locked, std::optional<std::errc> openError, bool stuck)
        : locked_(std::move(locked)), openError_(openError), stuck_(stuck) {}

    std::error_code Create(const std::filesystem::path& file, Handle& handle) override { return real_->Create(file, handle); }
    std::error_code Write(Handle handle, std::string_view bytes) override { return real_->Write(handle, bytes); }
    std::error_code Sync(Handle handle) override { return real_->Sync(handle); }
    std::error_code Close(Handle handle) override { return real_->Close(handle); }
    std::error_code SyncFolder(const std::filesystem::path& folder) override { return real_->SyncFolder(folder); }
    std::error_code Remove(const std::filesystem::path& file) override { return real_->Remove(file); }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // Only the source name is checked. A rename from another name onto a locked file still
        // reaches the real layer, so this class does not itself protect the old bytes; the game's
        // code has to.
        if (stuck_ && Locked(from)) return std::make_error_code(std::errc::permission_denied);
        return real_->Rename(from, to);
    }
    std::error_code Read(const std::filesystem::path& file, std::string& bytes) override {
        // A file that does not exist gets the real layer's answer, so a missing file is never
        // presented as a locked one.
        if (openError_ && Locked(file) && std::filesystem::exists(file)) return std::make_error_code(*openError_);
        return real_->Read(file, bytes);
    }

private:
    // Compares the whole file name without its folder, so a copy such as
    // PlayerData.txt.corrupt-... is not locked.
    bool Locked(const std::filesystem::path& file) const { return locked_.contains(file.filename().string()); }

    std::shared_ptr<FileLayer> real_ = FileLayer::System();
    std::set<std::string> locked_;
    std::optional<std::errc> openError_;
    bool stuck_;
};

class SaveFileReaderTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        engine::Clock::Set(*engine::Clock::Parse("2026-12-29-12:30:45"));
        // Every file of the data folder that the game saves, with the player's progress in it.
        stored_ = {{"PlayerData.txt", SaveFormat::Write(SamplePlayer())},
                   {"TaskData.txt", SaveFormat::Write(SampleTasks())},
                   {"OnlineRewardData.txt", SaveFormat::Write(SampleOnlineRewards())},
                   {"WithdrawalRecordData.txt", SaveFormat::Write(SampleWithdrawals())},
                   {"SkinData.txt", SaveFormat::Write(SampleSkins())},
                   {"LevelUseData.txt", R"({"1":{"id":7,"lvUsedTimes":4}})"}};
        // Must come after stored_ is filled, since it writes the files from there.
        StoreProgress();
    }

    // Puts the folder and the DataManager back to the state before a launch. A test with several
    // rounds calls it for each, so copies kept aside in one round are gone in the next.
    void StoreProgress() {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        for (auto& [name, bytes] : stored_) WriteBytes(File(name), bytes);
        DataManager::Instance() = DataManager();
    }

    std::set<std::string> AllNames() const {
        std::set<std::string> names;
        for (auto& [name, bytes] : stored_) names.insert(name);
        return names;
    }

    // Start-up, then every save the game makes during a run and at quit.
    static void LoadAndSaveEverything() {
        // The start-up's loads, without the level bundle, which may or may not be built.
        DataManager::Instance().playerData = SaveData::LoadPlayerData();
        // Loads come before saves, as in a run of the game: a load that fails decides whether the
        // later save to that name is allowed.
        SaveData::LoadLevelUseData();
        SaveData::LoadAtStart();
        SaveData::SavePlayerData();
        SaveData::SaveTaskData();
        SaveData::SaveOnlineRewardData();
        SaveData::SaveWithdrawalRecordData();
        SaveData::SaveSkinData();
        SaveData::SaveLevelUseData();
        FileSaver::Instance().Flush();
    }

    // File name to original bytes; both the content written at the start and what the tests expect
    // to find again.
    std::map<std::string, std::string> stored_;
};

TEST_F(SaveFileReaderTest, AFileThatCannotBeOpenedIsKeptAsideBeforeAnySave) {
    // Two different reasons for a failed open must be treated alike: neither says anything about
    // the content, so the bytes may still be good.
    for (auto openError : {std::errc::permission_denied, std::errc::too_many_files_open}) {
        const std::string why = std::make_error_code(openError).message();
        SCOPED_TRACE(why);
        StoreProgress();
        // `stuck` is false, so moving aside works and only the open fails.
        FileSaver::Instance().SetFileLayer(std::make_shared<LockedFilesLayer>(AllNames(), openError, false));

        LoadAndSaveEverything();

        EXPECT_EQ(DataManager::Instance().playerData, PlayerData{});
        for (auto& [name, bytes] : stored_) {
            // The copy has the original bytes, while the old name now belongs to a new file with
            // the defaults that were loaded instead.
            EXPECT_EQ(ReadBytes(File(name + ".corrupt-2026-12-29-123045")), bytes) << name;
            EXPECT_TRUE(std::filesystem::exists(File(name))) << name << ": the fresh file was not saved";
        }
        // One line for each of the six files. The reason is part of the search, so lines from the
        // other round do not count.
        EXPECT_EQ(CountLogs(engine::LogLevel::Error, "\": " + why + "; kept as \""), 6);
        EXPECT_EQ(CountLogs(engine::LogLevel::Error, "PlayerData.txt\": " + why + "; kept as \"PlayerData.txt.corrupt-"), 1);
        // All files could be moved out of the way, so nothing blocks saving.
        EXPECT_FALSE(SaveFileReader::ProgressLocked());
    }
}

TEST_F(SaveFileReaderTest, AFileThatCannotBeOpenedNorMovedIsNeverWrittenOver) {
    // Neither opening nor moving works now, so the original under its own name is the only copy
    // there is.
    FileSaver::Instance().SetFileLayer(
        std::make_shared<LockedFilesLayer>(AllNames(), std::errc::permission_denied, true));

    LoadAndSaveEverything();
    SaveData::SavePlayerData();  // a second save logs no second line
    FileSaver::Instance().Flush();

    for (auto& [name, bytes] : stored_) EXPECT_EQ(ReadBytes(File(name)), bytes) << name;
    EXPECT_TRUE(FilesStartingWith("PlayerData.txt.").empty());
    EXPECT_TRUE(SaveFileReader::ProgressLocked());
    // Six lines for six files, although the player was saved twice.
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "progress is not saved"), 6);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "FileSaver: not saving"), 6);
    // A save that is held back on purpose does not count as a failed write.
    EXPECT_EQ(FileSaver::Instance().FailureCount(), 0);
}

TEST_F(SaveFileReaderTest, AFileWithBadContentThatCannotBeMovedIsNeverWrittenOver) {
    // Both texts can be read but not understood, one as a binary save and one as JSON whose root
    // is a list.
    WriteBytes(File("PlayerData.txt"), "garbage");
    WriteBytes(File("LevelUseData.txt"), "[1, 2]");
    // The reads go through; only the renames fail.
    FileSaver::Instance().SetFileLayer(std::make_shared<LockedFilesLayer>(
        std::set<std::string>{"PlayerData.txt", "LevelUseData.txt"}, std::nullopt, true));

    LoadAndSaveEverything();

    EXPECT_EQ(ReadBytes(File("PlayerData.txt")), "garbage");
    EXPECT_EQ(ReadBytes(File("LevelUseData.txt")), "[1, 2]");
    // The other files are not affected by the two blocked ones: the tasks were loaded and saved as
    // usual.
    EXPECT_EQ(ReadBytes(File("TaskData.txt")), SaveFormat::Write(DataManager::Instance().allTaskInfo));
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "could not move it aside"), 2);
    EXPECT_TRUE(SaveFileReader::ProgressLocked());
}

}  // namespace
