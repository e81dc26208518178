// The daily task screen and its entries, and the task badge on the home screen.

#include <filesystem>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "game/BoardComponents.h"
#include "screens/ItemDailyTask.h"
#include "screens/UIDailyTask.h"
#include "screens/UILogin.h"
#include "sdk/SdkAutomation.h"
#include "ui/EventName.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

// Compares the whole event: three strings, "CUSTOM", then name and value as text, so a number is
// passed as "1". The size is tested first so that shorter events are skipped before they are
// indexed. It searches everything recorded so far and does not count, so an event sent twice still
// gives true.
bool Sent(const VoreloSDK::ScriptedSdk& sdk, const std::string& name, const std::string& value) {
    for (auto& event : sdk.Events())
        if (event.size() == 3 && event[0] == "CUSTOM" && event[1] == name && event[2] == value) return true;
    return false;
}

// Task states as these tests use them: 1 is claimable, 2 is claimed. A test usually brings the
// tasks to the state it needs first and opens the screen afterwards, so the entries are drawn from
// data that is already in place.
class DailyTasks : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        RegisterBoardComponents();  // the reward flight
        // Fills the task list that Task() indexes with at(), which throws while the list is empty.
        // It comes after the base set-up, as does the use of sdk_ below.
        DataManager::Instance().GetAllTask();
        sdk_->SetRewardReady(true);
    }

    UIDailyTask& OpenTasks() {
        Manager().OpenUI(UIName::UIDailyTask, false);
        auto* screen = Manager().GetUIComponent<UIDailyTask>(UIName::UIDailyTask);
        EXPECT_NE(screen, nullptr);
        Frames(2);
        return *screen;
    }
    // The index is zero-based and follows the task list, so Item(screen, 4), Task(4) and
    // SavedTasks().at(4) all speak of the same task.
    ItemDailyTask& Item(UIDailyTask& screen, size_t i) { return *screen.Items().at(i); }
    engine::Node& Widget(ItemDailyTask& item, const char* path) { return *item.GetNode().Find(path); }
    engine::Button& Button(ItemDailyTask& item, const char* path) {
        return *Widget(item, path).GetComponent<engine::Button>();
    }
    std::string TextOf(ItemDailyTask& item, const char* path) {
        return Widget(item, path).GetComponent<engine::Text>()->GetText();
    }
    // Advances tasks by the manager's own progress call, one step at a time, so the change to
    // claimable is made by the game's code. One call moves more than one task of a type: Reach(1,
    // 3) completes the three-spin task and leaves the ten-spin one at 3/10.
    void Reach(int type, int times) {
        for (int i = 0; i < times; ++i) DataManager::Instance().TaskProgressChange(type);
    }
    // Reads the tasks back from storage instead of from memory. The flush comes first so that a
    // save still waiting in FileSaver is written before the load.
    std::vector<TaskInfo> SavedTasks() {
        FileSaver::Instance().Flush();
        return SaveData::LoadTaskData();
    }
    float Coins() const { return DataManager::Instance().playerData.coin; }
    // A reference into the live list, so a test can set a state directly. Such a write sends no
    // event, which is why the badge test dispatches one after it.
    TaskInfo& Task(size_t i) { return DataManager::Instance().allTaskInfo.at(i); }
};

TEST_F(DailyTasks, OneEntryPerTaskInListOrderWithRewardIconsAndTexts) {
    UIDailyTask& screen = OpenTasks();
    // Stops the test on a wrong count, because the rows below index as far as entry 7.
    ASSERT_EQ(screen.Items().size(), 8u);
    EXPECT_FALSE(screen.GetNode().Find("BG/Scroll View/Viewport/Content/ItemTask")->ActiveSelf()) << "template hidden";
    EXPECT_TRUE(Sent(*sdk_, "OpenDailyTask", "1"));
    struct Row { size_t index; const char* text; const char* reward; bool one, pile; };
    // The two icons exclude each other: in these rows a reward of 50 shows icon1 and a reward of
    // 150 shows icon2.
    for (const Row& row : {Row{0, "Use the item +1", "50", true, false}, Row{3, "start the spin +10", "150", false, true},
                           Row{7, "complete 30 level", "150", false, true}}) {
        ItemDailyTask& item = Item(screen, row.index);
        EXPECT_EQ(TextOf(item, "txtDetails"), row.text);
        EXPECT_EQ(TextOf(item, "txtNum"), row.reward);
        EXPECT_EQ(Widget(item, "icon1").ActiveSelf(), row.one) << row.text;
        EXPECT_EQ(Widget(item, "icon2").ActiveSelf(), row.pile) << row.text;
    }
}

TEST_F(DailyTasks, EachStateShowsItsMarksAndButtons) {
    Reach(1, 3);                       // task 3 of 10 spins in progress, task 2 (3 spins) claimable
    Task(0).progress = 1, Task(0).state = 2;  // claimed
    UIDailyTask& screen = OpenTasks();
    ItemDailyTask& running = Item(screen, 3);
    EXPECT_EQ(TextOf(running, "TaskProgress/txtProgress"), "3/10");
    // The slider holds the fraction done, 3 / 10 = 0.3, while the text beside it shows the plain
    // counts.
    EXPECT_FLOAT_EQ(Widget(running, "TaskProgress").GetComponent<engine::Slider>()->Value(), 0.3f);
    struct Row { size_t index; bool inProgress, buttons, clickable, claimed; };
    // Row 3 is in progress and shows no buttons, row 2 is claimable and its buttons take taps, row
    // 0 is claimed and keeps its buttons visible but inert. Visible and clickable are therefore
    // separate checks.
    for (const Row& row : {Row{3, true, false, false, false}, Row{2, false, true, true, false},
                           Row{0, false, true, false, true}}) {
        ItemDailyTask& item = Item(screen, row.index);
        EXPECT_EQ(Widget(item, "ImgClaim").ActiveSelf(), row.inProgress) << row.index;
        EXPECT_EQ(Widget(item, "ImgComplate").ActiveSelf(), row.claimed) << row.index;
        for (const char* path : {"BtnGet", "BtnDouble"}) {
            EXPECT_EQ(Widget(item, path).ActiveSelf(), row.buttons) << row.index << path;
            EXPECT_EQ(Button(item, path).Interactable(), row.clickable) << row.index << path;
        }
    }
}

TEST_F(DailyTasks, PlainClaimPaysOnceSavesAndLeavesTheButtonsShownButInert) {
    Reach(2, 1);  // "complete 1 level", 50 coins
    const float before = Coins();
    UIDailyTask& screen = OpenTasks();
    ItemDailyTask& item = Item(screen, 4);
    // Goes through the button's click event, which also proves that the button is wired to the
    // claim. The second claim below calls the handler itself, so the refusal has to come from the
    // task's state and not from the disabled button.
    Button(item, "BtnGet").onClick().Invoke();
    EXPECT_FLOAT_EQ(Coins(), before + 50);
    EXPECT_EQ(Task(4).state, 2);
    item.OnGet();  // a second tap that gets through
    EXPECT_FLOAT_EQ(Coins(), before + 50);
    EXPECT_TRUE(Widget(item, "BtnGet").ActiveSelf());
    EXPECT_FALSE(Button(item, "BtnGet").Interactable());
    EXPECT_FALSE(Button(item, "BtnDouble").Interactable());
    EXPECT_TRUE(Widget(item, "ImgComplate").ActiveSelf());
    Frames(2);
    EXPECT_EQ(SavedTasks().at(4).state, 2);
}

TEST_F(DailyTasks, TheClaimedMarkCoversTheSpentButtons) {
    Reach(2, 1);
    UIDailyTask& screen = OpenTasks();
    ItemDailyTask& item = Item(screen, 4);
    Button(item, "BtnGet").onClick().Invoke();
    Frames(1);
    const engine::Rect mark = Widget(item, "ImgComplate").WorldRect();
    for (const char* path : {"BtnGet", "BtnDouble"}) {
        const engine::Rect button = Widget(item, path).WorldRect();
        // The rectangles are upright, so a mark that contains two opposite corners of a button
        // contains all of it.
        EXPECT_TRUE(mark.Contains({button.x, button.y}) && mark.Contains({button.x + button.width, button.y + button.height}))
            << path << " shows beside the claimed mark";
    }
}

TEST_F(DailyTasks, DoubledClaimByAdvertPaysTwiceCountsOneCoinAdvertAndSaves) {
    Reach(0, 10);  // "Use the item +10", 150 coins
    const float before = Coins();
    UIDailyTask& screen = OpenTasks();
    ItemDailyTask& item = Item(screen, 1);
    Button(item, "BtnDouble").onClick().Invoke();
    EXPECT_TRUE(Sent(*sdk_, "ClickDailyTask", "1"));
    // The click is reported at once, but payment waits for the advert's answer. After it the 150
    // coins are paid twice, 300 in all, while AdViewsCoin goes up by one.
    EXPECT_FLOAT_EQ(Coins(), before) << "nothing before the advert pays";
    sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward);
    Frames(3);
    EXPECT_FLOAT_EQ(Coins(), before + 300);
    EXPECT_EQ(DataManager::Instance().playerData.AdViewsCoin, 1);
    EXPECT_FALSE(Button(item, "BtnGet").Interactable());
    EXPECT_TRUE(Widget(item, "ImgComplate").ActiveSelf());
    EXPECT_EQ(SavedTasks().at(1).state, 2);
    item.OnGet();
    EXPECT_FLOAT_EQ(Coins(), before + 300) << "a claimed task pays no more";
}

TEST_F(DailyTasks, NoAdvertShowsTheTipAndLeavesThePlainClaim) {
    sdk_->SetRewardReady(false);
    Reach(2, 1);
    UIDailyTask& screen = OpenTasks();
    ItemDailyTask& item = Item(screen, 4);
    Button(item, "BtnDouble").onClick().Invoke();
    Frames(1);
    // With no advert ready the click event is held back, yet the request still goes to the SDK and
    // the tip appears. The Close answer then pays nothing and leaves the task in state 1, so the
    // plain claim is still open.
    EXPECT_FALSE(Sent(*sdk_, "ClickDailyTask", "1"));
    EXPECT_EQ(sdk_->CallsOf("ShowRewardVideoAd").size(), 1u) << "the advert is asked for anyway";
    EXPECT_TRUE(Manager().GetUIActive(UIName::UITips));
    sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Close);
    Frames(2);
    EXPECT_TRUE(Button(item, "BtnGet").Interactable());
    EXPECT_EQ(Task(4).state, 1);
}

TEST_F(DailyTasks, AdvertRewardAfterAPlainClaimPaysNothingMore) {
    Reach(2, 1);
    const float before = Coins();
    UIDailyTask& screen = OpenTasks();
    ItemDailyTask& item = Item(screen, 4);
    // The advert request is still unanswered when the plain claim pays its 50 coins. The reward
    // that arrives later has to find the task already claimed: it adds no coins and does not raise
    // the advert count.
    item.OnDouble();
    item.OnGet();
    sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward);
    Frames(3);
    EXPECT_FLOAT_EQ(Coins(), before + 50);
    EXPECT_EQ(DataManager::Instance().playerData.AdViewsCoin, 0);
}

TEST_F(DailyTasks, ReopeningAfterARenewalShowsTheFreshListInTheSameEntries) {
    Reach(2, 1);
    UIDailyTask& screen = OpenTasks();
    ItemDailyTask* entry = &Item(screen, 4);
    entry->OnGet();
    // The list is renewed while the screen is closed, so the fresh values must be picked up on
    // opening. Task 4 goes from claimed back to 0/1.
    screen.Close();
    DataManager::Instance().GetAllTask();
    Manager().OpenUI(UIName::UIDailyTask, false);
    Frames(1);
    // The same address proves that the entry was reused and not built again. It is an ASSERT
    // because the checks after it read through the old pointer.
    ASSERT_EQ(&Item(screen, 4), entry);
    EXPECT_TRUE(Widget(*entry, "ImgClaim").ActiveSelf());
    EXPECT_EQ(TextOf(*entry, "TaskProgress/txtProgress"), "0/1");
}

TEST_F(DailyTasks, HomeBadgeCountsClaimableTasks) {
    Manager().OpenUI(UIName::UILogin, false);
    Frames(2);
    engine::Node& badge = *Manager().FindUI(UIName::UILogin)->GetNode().Find("BtnTask/imgTips");
    EXPECT_FALSE(badge.ActiveSelf());
    // One finished level makes task 4 claimable and three spins make task 2 claimable. The
    // ten-spin task stands at 3/10 and is not counted, so the badge reads 2.
    Reach(2, 1);
    Reach(1, 3);
    EventManager::DispatchEvent(EventName::OnTaskTipsChange);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(badge.Find("txtTips")->GetComponent<engine::Text>()->GetText(), "2");
    Task(4).state = 2;
    EventManager::DispatchEvent(EventName::OnTaskTipsChange);
    EXPECT_EQ(badge.Find("txtTips")->GetComponent<engine::Text>()->GetText(), "1");
    // With the last claimable task taken the count is zero, and the badge is hidden instead of
    // showing "0".
    Task(2).state = 2;
    EventManager::DispatchEvent(EventName::OnTaskTipsChange);
    EXPECT_FALSE(badge.ActiveSelf());
}

}  // namespace
}  // namespace screentest
