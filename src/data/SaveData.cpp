/*
 * Moves the player record and the lists between DataManager and their save files. A load goes from
 * a DataPath entry to a path, to SaveFileReader for the bytes and to a SaveFormat reader, and
 * falls back to defaults when a step yields nothing. A save serialises what DataManager holds at
 * that moment and queues the bytes with FileSaver. Awake has to run before Start, which sends a
 * snapshot of the loaded player record and then fills the lists.
 */
#include "data/SaveData.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/DataState.h"
#include "data/FileSaver.h"
#include "data/LevelManager.h"
#include "data/SaveFileReader.h"
#include "data/SaveFormat.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace {

// Returned by reference, so SetNoteDataSender assigns through it; the sender belongs to the
// current DataState, not to this component.
SaveData::NoteDataSender& Sender() { return DataState::Current().noteDataSender; }

// T follows from the reader passed in: &SaveFormat::ReadTaskData makes it a vector of TaskInfo. A
// missing, unreadable or refused file gives nothing, so callers cannot tell these apart.
template <class T>
std::optional<T> LoadFile(std::string_view entry, SaveRead<T> (*read)(std::string_view)) {
    auto file = SaveData::FilePath(entry);
    auto content = SaveFileReader::Read(file, "SaveData");
    if (!content) return std::nullopt;
    SaveRead<T> result = read(*content);
    if (!result.value) {
        // KeepAside does its work while the log arguments are evaluated: without this call the
        // refused file would stay in place and the next save would replace it.
        engine::Log::Error("SaveData: cannot read \"{}\": {}; {}, using defaults", file.string(), result.error,
                           SaveFileReader::KeepAside(file));
        return std::nullopt;
    }
    // The fixes are in memory only; the file keeps its old values until the next save.
    if (!result.fixes.empty())
        engine::Log::Warning("SaveData: \"{}\": clamped unsafe values: {}", file.string(),
                             fmt::join(result.fixes, ", "));
    // `value` is a member of a local, which a plain return would copy; the move spares copying a
    // whole list.
    return std::move(result.value);
}

// Save only takes the bytes over, so the log line shows that a write was requested, not that it
// reached the disk.
void SaveFile(std::string_view entry, std::string bytes, std::string_view textForm) {
    auto file = SaveData::FilePath(entry);
    FileSaver::Instance().Save(file, std::move(bytes));
    engine::Log::Info("write data：path：{} , data: {}", file.string(), textForm);
}

}  // namespace

std::filesystem::path SaveData::FilePath(std::string_view entry) {
    // Joining a path that starts with '/' would discard the data folder: "/PlayerData.txt" has to
    // become "PlayerData.txt" first.
    if (entry.starts_with('/')) entry.remove_prefix(1);
    return engine::Application::PersistentDataPath() / std::string(entry);
}

PlayerData SaveData::LoadPlayerData() {
    return LoadFile(DataPath::PlayerDataFilePath, &SaveFormat::ReadPlayerData).value_or(PlayerData{});
}

std::vector<TaskInfo> SaveData::LoadTaskData() {
    return LoadFile(DataPath::TaskDataFilePath, &SaveFormat::ReadTaskData).value_or(std::vector<TaskInfo>{});
}

std::vector<OnlineRewardInfo> SaveData::LoadOnlineRewardData() {
    return LoadFile(DataPath::OnlineRewardDataFilePath, &SaveFormat::ReadOnlineRewardData)
        .value_or(std::vector<OnlineRewardInfo>{});
}

std::vector<WithdrawalRecordInfo> SaveData::LoadWithdrawalRecordData() {
    return LoadFile(DataPath::WithdrawalRecordDataFilePath, &SaveFormat::ReadWithdrawalRecordData)
        .value_or(std::vector<WithdrawalRecordInfo>{});
}

std::vector<SkinInfo> SaveData::LoadSkinData() {
    return LoadFile(DataPath::SkinDataFilePath, &SaveFormat::ReadSkinData).value_or(std::vector<SkinInfo>{});
}

// The text forms are what .NET's ToString gives for these objects.
void SaveData::SavePlayerData() {
    SaveFile(DataPath::PlayerDataFilePath, SaveFormat::Write(DataManager::Instance().playerData), "PlayerData");
}

void SaveData::SaveTaskData() {
    SaveFile(DataPath::TaskDataFilePath, SaveFormat::Write(DataManager::Instance().allTaskInfo),
             "System.Collections.Generic.List`1[TaskInfo]");
}

void SaveData::SaveOnlineRewardData() {
    SaveFile(DataPath::OnlineRewardDataFilePath, SaveFormat::Write(DataManager::Instance().allOnlineRewardInfo),
             "System.Collections.Generic.List`1[OnlineRewardInfo]");
}

void SaveData::SaveWithdrawalRecordData() {
    SaveFile(DataPath::WithdrawalRecordDataFilePath,
             SaveFormat::Write(DataManager::Instance().allWithdrawalRecordInfo),
             "System.Collections.Generic.List`1[WithdrawalRecordInfo]");
}

void SaveData::SaveSkinData() {
    SaveFile(DataPath::SkinDataFilePath, SaveFormat::Write(DataManager::Instance().allSkinInfo),
             "System.Collections.Generic.List`1[SkinInfo]");
}

void SaveData::SaveLevelUseData() { LevelManager::Instance().SaveLevelUseData(); }

void SaveData::LoadLevelUseData() { LevelManager::Instance().LoadLevelUseData(); }

void SaveData::SendNoteData() {
    auto& data = DataManager::Instance();
    // Stored before the sender is tested, so DataManager has the fresh snapshot even when no
    // sender is set.
    data.noteData = NoteData::From(data.playerData);
    if (Sender()) Sender()(data.noteData);
}

void SaveData::SetNoteDataSender(NoteDataSender sender) { Sender() = std::move(sender); }

void SaveData::LoadAtCreation() {
    auto& data = DataManager::Instance();
    data.playerData = LoadPlayerData();
    data.playDays = PlayDays::Load();
    // Needs both loads above: it adds dates from the loaded player record to the loaded play days,
    // and an earlier call would be overwritten by them.
    data.playDays.AddRecordDates(data.playerData);
    LevelManager::Instance().LoadLevels();
}

void SaveData::LoadAtStart() {
    auto& data = DataManager::Instance();
    // An empty list stands for a missing file, a refused one and a file with no entries; in each
    // case DataManager builds the list instead. Rewards and skins follow the same rule.
    if (auto tasks = LoadTaskData(); !tasks.empty()) data.allTaskInfo = std::move(tasks);
    else data.GetAllTask();
    if (auto rewards = LoadOnlineRewardData(); !rewards.empty()) data.allOnlineRewardInfo = std::move(rewards);
    else data.GetAllOnlineReward();
    if (auto skins = LoadSkinData(); !skins.empty()) data.allSkinInfo = std::move(skins);
    else data.GetAllSkinInfo();
    // Chests and types have no save file here, so they are built at every start.
    data.GetAllChest();
    data.GetAllTypes();
    // Taken even when empty: a player without withdrawals has an empty history, and there is no
    // default list to build.
    data.allWithdrawalRecordInfo = LoadWithdrawalRecordData();
}

void SaveData::Awake() { LoadAtCreation(); }

void SaveData::Start() {
    // The snapshot needs only the player record, which Awake has loaded, so it can go out before
    // the lists are read.
    SendNoteData();
    LoadAtStart();
}

void SaveData::OnApplicationFocus(bool hasFocus) {
    // Only losing the focus saves; regaining it changes nothing.
    if (hasFocus) return;
    SavePlayerData();
    SendNoteData();
}

void SaveData::OnApplicationPause(bool paused) {
    // A paused app may be killed without another word: get the queued saves to disk.
    if (paused) FileSaver::Instance().Flush();
    // Sent on resuming as well as on pausing, unlike the flush.
    SendNoteData();
}

void SaveData::OnApplicationQuit() {
    engine::Log::Info("OnApplicationQuit");
    SendNoteData();
    FileSaver::Instance().Flush();
}

void SaveData::OnDestroy() {
    SavePlayerData();
    SendNoteData();
}
