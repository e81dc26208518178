// The board's feel: a freed tile's covered look fades while the tile is free at once; a
// match flashes, swells, throws sparks and is gone when the pop ends; a view put back in
// the pool mid-fade comes out clean; the mouse over a free tile lights it; a press on a
// covered tile shakes it and changes nothing else.

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/input/EventSystem.h"
#include "game/ItemPool.h"
#include "ui/UGUIEventListener.h"

namespace boardtest {
namespace {

class BoardFeel : public BoardFixture {
protected:
    static engine::Image* Overlay(ItemCube* view, const char* name) {
        engine::Node* node = view->GetNode().Find(name);
        return node ? node->GetComponent<engine::Image>() : nullptr;
    }
    ItemCube* Covered(UIMain& b) {
        for (ItemCube* v : b.BoardCubes())
            if (v->BackActive()) return v;
        return nullptr;
    }
};

TEST_F(BoardFeel, AFreedTileIsFreeAtOnceWhileItsCoverFadesOff) {
    UIMain& b = OpenBoard(12);
    ItemCube* view = Covered(b);
    ASSERT_NE(view, nullptr);
    engine::Image* fade = Overlay(view, "imgBackFade");
    ASSERT_NE(fade, nullptr);
    view->Uncover(ItemCube::UncoverSeconds);
    EXPECT_FALSE(view->BackActive()) << "the state changes at once";
    EXPECT_TRUE(fade->GetNode().ActiveSelf());
    EXPECT_EQ(fade->GetSprite(), view->ImgBack->GetSprite());
    Seconds(0.08);
    EXPECT_GT(fade->Alpha(), 0.1f);
    EXPECT_LT(fade->Alpha(), 0.9f);
    Seconds(0.1);
    EXPECT_FALSE(fade->GetNode().ActiveSelf());

    // An uncovered tile has nothing to fade; one pooled mid-fade comes back clean.
    view->Uncover(ItemCube::UncoverSeconds);
    EXPECT_FALSE(fade->GetNode().ActiveSelf());
    ItemCube* other = Covered(b);
    ASSERT_NE(other, nullptr);
    other->Uncover(ItemCube::UncoverSeconds);
    b.itemPool->PutItem(other);
    EXPECT_FALSE(Overlay(other, "imgBackFade")->GetNode().ActiveSelf());
}

TEST_F(BoardFeel, AMatchFlashesSwellsSparksAndIsGoneWhenThePopEnds) {
    UIMain& b = OpenBoard(1);
    const int face = TopFree()->cubeInfo->size;
    std::vector<ItemCube*> three;
    for (int i = 0; i < 3; ++i) {
        ItemCube* v = FreeOfFace(face);
        ASSERT_NE(v, nullptr);
        three.push_back(v);
        Tap(v, i < 2 ? 0.6 : 0);
    }
    Seconds(UIMain::TrayMoveSeconds + 0.02);  // the third has landed: the pop has begun
    auto* sparks = b.trsCheckItemGrid->Parent()->Find("MatchSparks")->GetComponent<engine::ParticleEmitter>();
    EXPECT_EQ(sparks->AliveCount(), 3 * UIMain::SparksPerTile);
    for (ItemCube* v : three) {
        EXPECT_TRUE(Overlay(v, "imgFlash")->GetNode().ActiveSelf());
        EXPECT_GT(v->GetNode().LocalScale().x, 1.0f) << "swelling";
    }
    std::vector<engine::Ref<ItemCube>> refs;
    for (ItemCube* v : three) refs.push_back(v->SelfRef<ItemCube>());
    Seconds(UIMain::EliminateSeconds + 0.05);
    EXPECT_EQ(b.trsCheckItemGrid->ChildCount(), b.traySlotPositions.size()) << "gone, back in the pool";
    for (auto& ref : refs)
        if (ItemCube* v = ref.Get()) {
            EXPECT_FALSE(Overlay(v, "imgFlash")->GetNode().ActiveSelf()) << "pooled clean";
        }
}

// The face's pointer listener, as the event system would call it.
void Pointer(ItemCube* view, void (UGUIEventListener::*notify)(engine::PointerEventData&),
             int pointerId = engine::EventSystem::kMousePointer) {
    engine::PointerEventData e;
    e.pointerId = pointerId;
    (UGUIEventListener::Get(&view->BtnPositive->GetNode())->*notify)(e);
}

TEST_F(BoardFeel, TheMouseOverAFreeTileLightsItUntilItLeavesOrTheTileIsTaken) {
    UIMain& b = OpenBoard(12);
    ItemCube* free = TopFree();
    ItemCube* covered = Covered(b);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(covered, nullptr);
    engine::Image* light = free->BtnPositive->GetNode().Find("imgHover")->GetComponent<engine::Image>();
    ASSERT_NE(light, nullptr);

    Pointer(free, &UGUIEventListener::OnPointerEnter, 0);
    EXPECT_FALSE(free->HoverShown()) << "a finger does not hover";
    Pointer(free, &UGUIEventListener::OnPointerEnter);
    EXPECT_TRUE(light->GetNode().ActiveInHierarchy());
    Pointer(free, &UGUIEventListener::OnPointerExit);
    EXPECT_FALSE(light->GetNode().ActiveSelf());

    Pointer(covered, &UGUIEventListener::OnPointerEnter);
    EXPECT_FALSE(covered->HoverShown()) << "it cannot be tapped";
    covered->Uncover(ItemCube::UncoverSeconds);
    covered->SetBtnInteractable(true);
    EXPECT_TRUE(covered->HoverShown()) << "freed under the mouse";
    covered->SetBtnInteractable(false);
    covered->SetBackActive(true);

    Pointer(free, &UGUIEventListener::OnPointerEnter);
    Tap(free, 0);
    EXPECT_FALSE(free->HoverShown()) << "on its way to the tray";
    Seconds(0.6);
    b.itemPool->PutItem(free);
    EXPECT_FALSE(free->HoverShown()) << "pooled clean";
}

TEST_F(BoardFeel, APressOnACoveredTileShakesItAndChangesNothingElse) {
    UIMain& b = OpenBoard(12);
    ItemCube* covered = Covered(b);
    ASSERT_NE(covered, nullptr);
    auto* face = covered->BtnPositive->GetNode().GetComponent<engine::Image>();
    EXPECT_TRUE(face->raycastTarget) << "it catches the tap instead of what lies below";
    const engine::Vec3 rest = covered->GetNode().LocalPosition();
    const auto boardBefore = b.model.BoardCubes();

    Pointer(covered, &UGUIEventListener::OnPointerDown);
    Seconds(UIMain::RefuseSeconds / 8);
    EXPECT_GT(std::abs(covered->GetNode().LocalPosition().x - rest.x), 1.0f) << "shaking";
    Pointer(covered, &UGUIEventListener::OnPointerDown);  // again mid-shake: no second shake
    Pointer(covered, &UGUIEventListener::OnPointerUp);
    Seconds(UIMain::RefuseSeconds + 0.1);
    EXPECT_NEAR(covered->GetNode().LocalPosition().x, rest.x, 0.01f) << "back in its place";
    EXPECT_EQ(covered->GetNode().LocalScale().x, 1.0f);
    EXPECT_TRUE(covered->BackActive());
    EXPECT_TRUE(b.model.TrayCubes().empty());
    EXPECT_EQ(b.model.BoardCubes(), boardBefore);

    // A tile in the tray is neither covered nor free: it catches nothing.
    ItemCube* free = TopFree();
    Tap(free);
    EXPECT_FALSE(free->BtnPositive->GetNode().GetComponent<engine::Image>()->raycastTarget);
}

}  // namespace
}  // namespace boardtest
