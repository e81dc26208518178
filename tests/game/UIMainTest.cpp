#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetSystem.h"
#include "game/ItemPool.h"
#include "ui/HollowOutMask.h"

namespace boardtest {
namespace {

using UIMainTest = BoardFixture;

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
