#pragma once
// The save-data component of the start scene: loads the player record and the lists at
// start-up, writes the save files at the game's fixed moments (its save operations are
// static, so any screen calls them), and reports the advert-counter snapshot.
//
// Files that exist but cannot be read are kept aside as "<name>.corrupt-<date>" and the
// defaults are used; unsafe values in a readable file are clamped. Writes go through
// FileSaver: serialised here on the main thread, written to disk in the background.

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "data/NoteData.h"
#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/SkinInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"
#include "engine/Component.h"

class SaveData : public engine::Component {
public:
    static PlayerData LoadPlayerData();
    static std::vector<TaskInfo> LoadTaskData();
    static std::vector<OnlineRewardInfo> LoadOnlineRewardData();
    static std::vector<WithdrawalRecordInfo> LoadWithdrawalRecordData();
    static std::vector<SkinInfo> LoadSkinData();

    static void SavePlayerData();
    static void SaveTaskData();
    static void SaveOnlineRewardData();
    static void SaveWithdrawalRecordData();
    static void SaveSkinData();
    // The level-use file belongs to the level code; these forward to LevelManager.
    static void SaveLevelUseData();
    static void LoadLevelUseData();

    // Builds the snapshot from the player record, keeps it in DataManager::noteData and
    // hands it to the sender (the SDK bridge's custom event "NoteData").
    static void SendNoteData();
    using NoteDataSender = std::function<void(const NoteData&)>;
    static void SetNoteDataSender(NoteDataSender sender);

    // A save file's path: the data folder followed by a DataPath entry ("/PlayerData.txt").
    static std::filesystem::path FilePath(std::string_view entry);

    // The two start-up steps, callable without a scene (tests, tools).
    static void LoadAtCreation();
    static void LoadAtStart();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};
