// The board's feel: a freed tile's covered look fades while the tile is free at once; a
// match flashes, swells, throws sparks and is gone when the pop ends; a view put back in
// the pool mid-fade comes out clean.

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/widgets/Image.h"
#include "game/ItemPool.h"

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

}  // namespace
}  // namespace boardtest
