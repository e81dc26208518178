/*
 * Shows the day's tasks as copies of one template entry. Start finds the nodes and makes the first
 * entries; later showings go through OnEnable to Refill. The entries in items follow the order of
 * allTaskInfo, and the vector only grows: entries beyond the list are hidden and kept for a longer
 * one.
 */
#include "screens/UIDailyTask.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/widgets/Button.h"
#include "screens/ItemDailyTask.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIAnimator.h"

void UIDailyTask::Start() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    BtnClose = FindWidget<engine::Button>(self, "BG/BtnClose");
    Content = FindNode(self, "BG/Scroll View/Viewport/Content");
    ItemTask = FindNode(self, "BG/Scroll View/Viewport/Content/ItemTask");
    // The template sits inside Content itself and would otherwise show as an extra, unfilled
    // entry; CreateItem switches its copies on.
    if (ItemTask) ItemTask->SetActive(false);
    if (BtnClose) BtnClose->onClick().AddListener([self = SelfRef<UIDailyTask>()] {
        if (auto* s = self.Get()) s->Close();
    });
    const auto& tasks = DataManager::Instance().allTaskInfo;
    engine::Log::Info(fmt::format("Daily tasks: {}", tasks.size()));
    for (const TaskInfo& task : tasks)
        if (ItemDailyTask* item = CreateItem()) item->SetData(task);
}

void UIDailyTask::OnEnable() {
    VoreloSDK::VoreloApp::CustomEvent(VoreloSDK::CustomEventName::OpenDailyTask, "1");
    // Before Start has made the entries there is nothing to refill, and Start fills them itself.
    if (!items.empty()) Refill();
}

// A renewed list may be longer or shorter than the one the entries were made for (a task
// file from another version): entries are added or hidden to match it.
void UIDailyTask::Refill() {
    const auto& tasks = DataManager::Instance().allTaskInfo;
    // A failed CreateItem leaves items as it was, so without the break this loop would not end.
    while (items.size() < tasks.size())
        if (!CreateItem()) break;
    // With 5 entries and 3 tasks, entries 0 to 2 are filled and entries 3 and 4 hidden.
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->GetNode().SetActive(i < tasks.size());
        if (i < tasks.size()) items[i]->SetData(tasks[i]);
    }
}

ItemDailyTask* UIDailyTask::CreateItem() {
    if (!ItemTask || !Content) return nullptr;
    engine::Node* copy = engine::Instantiate(*ItemTask, Content);
    if (!copy) return nullptr;
    copy->SetName(fmt::format("ItemTask{}", items.size()));  // each entry reachable by its place in the list
    copy->SetLocalRotation(0);
    copy->SetLocalScale({1, 1, 1});
    copy->SetActive(true);
    auto* item = copy->GetComponent<ItemDailyTask>();
    if (!item) {
        engine::Log::Error("Prefabs/UI/UIDailyTask: the entry \"ItemTask\" has no ItemDailyTask");
        return nullptr;
    }
    // Added after the naming above, which uses the size before the push: the first entry is
    // ItemTask0.
    items.push_back(item);
    return item;
}

void UIDailyTask::Close() {
    GameSound::PlayButtonSound();
    UIAnimator::HideWithExit(GetNode());
}
