#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetSystem.h"
#include "game/ItemPool.h"
#include "engine/text/TextLayout.h"
#include "ui/HollowOutMask.h"
#include "ui/UGUIEventListener.h"
#include "ui/UITips.h"
#include "data/PropId.h"
#include "engine/input/PointerEventData.h"

namespace boardtest {
namespace {

using UIMainTest = BoardFixture;

// Active days gate the largest withdrawal: four starts on 12-28, 12-29, 12-28 and 12-29
// (the clock turned back and forth) are two active days, not four.
TEST_F(UIMainTest, ACalendarDayCountsAsActiveOnceWhateverTheClockSays) {
    auto& player = DataManager::Instance().playerData;
    const int before = player.gameDays;
    for (const char* now : {"2026-12-28-10:00:00", "2026-12-29-10:00:00", "2026-12-28-11:00:00", "2026-12-29-11:00:00",
                            "2026-12-29-12:00:00"}) {
        engine::Clock::Set(*engine::Clock::Parse(now));
        Manager().DestroyUI(UIName::UIMain);
        Frames(1);
        OpenBoardUndealt(2);
        Frames(2);
        EXPECT_EQ(player.lastSignDate.substr(0, 10), std::string(now).substr(0, 10)) << "the record follows the clock";
    }
    EXPECT_EQ(player.gameDays, before + 2);
    engine::Clock::Set(*engine::Clock::Parse("2026-12-30-09:00:00"));
    Manager().DestroyUI(UIName::UIMain);
    Frames(1);
    OpenBoardUndealt(2);
    Frames(2);
    EXPECT_EQ(player.gameDays, before + 3) << "a new day counts";
}

// The shuffle's guide (level 4) under the coin bonus once showed its text sticking out
// above the pop-up; any pop-up over the board hides the text until it goes.
TEST_F(UIMainTest, APopupOverTheGuideHidesItsTextUntilItCloses) {
    UIMain& b = OpenBoard(PropId::UnlockLevel(PropId::Refresh));
    ASSERT_TRUE(b.BeginnersGuide->GetNode().ActiveSelf());
    ASSERT_TRUE(b.txtGuideTips->GetNode().ActiveInHierarchy());
    Manager().OpenUI(UIName::UIPause, false);
    Frames(2);
    EXPECT_FALSE(b.txtGuideTips->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(b.BeginnersGuide->GetNode().Find("tipBg")->ActiveInHierarchy()) << "nor its band";
    Manager().CloseUI(UIName::UIPause);
    Frames(2);
    EXPECT_TRUE(b.txtGuideTips->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(b.BeginnersGuide->GetNode().Find("tipBg")->ActiveInHierarchy());
    EXPECT_EQ(b.txtGuideTips->GetText(), "Use it to reset the current layout");
}

TEST_F(UIMainTest, DealsLevelOneAndGuidesToTheTopTileSixTimes) {
    UIMain& b = OpenBoard(1);
    ASSERT_EQ(b.BoardCubes().size(), 9u);
    EXPECT_EQ(b.guide.guideStep, 1);
    ASSERT_NE(b.BeginnersGuide, nullptr);
    EXPECT_TRUE(b.BeginnersGuide->GetNode().ActiveSelf());
    EXPECT_EQ(b.BeginnersGuide->Target(), b.imgItemTarget);
    EXPECT_EQ(b.txtGuideTips->GetText(), "Choose and match three same blocks");

    for (int landing = 1; landing <= 6; ++landing) {
        ItemCube* top = b.BoardCubes().back();
        Tap(top);
        EXPECT_EQ(b.guide.guideStep, std::min(landing + 1, 6)) << "landing " << landing;
        EXPECT_EQ(b.BeginnersGuide->GetNode().ActiveSelf(), landing <= 5) << "landing " << landing;
    }
    EXPECT_EQ(b.txtGuideTips->GetText(), "Match three same blocks again");
}

// Level 1's first match is seen: the guide comes back at its landing, but its veil stays
// off until the tiles have popped, then fades in.
TEST_F(UIMainTest, TheGuidesVeilWaitsForTheFirstMatchToPop) {
    UIMain& b = OpenBoard(1);
    const float veil = b.BeginnersGuide->Alpha();
    ASSERT_GT(veil, 0.5f);
    for (int i = 0; i < 3; ++i) Tap(b.BoardCubes().back(), i < 2 ? 0.6 : 0);
    Seconds(UIMain::TrayMoveSeconds + 0.02);
    ASSERT_TRUE(b.BeginnersGuide->GetNode().ActiveSelf()) << "the guide is back at the landing";
    EXPECT_EQ(b.guide.guideStep, 4);
    EXPECT_EQ(b.BeginnersGuide->Alpha(), 0.0f) << "the match pops in the clear";
    Seconds(UIMain::EliminateSeconds + UIMain::GuideVeilSeconds + 0.05);
    EXPECT_TRUE(b.model.TrayCubes().empty()) << "it was a match";
    EXPECT_FLOAT_EQ(b.BeginnersGuide->Alpha(), veil);

    // The next showing, without a match, is the whole veil at once.
    Tap(b.BoardCubes().back());
    EXPECT_FLOAT_EQ(b.BeginnersGuide->Alpha(), veil);
}

// The guide's hand taps at the tile from below: it moves, and never reaches the upper half
// of the tile, where the tile laid over it would be hidden.
TEST_F(UIMainTest, TheGuidesHandTapsAtTheTileFromBelow) {
    UIMain& b = OpenBoard(1);
    engine::Node* hand = b.imgItemTarget ? b.imgItemTarget->Find("imgHand") : nullptr;
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(b.imgItemTarget->Find("imgArrow"), nullptr) << "no arrow over the tile above";
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 12; ++i) {
        const engine::Rect r = engine::WidgetSystem::BoundsInSpaceOf(*hand, *b.imgItemTarget);
        EXPECT_LE(r.y + r.height, 0.0f) << "its top stays in the tile's lower half";
        EXPECT_GT(r.y + r.height, -b.imgItemTarget->Size().y / 2) << "its finger stays on the tile";
        lowest = std::min(lowest, r.y);
        highest = std::max(highest, r.y);
        Seconds(0.1);
    }
    EXPECT_GT(highest - lowest, 8.0f) << "it taps";
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST_F(UIMainTest, ATrayTileTakesTheTraysScaleOnTheWayAndSitsInItsSlot) {
    UIMain& b = OpenBoard(12);
    ItemCube* view = TopFree();
    const engine::Rect before = engine::WidgetSystem::BoundsInSpaceOf(view->GetNode(), *b.GetNode().Parent());
    Tap(view);
    EXPECT_EQ(view->GetNode().Parent(), b.trsCheckItemGrid);
    EXPECT_EQ(view->GetNode().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(view->GetNode().LocalPosition(), b.traySlotPositions[0]);
    const engine::Rect after = engine::WidgetSystem::BoundsInSpaceOf(view->GetNode(), *b.GetNode().Parent());
    EXPECT_LT(after.width, before.width);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST_F(UIMainTest, WithoutALayoutTheBoardSaysSoAndHasNoPropToSpendUntilLayoutsReturn) {
    LevelManager::Instance().dicLevel.clear();
    UIMain& b = OpenBoard(5);
    ASSERT_NE(b.imgNoLayout, nullptr);
    EXPECT_TRUE(b.imgNoLayout->ActiveInHierarchy());
    auto* message = b.imgNoLayout->Find("txtNoLayout")->GetComponent<engine::Text>();
    EXPECT_NE(message->GetText().find("levels could not be loaded"), std::string::npos);
    EXPECT_TRUE(b.BoardCubes().empty());
    for (engine::Button* prop : {b.btnReturn, b.btnPrompt, b.btnRefresh}) EXPECT_FALSE(prop->IsInteractable());

    LevelManager::Instance().BuildLevels(ShippedLayout);
    b.RestartGame();
    Seconds(1.5);
    EXPECT_FALSE(b.imgNoLayout->ActiveInHierarchy());
    EXPECT_FALSE(b.BoardCubes().empty());
    for (engine::Button* prop : {b.btnReturn, b.btnPrompt, b.btnRefresh}) EXPECT_TRUE(prop->IsInteractable());
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// The board's content scales per layout so that its tiles' bounding box fills the board
// area (up to the largest tile size), centred; on a guide level it stays below the banner.
TEST_F(UIMainTest, TheTilesFillTheBoardAreaCentredAndClearOfTheGuidesBanner) {
    UIMain& b = OpenBoard(1);
    for (int level : {1, 12, 60}) {
        SCOPED_TRACE(level);
        DataManager::Instance().playerData.level = level;
        if (level > LevelSelector::FixedLevels) LevelManager::Instance().LevelId = level;
        b.RestartGame();
        Seconds(1.5);
        engine::Node& area = *b.cardArea->Parent();  // "Center", the board area
        const engine::Vec2 half = b.cardArea->rect.sizeDelta * 0.5f;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (ItemCube* view : b.BoardCubes()) {
            const engine::Rect r = engine::WidgetSystem::BoundsInSpaceOf(view->GetNode(), area);
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.width);
            bottom = std::min(bottom, r.y);
            top = std::max(top, r.y + r.height);
        }
        const float areaTop = level <= 4 ? UIMain::GuideAreaTop : half.y;
        EXPECT_GE(left, -half.x - 0.5f);
        EXPECT_LE(right, half.x + 0.5f);
        EXPECT_GE(bottom, -half.y - 0.5f);
        EXPECT_LE(top, areaTop + 0.5f);
        EXPECT_NEAR(left + right, 0, 1.0f) << "centred across";
        const bool fillsOneWay = right - left > 2 * half.x - 1 || top - bottom > areaTop + half.y - 1;
        EXPECT_TRUE(fillsOneWay || b.BoardScale() == UIMain::MaxBoardScale) << b.BoardScale();
        EXPECT_GT(b.BoardScale(), 1.0f) << "small layouts grow";
    }
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// A tap on a locked prop says when it unlocks; an unlocked one says nothing.
TEST_F(UIMainTest, ALockedPropSaysAtWhichLevelItUnlocks) {
    UIMain& b = OpenBoard(2);
    ASSERT_NE(b.btnPrompt, nullptr);
    UGUIEventListener* listener = UGUIEventListener::Get(b.btnPrompt->GetNode());
    ASSERT_TRUE(listener->onClick);
    engine::PointerEventData click;
    listener->onClick(click);
    ASSERT_TRUE(Manager().uiTips);
    EXPECT_TRUE(Manager().uiTips->GetNode().ActiveInHierarchy());
    auto tip = [&] { return Manager().uiTips->GetNode().Find("tipBg/txtTips")->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(tip(), "Unlocks at level 3");
    EXPECT_TRUE(b.SayWhenUnlocked(PropId::Refresh));
    EXPECT_EQ(tip(), "Unlocks at level 4");
    EXPECT_FALSE(b.SayWhenUnlocked(PropId::Return)) << "undo is unlocked at level 2";
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// Undo with nothing in the tray says no with a short shake of its button, spends nothing,
// and the button comes back to its place (also when pressed again mid-shake).
TEST_F(UIMainTest, UndoWithAnEmptyTrayShakesItsButtonAndSpendsNothing) {
    UIMain& b = OpenBoard(12);
    DataManager::Instance().playerData.returnNum = 2;
    ASSERT_NE(b.btnReturn, nullptr);
    engine::Node& button = b.btnReturn->GetNode();
    const float rest = button.rect.anchoredPosition.x;
    b.btnReturn->onClick().Invoke();
    Seconds(UIMain::RefuseSeconds / 8);
    EXPECT_NE(button.rect.anchoredPosition.x, rest) << "no shake";
    b.btnReturn->onClick().Invoke();
    Seconds(UIMain::RefuseSeconds * 2);
    EXPECT_EQ(button.rect.anchoredPosition.x, rest);
    EXPECT_EQ(DataManager::Instance().playerData.returnNum, 2);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// A guide text that needs two lines breaks them evenly, not with one word alone below.
TEST_F(UIMainTest, TheGuidesTextBreaksIntoEvenLines) {
    UIMain& b = OpenBoard(1);
    ASSERT_NE(b.txtGuideTips, nullptr);
    const engine::Node& box = b.txtGuideTips->GetNode();
    engine::TextLayoutResult laid;
    engine::TextLayout::Layout(b.txtGuideTips->GetText(), b.txtGuideTips->Settings(),
                               {0, 0, box.rect.sizeDelta.x, 200}, laid);
    ASSERT_EQ(laid.lines.size(), 2u) << box.rect.sizeDelta.x;
    EXPECT_GT(laid.lines[1].width, 0.6f * laid.lines[0].width);
}

}  // namespace
}  // namespace boardtest
