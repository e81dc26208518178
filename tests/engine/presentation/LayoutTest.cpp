// Canvas scaling and space conversions; layout groups and fitters.

#include "PresentationFixture.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/CoverWindow.h"
#include "engine/widgets/GridLayoutGroup.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine::test {
namespace {

// Checks the arithmetic that places widgets: canvas scaling, conversions between screen, world and
// node space, layout groups, the content fitter and the cover overflow. FitScale and Overflow are
// called directly with sizes, while the other tests build nodes on a canvas through the LayoutTest
// fixture. Layout results are read only after Step, which lets the groups and fitters place their
// children. Those positions are then compared from the parent's upper left corner, although the
// nodes' own y axis points up.
TEST(CanvasScale, KeepsTheAspectAndFitsTheSmallerSide) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    // The scale is the smaller of width / 720 and height / 1280: 1080 x 1280 gives min(1.5, 1) =
    // 1. An empty screen gives 1 rather than 0.
    const Case cases[] = {{{720, 1280}, 1}, {{360, 640}, 0.5f}, {{1080, 1280}, 1}, {{720, 1600}, 1},
                          {{1440, 2560}, 2}, {{0, 0}, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Canvas::FitScale({720, 1280}, c.screen), c.scale) << c.screen.x;
}

// The small tolerance absorbs float rounding from the transforms. The checks are not fatal, so one
// failure still reports the other sides.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class LayoutTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        canvas = MakeCanvas();
    }
    Node* Row(Node* parent, Vec2 size) {
        Node* n = parent->AddChild("row");
        n->rect.sizeDelta = size;
        return n;
    }
    // A child's rect in its parent's space, as (left, top) from the parent's upper left and size.
    static Rect FromTopLeft(const Node& child) {
        // Both rects are in the parent's space, so the result does not depend on the parent's
        // pivot.
        Rect r = WidgetSystem::BoundsInSpaceOf(child, *child.Parent());
        Rect p = child.Parent()->LocalRect();
        // Flips y by measuring down from the top edges. With a parent top at 200 and a child
        // spanning 155 to 195, the child's top is 5.
        return {r.x - p.x, (p.y + p.height) - (r.y + r.height), r.width, r.height};
    }
    Node* canvas = nullptr;
};

TEST_F(LayoutTest, ScreenAndWorldConvertThroughTheLetterboxedCanvas) {
    WidgetSystem& w = Widgets();
    w.SetScreenSize({1080, 1280});  // wider than 9:16: bars at the sides
    // The scale is 1, so the 720 wide stage leaves 180 at each side. World x 360 lands at 540 +
    // 360 = 900, and screen y grows upwards from the bottom.
    EXPECT_EQ(w.WorldToScreen({0, 0, 0}), (Vec2{540, 640}));
    EXPECT_EQ(w.WorldToScreen({360, 640, 0}), (Vec2{900, 1280}));
    w.SetScreenSize({360, 640});
    EXPECT_EQ(w.WorldToScreen({360, -640, 0}), (Vec2{360, 0}));
    // Undoes the mapping at scale 0.5: (90 - 180) / 0.5 = -180 and (480 - 320) / 0.5 = 320.
    Vec3 back = w.ScreenToWorld({90, 480});
    EXPECT_FLOAT_EQ(back.x, -180);
    EXPECT_FLOAT_EQ(back.y, 320);

    Node* n = Child(canvas, "n", {100, 50}, {40, 20});
    n->SetLocalScale({2, 2, 1});
    Vec2 local;
    ASSERT_TRUE(w.ScreenPointToLocal(*n, w.WorldToScreen({120, 50, 0}), local));
    // The point is 20 world units right of the node, which its scale of 2 turns into 10 local
    // units.
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, 0, 1e-4f);
    Rect screen = w.ScreenRect(*n);
    EXPECT_FLOAT_EQ(screen.width, 40);  // 40 x 2 scale x 0.5 screen scale
}

TEST_F(LayoutTest, BoundsOfARotatedNodeInAnotherSpace) {
    Node* a = Child(canvas, "a", {0, 0}, {100, 50});
    Node* b = Child(canvas, "b", {200, 0}, {10, 10});
    a->SetLocalRotation(90);
    Rect r = WidgetSystem::BoundsInSpaceOf(*a, *b);
    EXPECT_NEAR(r.width, 50, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);
    // The turned box spans -25 to 25 in x. Measured from b's pivot at 200, not from b's corner,
    // its left edge is -225.
    EXPECT_NEAR(r.x, -225, 1e-3f);
    EXPECT_NEAR(r.y, -50, 1e-3f);
}

TEST_F(LayoutTest, AVerticalGroupStacksItsChildrenWithPaddingAndSpacing) {
    Node* list = Child(canvas, "list", {0, 0}, {300, 400});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom: the children get 300 - 10 - 20 = 270 of width and start 5 below
    // the top.
    group->padding = {10, 20, 5, 0};
    group->spacing = 8;
    group->childControlWidth = true;
    group->childControlHeight = false;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    Node* a = Row(list, {50, 40});
    Node* b = Row(list, {80, 60});
    Node* hidden = Row(list, {80, 60});
    hidden->SetActive(false);
    Node* ignored = Row(list, {80, 60});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    Step();
    ExpectRect(FromTopLeft(*a), {10, 5, 270, 40});
    // The second child starts at 5 + 40 + 8 = 53. The inactive and the ignored child take neither
    // room nor spacing, which the preferred height below confirms.
    ExpectRect(FromTopLeft(*b), {10, 53, 270, 60});
    EXPECT_EQ(group->Preferred(), (Vec2{30 + 80, 5 + 40 + 8 + 60}));  // the widest child's own width, unexpanded
}

TEST_F(LayoutTest, AHorizontalGroupAlignsChildrenItDoesNotSize) {
    Node* bar = Child(canvas, "bar", {0, 0}, {400, 100});
    auto* group = bar->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    Node* a = Row(bar, {100, 40});
    Node* b = Row(bar, {50, 60});
    Step();
    // 160 wide in 400: starts at 120; each child centred vertically.
    ExpectRect(FromTopLeft(*a), {120, 30, 100, 40});
    // The first child's 120 plus its width of 100 and the spacing of 10 gives 230; vertically (100
    // - 60) / 2 = 20.
    ExpectRect(FromTopLeft(*b), {230, 20, 50, 60});
}

TEST_F(LayoutTest, AGridFillsRowsOfItsColumnCountAndAFitterSizesTheContent) {
    Node* grid = Child(canvas, "grid", {0, 0}, {400, 10});
    // With the pivot on the top edge, a height set by the fitter extends the grid downwards.
    grid->rect.pivot = {0.5f, 1};
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 5};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Node* cells[7];
    for (auto& c : cells) c = Row(grid, {1, 1});
    Step();
    // Seven cells in three columns need three rows, so the height grows from 10 to 160.
    EXPECT_FLOAT_EQ(grid->Size().y, 3 * 50 + 2 * 5);
    ExpectRect(FromTopLeft(*cells[0]), {0, 0, 100, 50});
    // Index 4 is row 1, column 1: one cell plus one gap along each axis, 100 + 10 and 50 + 5.
    ExpectRect(FromTopLeft(*cells[4]), {110, 55, 100, 50});
    ExpectRect(FromTopLeft(*cells[6]), {0, 110, 100, 50});
}

}  // namespace
}  // namespace engine::test

namespace engine {
namespace {

// A full-stage background grows over the bars of a window of another shape, keeping the
// stage's aspect, so that nothing flat shows beside (or above) the stage.
TEST(CoverWindowTest, GrowsOverTheBarsOfAnyWindowShapeKeepingItsAspect) {
    // Overflow is the total extra size, not the extra per side. For the 1280 square the stage must
    // grow by 1280 / 720, to 1280 x 2275.5, which adds 560 and 995.5.
    const Vec2 stage{720, 1280};
    const struct {
        Vec2 screen, overflow;
    } cases[] = {
        {{720, 1280}, {0, 0}},          // the stage's own shape
        {{360, 640}, {0, 0}},           // the same shape, smaller
        {{1280, 1280}, {560, 995.5f}},  // square: bars beside the stage
        {{720, 1600}, {180, 320}},      // taller: bars above and below
        {{0, 0}, {0, 0}},               // no window yet
    };
    for (const auto& c : cases) {
        const Vec2 got = CoverWindow::Overflow(stage, c.screen);
        EXPECT_NEAR(got.x, c.overflow.x, 0.5f) << c.screen.x << " x " << c.screen.y;
        EXPECT_NEAR(got.y, c.overflow.y, 0.5f) << c.screen.x << " x " << c.screen.y;
        // Checks the aspect separately, since the half-unit tolerance above would let it drift a
        // little.
        EXPECT_NEAR((stage.x + got.x) / (stage.y + got.y), stage.x / stage.y, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
