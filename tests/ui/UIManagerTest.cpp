// The screen manager: creating screens by name, the weak cache, showing and hiding,
// the SDK's initialisation answer, the back key and the single instance.

#include <filesystem>

#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/input/Input.h"
#include "ScreenFixture.h"
#include "ui/EventName.h"
#include "ui/UIName.h"
#include "ui/UITips.h"

namespace screentest {
namespace {

using Screens = ScreenFixture;

// Without a presentation nothing clears the frame's key presses: the test does it.
void PressBack(engine::Engine& engine) {
    engine::Input::PressBack();
    engine.Step();
    engine::Input::BeginFrame();
}

TestScreen* Open(UIManager& manager, const char* name = "TestScreen") {
    return manager.GetUIComponent<TestScreen>(name);
}

TEST_F(Screens, OpenCreatesFromTemplateAndReopeningAShownScreenOnlyBringsItToTheFront) {
    TestScreen* screen = Open(Manager());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetNode().Parent(), &Manager().GetNode());
    EXPECT_EQ(screen->awakes, 1);
    EXPECT_EQ(screen->enables, 1);

    Manager().ShowTips("in front");  // another screen now drawn above
    Manager().OpenUI("TestScreen");
    EXPECT_EQ(screen->enables, 1) << "an active screen does not replay its opening";
    EXPECT_EQ(screen->GetNode().SiblingIndex(), static_cast<int>(Manager().GetNode().ChildCount()) - 1);
}

TEST_F(Screens, HiddenScreensStayCachedAndShowAgainWithTheSameObject) {
    TestScreen* screen = Open(Manager());
    EXPECT_TRUE(Manager().GetUIIsOpened("TestScreen"));
    EXPECT_TRUE(Manager().GetUIActive("TestScreen"));

    Manager().CloseUI("TestScreen");
    EXPECT_TRUE(Manager().GetUIIsOpened("TestScreen"));
    EXPECT_FALSE(Manager().GetUIActive("TestScreen"));

    Manager().OpenUI("TestScreen");
    EXPECT_EQ(Open(Manager()), screen);
    EXPECT_EQ(screen->enables, 2) << "a hidden screen replays its opening";
    EXPECT_EQ(screen->awakes, 1);
}

TEST_F(Screens, ClosingWithDestroyForgetsTheScreenAndTheNextOpenMakesANewOne) {
    engine::NodeRef first = Open(Manager())->GetNode().Ref();
    Manager().CloseUI("TestScreen", true);
    EXPECT_FALSE(Manager().GetUIIsOpened("TestScreen"));
    Frames(1);
    EXPECT_FALSE(first);
    TestScreen* second = Open(Manager());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->awakes, 1);
}

TEST_F(Screens, AScreenThatDestroyedItselfCountsAsNotCreated) {
    Open(Manager())->GetNode().Destroy();
    EXPECT_FALSE(Manager().GetUIIsOpened("TestScreen")) << "already on its way out";
    Frames(1);
    EXPECT_FALSE(Manager().GetUIActive("TestScreen"));
    TestScreen* again = Open(Manager());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetNode().ActiveInHierarchy());
}

TEST_F(Screens, ClosingAnUnknownNameLogsAndChangesNothing) {
    Manager().CloseUI("Nowhere");
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "Nowhere这个界面没有打开过，或者被删除了"), 1);
    Manager().DestroyUI("Nowhere");  // silent
    EXPECT_TRUE(Manager().uis.empty());
}

TEST_F(Screens, BrokenTemplatesFailWithAnErrorAndCacheNothing) {
    EXPECT_EQ(Manager().GetUIComponent("NoSuchScreen"), nullptr);
    EXPECT_GE(CountLogs(engine::LogLevel::Error, "NoSuchScreen"), 1);

    WriteTemplate("Headless", R"({"name": "Headless", "components": [{"type": "TestScreen"}]})");
    EXPECT_EQ(Manager().GetUIComponent("Headless"), nullptr);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "has no component Headless at its root"), 1);
    EXPECT_FALSE(Manager().GetUIIsOpened("NoSuchScreen"));
    EXPECT_FALSE(Manager().GetUIIsOpened("Headless"));
}

TEST_F(Screens, OnlyTheMainCanvasFlagPutsAScreenUnderTheBoardLayer) {
    Manager().OpenUI("TestScreen", true);
    EXPECT_EQ(Manager().FindUI("TestScreen")->GetNode().Parent(), board_);
}

TEST_F(Screens, DestroyAndCloseAllWorkOnTheCache) {
    WritePopup("None", "None");
    auto* popup = Manager().GetUIComponent<TestPopup>("TestPopup");
    Open(Manager());
    Manager().CloseAllUIWithOut(popup);
    EXPECT_TRUE(Manager().GetUIActive("TestPopup"));
    EXPECT_FALSE(Manager().GetUIActive("TestScreen"));

    Manager().DestroyUI(popup);
    EXPECT_FALSE(Manager().GetUIIsOpened("TestPopup"));
    Manager().DestroyUI("TestScreen");
    EXPECT_FALSE(Manager().GetUIIsOpened("TestScreen"));
    Frames(1);
    EXPECT_EQ(Manager().GetNode().ChildCount(), 0u);
}

TEST_F(Screens, TheInitialisationAnswerSetsThePlayerAndQueuesIsOrganic) {
    int raised = 0;
    EventManager::AddEvent(EventName::IsOrganic, this, [&raised] { ++raised; });
    Manager().Result("ad-id-1", false, "organic", "group");
    auto& player = DataManager::Instance().playerData;
    EXPECT_FALSE(player.isOrganic);
    EXPECT_EQ(player.userId, "ad-id-1");
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "Result"), 1);
    EXPECT_EQ(raised, 0) << "queued for the next drain";
    Frames(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(Screens, ASecondManagerInTheSceneIsDestroyed) {
    engine::Node* other = Scene().CreateNode("Other");
    other->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), &Manager());
    Frames(1);
    EXPECT_EQ(Scene().Find("Other"), nullptr);
}

TEST_F(Screens, OneBackPressShowsTheTipAndTwoWithinASecondSaveAndQuit) {
    PressBack(Engine());
    EXPECT_EQ(Manager().BackKeyCount(), 1);
    ASSERT_TRUE(Manager().uiTips);
    EXPECT_TRUE(Manager().uiTips->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(Engine().QuitRequested());

    Seconds(0.5);
    PressBack(Engine());
    EXPECT_TRUE(Engine().QuitRequested());
    FileSaver::Instance().Flush();
    EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "PlayerData.txt"));
}

TEST_F(Screens, ASecondBackPressAfterASecondOnlyShowsTheTipAgain) {
    PressBack(Engine());
    Seconds(1.1);
    EXPECT_EQ(Manager().BackKeyCount(), 0);
    PressBack(Engine());
    EXPECT_EQ(Manager().BackKeyCount(), 1);
    EXPECT_FALSE(Engine().QuitRequested());
    EXPECT_FALSE(std::filesystem::exists(Root() / "data" / "PlayerData.txt"));
}

}  // namespace
}  // namespace screentest
