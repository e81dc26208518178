// What an opaque picture covers wholly is not drawn, and a frame it covers is not cleared:
// the pictures must stay exactly what drawing everything gives.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "engine/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask2D.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine::test {
namespace {

class OpaqueCoverTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        canvas_ = MakeCanvas();
        // Within the covers below, its far corner where a round cover is transparent.
        under_ = Child(canvas_, "Under", {90, 90}, {200, 200});
        under_->AddComponent<Image>()->SetSprite(Sprite::Load("Image/UI/circle"));
    }

    Image* Picture(Node* parent, const char* name, Vec2 centre, Vec2 size, const char* sprite) {
        auto* image = Child(parent, name, centre, size)->AddComponent<Image>();
        if (sprite) image->SetSprite(Sprite::Load(sprite));
        return image;
    }
    std::vector<uint32_t> Pixels() { return presentation_->GetRenderer().ReadPixels(); }
    // A frame, then the same picture drawn whole (nothing of the last one kept).
    void DrawWhole() {
        Step();
        ASSERT_TRUE(Widgets().Draw(GetScene(), presentation_->GetRenderer(), true));
    }

    Node* canvas_ = nullptr;
    Node* under_ = nullptr;
};

TEST_F(OpaqueCoverTest, APictureIsLeftOutOnlyWhereAnOpaqueQuadHidesAllOfIt) {
    struct Case {
        std::string name;
        std::function<void(Node* holder)> cover;
        bool hidden;
        bool below = false;  // the cover is drawn first
    };
    const Case cases[] = {
        {"an opaque picture over it", [&](Node* c) { Picture(c, "Cover", {0, 0}, {400, 400}, "Image/Skins/0/bg"); }, true},
        {"a flat colour over it", [&](Node* c) { Picture(c, "Cover", {0, 0}, {400, 400}, nullptr)->SetColor({0.2f, 0.6f, 0.3f, 1}); }, true},
        {"an opaque picture faded a little",
         [&](Node* c) { Picture(c, "Cover", {0, 0}, {400, 400}, "Image/Skins/0/bg")->SetColor({1, 1, 1, 0.98f}); }, false},
        {"a picture with transparent pixels", [&](Node* c) { Picture(c, "Cover", {0, 0}, {400, 400}, "Image/UI/circle"); }, false},
        {"a cover a few pixels short of it", [&](Node* c) { Picture(c, "Cover", {93, 90}, {200, 200}, nullptr); }, false},
        {"a cover clipped to half of it",
         [&](Node* c) {
             Node* mask = Child(c, "Mask", {0, 0}, {200, 400});
             mask->AddComponent<RectMask2D>();
             Picture(mask, "Cover", {0, 0}, {400, 400}, "Image/Skins/0/bg");
         }, false},
        {"an opaque picture under it", [&](Node* c) { Picture(c, "Cover", {0, 0}, {400, 400}, "Image/Skins/0/bg"); }, false,
         true},
    };
    for (const Case& c : cases) {
        Node* holder = Child(canvas_, "Holder", {0, 0}, {720, 1280});
        c.cover(holder);
        if (c.below) holder->SetSiblingIndex(0);
        under_->SetActive(true);
        DrawWhole();
        const int drawnWith = Widgets().LastDrawnCommands();
        const std::vector<uint32_t> with = Pixels();
        under_->SetActive(false);
        DrawWhole();
        const int drawnWithout = Widgets().LastDrawnCommands();
        const std::vector<uint32_t> without = Pixels();
        EXPECT_EQ(drawnWith - drawnWithout, c.hidden ? 0 : 1) << c.name;
        // Where it is drawn it shows; where it is left out nothing of it would have shown.
        EXPECT_EQ(with == without, c.hidden) << c.name;
        holder->DestroyImmediate();
    }
}

// The last picture is wholly replaced although no clear came first, in a whole frame and in
// a rect redrawn around something moving over the cover.
TEST_F(OpaqueCoverTest, AFrameUnderAFullScreenCoverNeedsNoClearAndKeepsNothingOfTheLast) {
    constexpr uint32_t kMagenta = 0xFFFF00FFu;
    Image* loud = Picture(canvas_, "Loud", {0, 0}, {720, 1280}, nullptr);
    loud->SetColor({1, 0, 1, 1});
    Step();
    ASSERT_EQ(Pixels()[720 * 640 + 360], kMagenta);
    loud->GetNode().SetActive(false);
    Picture(canvas_, "Cover", {0, 0}, {720, 1280}, "Image/Skins/0/bg");
    Image* moving = Picture(canvas_, "Moving", {0, 0}, {60, 60}, "Image/UI/circle");
    Step();
    ASSERT_FALSE(Widgets().LastDamage()) << "a change of the whole screen is drawn whole";
    EXPECT_EQ(Widgets().LastDrawnCommands(), 2) << "the cover and what lies over it";
    const std::vector<uint32_t> first = Pixels();
    EXPECT_EQ(std::count(first.begin(), first.end(), kMagenta), 0);

    moving->GetNode().SetLocalPosition(moving->GetNode().LocalPosition() + Vec3{7, -3, 0});
    Step();
    ASSERT_TRUE(Widgets().LastDamage());
    const std::vector<uint32_t> partial = Pixels();
    ASSERT_TRUE(Widgets().Draw(GetScene(), presentation_->GetRenderer(), true));
    EXPECT_EQ(partial, Pixels());
}

}  // namespace
}  // namespace engine::test
