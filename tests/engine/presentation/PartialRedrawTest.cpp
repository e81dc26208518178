// The raster keeps its picture between frames and redraws only the rect of what changed:
// after every kind of change the picture must be exactly the one a whole redraw gives.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "engine/Scene.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetDemo.h"

namespace engine::test {
namespace {

class PartialRedrawTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        BuildWidgetDemo(GetScene());
        engine_->StepSeconds(1);  // the buttons' colour fades settle
        for (auto& root : GetScene().RootNodes()) root->GetComponentsInChildren(graphics_);
        ASSERT_GT(graphics_.size(), 10u);
    }

    // Small graphics without children, which change without touching most of the screen.
    std::vector<Graphic*> Small() {
        std::vector<Graphic*> small;
        for (Graphic* g : graphics_) {
            Rect r = Widgets().ScreenRect(g->GetNode());
            if (g->GetNode().Children().empty() && r.width * r.height > 0 && r.width * r.height < 720 * 1280 / 20)
                small.push_back(g);
        }
        return small;
    }

    // The picture left by the last (partial) frame against a whole redraw of the same scene.
    void ExpectSameAsWholeRedraw(const std::string& change) {
        std::vector<uint32_t> partial = presentation_->GetRenderer().ReadPixels();
        ASSERT_TRUE(Widgets().Draw(GetScene(), presentation_->GetRenderer(), true));
        std::vector<uint32_t> whole = presentation_->GetRenderer().ReadPixels();
        ASSERT_EQ(partial.size(), whole.size());
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            if (partial[i] != whole[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << change << ": first at (" << first % 720 << ", " << first / 720 << ")";
    }

    std::vector<Graphic*> graphics_;
};

TEST_F(PartialRedrawTest, EveryKindOfChangeLeavesThePictureAWholeRedrawGives) {
    std::vector<Graphic*> small = Small();
    ASSERT_GE(small.size(), 6u);
    Text* text = GetScene().RootNodes().front()->GetComponentInChildren<Text>();
    ASSERT_TRUE(text);
    struct Change {
        std::string name;
        std::function<void()> apply;
        bool partial = true;  // drawn as a rect of its own
    };
    const Change changes[] = {
        {"a move by whole pixels", [&] { small[0]->GetNode().SetLocalPosition(small[0]->GetNode().LocalPosition() + Vec3{13, -7, 0}); }},
        {"a move by a pixel and a half", [&] { small[1]->GetNode().SetLocalPosition(small[1]->GetNode().LocalPosition() + Vec3{1.5f, -0.5f, 0}); }},
        {"a fade", [&] { small[2]->SetColor({1, 0.5f, 0.5f, 0.4f}); }},
        {"a turn (triangles)", [&] { small[3]->GetNode().SetLocalRotation(27); }},
        {"a scale up over its neighbours", [&] { small[4]->GetNode().SetLocalScale({1.8f, 1.8f, 1}); }},
        {"two far apart", [&] {
             small.front()->GetNode().SetLocalPosition(small.front()->GetNode().LocalPosition() + Vec3{-5, 5, 0});
             small.back()->GetNode().SetLocalPosition(small.back()->GetNode().LocalPosition() + Vec3{6, 2, 0});
         }, false},
        {"one hidden", [&] { small[5]->GetNode().SetActive(false); }},
        {"one shown again", [&] { small[5]->GetNode().SetActive(true); }},
        {"a new text", [&] { text->SetText("Partly redrawn, wholly right"); }, false},
    };
    for (const Change& change : changes) {
        change.apply();
        Step();
        // A small change is drawn as a rect; whatever else may be either.
        if (change.partial) {
            EXPECT_TRUE(Widgets().LastDamage()) << change.name;
        }
        ExpectSameAsWholeRedraw(change.name);
        Step();  // a frame over the whole redraw, which changes nothing
    }
}

TEST_F(PartialRedrawTest, AStillPictureIsNotDrawnAndAChangeRedrawsOnlyItsRect) {
    Graphic* g = Small().front();
    Rect before = Widgets().ScreenRect(g->GetNode());
    g->GetNode().SetLocalPosition(g->GetNode().LocalPosition() + Vec3{4, 0, 0});
    Step();
    std::optional<ClipRect> damage = Widgets().LastDamage();
    ASSERT_TRUE(damage);
    // Old and new place with a pixel of margin, nothing else of the screen.
    EXPECT_LE(damage->w, int(before.width) + 4 + 4);
    EXPECT_LE(damage->h, int(before.height) + 4);
    EXPECT_FALSE(Widgets().Draw(GetScene(), presentation_->GetRenderer()));
}

// A change under an ambient node is ambient; one beside it, or a node coming or going,
// is not (a window keeps stepping after it).
TEST_F(PartialRedrawTest, AChangeIsAmbientOnlyWhenEverythingChangedLiesUnderAnAmbientNode) {
    std::vector<Graphic*> small = Small();
    ASSERT_GE(small.size(), 2u);
    Node& drifting = small[0]->GetNode();
    drifting.SetAmbient(true);
    auto move = [](Node& n) { n.SetLocalPosition(n.LocalPosition() + Vec3{3, 1, 0}); };
    Step();
    move(drifting);
    Step();
    EXPECT_TRUE(Widgets().LastChangeAmbient());
    move(drifting);
    move(small[1]->GetNode());
    Step();
    EXPECT_FALSE(Widgets().LastChangeAmbient()) << "something else moved too";
    drifting.SetActive(false);
    Step();
    EXPECT_FALSE(Widgets().LastChangeAmbient()) << "a node went";
}

}  // namespace
}  // namespace engine::test
