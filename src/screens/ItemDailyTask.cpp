/*
 * Shows one daily task and pays its reward. SetData copies the task into the entry, and a claim
 * looks the task up again by id in DataManager's list, moves it from state 1 to 2 and adds the
 * coins. OnGet pays at once; OnDouble pays from the advert's reward callback. Both mark the live
 * task before sending events, so a second claim finds state 2 and stops.
 */
#include "screens/ItemDailyTask.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"
#include "ui/UIRewardAnimation.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

namespace {

// SetData compares the reward with these exactly: a task worth 100 coins would show neither icon.
constexpr int SmallReward = 50;   // one coin on the entry
constexpr int LargeReward = 150;  // a pile of coins

// Both claims call this before they announce the new coin count, so the icon is already chosen
// when the listeners run.
void FlyCoins() {
    if (auto* manager = UIManager::Instance())
        if (auto* flight = manager->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation)) flight->SetIconId(1);
}

}  // namespace

void ItemDailyTask::Awake() { FindWidgets(); }

void ItemDailyTask::FindWidgets() {
    // Awake and SetData both come here, and SetData may be first; the flag keeps the second call
    // from searching again.
    if (found_) return;
    found_ = true;
    engine::Node& self = GetNode();
    icon1 = FindNode(self, "icon1");
    icon2 = FindNode(self, "icon2");
    txtNum = FindWidget<engine::Text>(self, "txtNum");
    txtDetails = FindWidget<engine::Text>(self, "txtDetails");
    TaskProgress = FindWidget<engine::Slider>(self, "TaskProgress");
    txtProgress = FindWidget<engine::Text>(self, "TaskProgress/txtProgress");
    BtnGet = FindWidget<engine::Button>(self, "BtnGet");
    BtnDouble = FindWidget<engine::Button>(self, "BtnDouble");
    ImgClaim = FindNode(self, "ImgClaim");
    ImgComplate = FindNode(self, "ImgComplate");
}

void ItemDailyTask::Start() {
    // The listeners hold a reference that can be tested, not a bare pointer, so a click after the
    // entry has gone does nothing.
    auto self = SelfRef<ItemDailyTask>();
    if (BtnGet) BtnGet->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnGet();
    });
    if (BtnDouble) BtnDouble->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnDouble();
    });
    EventManager::AddEvent(EventName::GetTaskReward, this, &ItemDailyTask::OnGetTaskReward);
}

void ItemDailyTask::OnDestroy() {
    // Must name the same event and method as the AddEvent in Start, or the event manager would
    // keep calling a destroyed entry.
    EventManager::RemoveEvent(EventName::GetTaskReward, this, &ItemDailyTask::OnGetTaskReward);
}

void ItemDailyTask::SetData(const TaskInfo& task) {
    FindWidgets();
    taskInfo = task;
    if (icon1) icon1->SetActive(task.coinNum == SmallReward);
    if (icon2) icon2->SetActive(task.coinNum == LargeReward);
    if (txtNum) txtNum->SetText(std::to_string(task.coinNum));
    if (txtDetails) txtDetails->SetText(task.missionDetails);
    // A target of 0 or less would divide by zero: such a task reads as done.
    const float fraction = task.target > 0 ? static_cast<float>(task.progress) / static_cast<float>(task.target) : 1.0f;
    // 3 of 4 gives 0.75. The bar only displays, so its change listeners are not run.
    if (TaskProgress) TaskProgress->SetValueWithoutNotify(fraction);
    if (txtProgress) txtProgress->SetText(fmt::format("{}/{}", task.progress, task.target));
    RefreshState();
}

void ItemDailyTask::RefreshState() {
    const int state = taskInfo.state;
    for (engine::Button* button : {BtnGet, BtnDouble}) {
        if (!button) continue;
        // Both buttons show in states 1 and 2 but can be tapped only in 1; state 0 hides them and
        // shows ImgClaim instead.
        button->GetNode().SetActive(state > 0);
        button->SetInteractable(state == 1);
    }
    if (ImgClaim) ImgClaim->SetActive(state == 0);
    if (ImgComplate) ImgComplate->SetActive(state == 2);
}

// The pointer leads into DataManager's list, so use it at once and do not keep it: a renewed list
// would leave it dangling. A task in another state gives null silently, a missing id gives null
// with a warning.
TaskInfo* ItemDailyTask::LiveClaimable() {
    for (TaskInfo& task : DataManager::Instance().allTaskInfo)
        if (task.id == taskInfo.id) return task.state == 1 ? &task : nullptr;
    engine::Log::Warning(fmt::format("Daily task {} is no longer in the task list: nothing claimed", taskInfo.id));
    return nullptr;
}

void ItemDailyTask::OnGet() {
    GameSound::PlayButtonSound();
    TaskInfo* task = LiveClaimable();
    if (!task) return;
    task->state = 2;
    // RefreshState reads the entry's copy, so without this the buttons would stay open to taps.
    taskInfo = *task;
    DataManager::Instance().playerData.coin += static_cast<float>(task->coinNum);
    FlyCoins();
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    EventManager::DispatchEvent(EventName::OnTaskTipsChange);
    RefreshState();
    SaveData::SaveTaskData();
}

void ItemDailyTask::OnDouble() {
    GameSound::PlayButtonSound();
    if (VoreloApp::RewardAdIsReady(CustomEventName::ClickDailyTask))
        VoreloApp::CustomEvent(CustomEventName::ClickDailyTask, "1");
    // Captured by value, because SetData may put another task into taskInfo while the advert
    // plays.
    const int taskId = taskInfo.id;
    reward_.Show(*this, CustomEventName::ClickDailyTask, [this, taskId] { OnDoubleReward(taskId); });
}

void ItemDailyTask::OnDoubleReward(int taskId) {
    // The entry may show another task by now (the screen refilled after a renewal).
    if (taskInfo.id != taskId) return;
    // The task may have been claimed through the plain button while the advert played; then
    // nothing more is paid.
    TaskInfo* task = LiveClaimable();
    if (!task) return;
    task->state = 2;
    taskInfo = *task;
    auto& player = DataManager::Instance().playerData;
    // A task worth 50 pays 100 here, in place of the plain reward and not on top of it.
    player.coin += static_cast<float>(2 * task->coinNum);
    player.AdViewsCoin += 1;
    FlyCoins();
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
    // This event brings the refresh and the saving of the task file, which OnGet does directly:
    // OnGetTaskReward handles both.
    EventManager::MainThreadDispatchEvent(std::string(EventName::GetTaskReward));
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnTaskTipsChange));
}

void ItemDailyTask::OnGetTaskReward() {
    // Only the state is copied; if the task has left the list, the entry keeps the state it had.
    for (const TaskInfo& task : DataManager::Instance().allTaskInfo)
        if (task.id == taskInfo.id) taskInfo.state = task.state;
    RefreshState();
    SaveData::SaveTaskData();
}
