/*
 * Builds the fixed catalogues of tasks, online rewards, skins and props, and moves their entries
 * from state to state. Each builder replaces its whole list without saving, so running one again
 * discards the changes made in memory. The methods that change tasks, online rewards or skins
 * write the matching file through SaveData. Day-based claims go through playDays as well as the
 * player record.
 */
#include "data/DataManager.h"

#include "data/DataState.h"
#include "data/PropId.h"
#include "data/SaveData.h"
#include "data/Tools.h"
#include "engine/Log.h"
#include "engine/Random.h"

DataManager& DataManager::Instance() { return DataState::Current().dataManager; }

void DataManager::GetAllTask() {
    allTaskInfo = {
        {0, 50, "Use the item +1", 0, 0, 1, 0},
        {1, 150, "Use the item +10", 0, 0, 10, 0},
        {2, 50, "start the spin +3", 0, 0, 3, 1},
        {3, 150, "start the spin +10", 0, 0, 10, 1},
        {4, 50, "complete 1 level", 0, 0, 1, 2},
        {5, 150, "complete 10 level", 0, 0, 10, 2},
        {6, 50, "complete 20 level", 0, 0, 20, 2},
        {7, 150, "complete 30 level", 0, 0, 30, 2},
    };
}

// One action counts for every task of the type, so tasks with targets 1 and 10 advance together.
void DataManager::TaskProgressChange(int type) {
    for (TaskInfo& task : allTaskInfo) {
        if (task.type != type) continue;
        // Progress stops at the target, which lets the next line test for equality. Its check for
        // state 0 keeps a task that has moved past state 1 from being set back.
        if (task.progress < task.target) ++task.progress;
        if (task.progress == task.target && task.state == 0) task.state = 1;
    }
    SaveData::SaveTaskData();
}

void DataManager::GetAllOnlineReward() {
    engine::Log::Info("GetAllOnlineReward");
    allOnlineRewardInfo = {
        {0, 20, "x20", 600, 0},
        {1, 40, "x40", 1200, 0},
        {2, 60, "x60", 3600, 0},
        {3, 100, "x100", 5400, 0},
    };
}

// Sets state 1 whatever the state was before; an unknown id changes and saves nothing.
void DataManager::OnlineProgressChange(int id) {
    for (OnlineRewardInfo& reward : allOnlineRewardInfo) {
        if (reward.id != id) continue;
        reward.state = 1;
        SaveData::SaveOnlineRewardData();
    }
}

// Also true when no online reward is ready but today's sign-in is unclaimed.
bool DataManager::GetOnlineRewardCanReceive() {
    for (const OnlineRewardInfo& reward : allOnlineRewardInfo)
        if (reward.state == 1) return true;
    return SignInClaimableToday();
}

bool DataManager::SignInClaimableToday() const {
    return !Tools::IsToday(playerData.lastReciveSignDate) &&
           !playDays.Seen(PlayDays::Kind::SignIn, engine::Clock::Day(engine::Clock::Now()));
}

bool DataManager::MarkToday(PlayDays::Kind kind) {
    // Mark comes before the saves, so a repeated call on the same day writes no file.
    if (!playDays.Mark(kind, engine::Clock::Day(engine::Clock::Now()))) return false;
    playDays.Save();
    // A task renewal saves the days file alone.
    if (kind != PlayDays::Kind::TaskRenewal) SaveData::SavePlayerData();
    return true;
}

void DataManager::GetAllSkinInfo() {
    allSkinInfo = {
        {0, 4, 0, 0},       {1, 1, 10000, 30},  {2, 0, 10000, 100}, {3, 0, 10000, 150},
        {4, 0, 10000, 200}, {5, 0, 10000, 250}, {6, 0, 10000, 300},
    };
}

// State 4 belongs to one skin at a time. With skin 0 at 4, choosing 2 puts 2 at 4 and drops 0 to
// 3. `id` should be in the list, since skinID takes it unchecked.
void DataManager::CheckSkinByID(int id) {
    for (SkinInfo& skin : allSkinInfo) {
        if (skin.id == id)
            skin.state = 4;
        else if (skin.state == 4)
            skin.state = 3;
    }
    playerData.skinID = id;
    playerData.isTryOutSkin = false;
    SaveData::SaveSkinData();
}

void DataManager::ChangeSkinState(int id, int state) {
    for (SkinInfo& skin : allSkinInfo)
        if (skin.id == id) skin.state = state;
    SaveData::SaveSkinData();
}

// Draws among skins in state 0 or 1, and turns to state 2 only when there are none. States 3 and 4
// are never offered; -1 means nothing is left to try.
int DataManager::GetTryoutSkinId() {
    std::vector<int> ids;
    for (const SkinInfo& skin : allSkinInfo)
        if (skin.state == 0 || skin.state == 1) ids.push_back(skin.id);
    if (ids.empty())
        for (const SkinInfo& skin : allSkinInfo)
            if (skin.state == 2) ids.push_back(skin.id);
    if (ids.empty()) return -1;
    // Passing the size as upper bound relies on Range leaving that bound out.
    return ids[engine::Random::Shared().Range(0, static_cast<int>(ids.size()))];
}

void DataManager::GetAllChest() {
    allPropItem = {
        {PropId::Refresh, 1, "Refresh", "refresh the elements", 250, 1.2f},
        {PropId::Prompt, 1, "Prompt", "match one set of three", 250, 1.2f},
        {PropId::Return, 1, "Return", "recall the last one", 250, 1.2f},
    };
}

PropInfo DataManager::GetPropById(int id) const {
    for (const PropInfo& prop : allPropItem)
        if (prop.id == id) return prop;
    // An unknown id gives a default PropInfo, not an error.
    return {};
}
