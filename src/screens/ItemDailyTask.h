#pragma once
// One entry of the daily task list: the reward, the text, the progress bar and the two
// claim buttons (plain, and doubled for a rewarded advert).
//
// The entry shows a copy of its task and claims through the task's id in the current
// list, so a list renewed while the screen is open is never written through a stale
// entry, and a task is paid at most once whichever button or advert answer comes first.

#include "data/TaskInfo.h"
#include "engine/Component.h"
#include "game/BoardAds.h"

namespace engine {
class Button;
class Node;
class Slider;
class Text;
}  // namespace engine

class ItemDailyTask : public engine::Component {
public:
    void SetData(const TaskInfo& task);
    void OnGet();
    void OnDouble();
    void OnGetTaskReward();
    const TaskInfo& Task() const { return taskInfo; }

    TaskInfo taskInfo;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindWidgets();
    void RefreshState();
    TaskInfo* LiveClaimable();  // the task in the current list, when it is claimable
    void OnDoubleReward(int taskId);

    bool found_ = false;
    engine::Node* icon1 = nullptr;
    engine::Node* icon2 = nullptr;
    engine::Text* txtNum = nullptr;
    engine::Text* txtDetails = nullptr;
    engine::Slider* TaskProgress = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Button* BtnGet = nullptr;
    engine::Button* BtnDouble = nullptr;
    engine::Node* ImgClaim = nullptr;
    engine::Node* ImgComplate = nullptr;
    BoardAds::RewardRequest reward_;
};
