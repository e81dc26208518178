#pragma once
// The data singleton: the player record, the catalogues and the lists, shared by every
// screen for the whole run. Instance() is the one of the installed DataState.
//
// Sections: level fields and dealing (implemented in DataManagerLevels.cpp), reward
// catalogues, prop catalogue.

#include <memory>
#include <vector>

#include "data/CashOutData.h"
#include "data/CubeInfo.h"
#include "data/LevelData.h"
#include "data/NoteData.h"
#include "data/OnlineRewardInfo.h"
#include "data/PlayDays.h"
#include "data/PlayerData.h"
#include "data/PropInfo.h"
#include "data/SkinInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"
#include "engine/Clock.h"

class DataManager {
public:
    static DataManager& Instance();

    std::vector<std::shared_ptr<CubeInfo>> cubes;  // used by no rule
    std::vector<int> allTypes;
    PlayerData playerData;
    NoteData noteData;
    std::vector<CashOutData> listCashOutData;
    std::vector<TaskInfo> allTaskInfo;
    std::vector<PropInfo> allPropItem;
    engine::LocalTime dtCDTime{};  // free-spin cool-down reference; not saved
    int AllTypeCount = 30;
    std::vector<OnlineRewardInfo> allOnlineRewardInfo;
    std::vector<WithdrawalRecordInfo> allWithdrawalRecordInfo;
    std::vector<SkinInfo> allSkinInfo;
    int onlineRewardReadyCount = 0;
    PlayDays playDays;  // the days already paid, counted or renewed (GameDays.json)

    // Levels: the face table and dealing a layout.
    void GetAllTypes();
    std::vector<std::shared_ptr<CubeInfo>> GetLevelCubes(const LevelData& level);

    // Tasks. TaskProgressChange counts one action of `type` and saves the task file.
    void GetAllTask();
    void TaskProgressChange(int type);

    // Online-time rewards.
    void GetAllOnlineReward();
    void OnlineProgressChange(int id);
    bool GetOnlineRewardCanReceive();

    // Today's sign-in is still to claim: by the record's last claim and by the days already
    // paid, so that a clock turned back pays no day twice.
    bool SignInClaimableToday() const;
    // Marks today; a new day saves the days file and the player record together.
    // False when today was marked already.
    bool MarkToday(PlayDays::Kind kind);

    // Skins. Both changes save the skin file.
    void GetAllSkinInfo();
    void CheckSkinByID(int id);
    void ChangeSkinState(int id, int state);
    int GetTryoutSkinId();

    // Props: built fresh at every start.
    void GetAllChest();
    PropInfo GetPropById(int id) const;

private:
    friend struct DataManagerTestAccess;

    std::vector<int> PickFaces(int count);
    std::vector<int> PickRewardPositions(int count);
};
