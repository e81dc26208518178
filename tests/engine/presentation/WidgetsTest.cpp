// The operated widgets: scroll list, slider, toggle group, drop-down.

#include "PresentationFixture.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "engine/widgets/RectMask2D.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"

namespace engine::test {
namespace {

// Builds each widget from plain nodes on a canvas, sends pointer and wheel events straight to the
// event system and reads the widget's state back. Positions are canvas coordinates with the origin
// at the centre and y up, converted by Screen. Values such as a slider's or a list's wheel
// position are read right after the event, while layout, spring-back, inertia and the closing of
// the drop-down are given frames through Step.
class WidgetsTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        canvas = MakeCanvas();
    }
    // A 200x100 viewport at the canvas centre over a content of `rows` rows of 40.
    ScrollRect* MakeList(int rows) {
        Node* view = Child(canvas, "view", {0, 0}, {200, 100});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        content = view->AddChild("content");
        // Anchored along the viewport's top edge with its pivot there too, the content takes the
        // viewport's width and grows downwards. An anchoredPosition.y of 0 shows the first row and
        // larger values move the content up; ten rows in this viewport give a range of 0 to 400 -
        // 100 = 300.
        content->rect.anchorMin = {0, 1};
        content->rect.anchorMax = {1, 1};
        content->rect.pivot = {0.5f, 1};
        content->rect.sizeDelta = {0, 0};
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->childControlWidth = layout->childControlHeight = true;
        // Rows keep their preferred 40 instead of sharing out spare height, so the fitter below
        // can make the content exactly as tall as its rows.
        layout->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < rows; ++i) {
            Node* row = content->AddChild("row");
            row->AddComponent<LayoutElement>()->preferredHeight = 40;
            row->AddComponent<Image>();
        }
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        return scroll;
    }
    Node* canvas = nullptr;
    // Set by MakeList; it stays null in tests that build no list.
    Node* content = nullptr;
};

TEST_F(WidgetsTest, AScrollListRestsInsideItsBoundsAndSpringsBackFromBeyond) {
    ScrollRect* scroll = MakeList(10);  // 400 of content in a 100 view
    content->rect.anchoredPosition.y = 30;  // before the first layout: the list must not think it short
    // The content's height is 0 until the fitter has run. A list that clamped on that height would
    // find nothing to scroll and move the 30 back to 0.
    Step(30);
    EXPECT_FLOAT_EQ(content->Size().y, 400);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 30);  // within range: stays
    content->rect.anchoredPosition.y = -60;                  // pulled down past the top
    // Gives the spring time to finish, since the return takes several frames and is not a jump.
    Step(60);
    EXPECT_NEAR(content->rect.anchoredPosition.y, 0, 0.5f);
    content->rect.anchoredPosition.y = 400;                   // past the end
    Step(60);
    EXPECT_NEAR(content->rect.anchoredPosition.y, 300, 0.5f);
    // The normalised position runs opposite to anchoredPosition.y: 0 is the end of the list and 1
    // its top. Setting it moves the content at once, without a Step.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 0.01f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->rect.anchoredPosition.y, 0, 0.01f);
}

TEST_F(WidgetsTest, DraggingAListMovesItsContentAndFlingsWithInertia) {
    MakeList(10);
    Step(2);
    Events().PointerDown(1, Screen({0, -30}));
    for (int i = 1; i <= 5; ++i) {
        Events().PointerMove(1, Screen({0, -30.0f + i * 12}));
        Step();
    }
    float released = content->rect.anchoredPosition.y;
    // The pointer travels 5 x 12 = 60, but the first move only takes it past the drag threshold.
    // The content follows from there, so it moves 4 x 12 = 48.
    EXPECT_NEAR(released, 48, 0.5f);  // from where the drag began, past the threshold
    Events().PointerUp(1, Screen({0, 30}));
    Step(10);
    EXPECT_GT(content->rect.anchoredPosition.y, released + 5);  // inertia carries it on
    // Long enough for the fling to die out; wherever it stops must be within the 0 to 300 range.
    Step(240);
    float rest = content->rect.anchoredPosition.y;
    EXPECT_GE(rest, 0);
    EXPECT_LE(rest, 300.5f);
}

TEST_F(WidgetsTest, TheMouseWheelScrollsAndStopsAtTheEnds) {
    ScrollRect* scroll = MakeList(10);
    Step(2);
    Events().Scroll(Screen({0, 0}), {0, -1});  // towards the player: down the list
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, scroll->scrollSensitivity);
    // With the notch above this makes 21, enough to reach 300 if one notch moves at least 15. The
    // exact 300 shows that the wheel stops at the end with no overshoot to spring back from.
    for (int i = 0; i < 20; ++i) Events().Scroll(Screen({0, 0}), {0, -1});
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 300);
}

TEST_F(WidgetsTest, ASliderFollowsThePointerAndRoundsWholeNumbers) {
    Node* n = Child(canvas, "slider", {0, 0}, {400, 40});
    n->AddComponent<Image>();
    Node* area = n->AddChild("Fill Area");
    area->rect.anchorMin = {0, 0};
    area->rect.anchorMax = {1, 1};
    area->rect.sizeDelta = {0, 0};
    Node* fill = area->AddChild("Fill");
    // With no size of its own the fill is shaped by its anchors alone, and these are what the
    // slider moves.
    fill->rect.sizeDelta = {0, 0};
    fill->AddComponent<Image>();
    auto* slider = n->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    // Outside the slider's range of 0 to 10, so a listener that was not called cannot pass for one
    // that was.
    float changed = -1;
    slider->onValueChanged().AddListener([&](float v) { changed = v; });
    Step();
    // The slider spans x -200 to 200, so -100 is (-100 + 200) / 400 = 0.25 of the way, which is
    // 2.5 in a range of 10.
    Events().PointerDown(1, Screen({-100, 0}));  // a quarter along
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    EXPECT_FLOAT_EQ(changed, 2.5f);
    EXPECT_FLOAT_EQ(fill->rect.anchorMax.x, 0.25f);
    Events().PointerMove(1, Screen({500, 0}));     // no threshold, and clamped at the end
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    Events().PointerUp(1, Screen({500, 0}));
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
}

TEST_F(WidgetsTest, ATogglesGroupKeepsOneOn) {
    Node* groupNode = canvas->AddChild("group");
    auto* group = groupNode->AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        Node* n = Child(canvas, "t", {float(i) * 100 - 100, 0}, {80, 80});
        n->AddComponent<Image>();
        toggles[i] = n->AddComponent<Toggle>();
        // The starting state is set before the toggle joins the group, with just the first one on.
        toggles[i]->SetIsOnWithoutNotify(i == 0);
        toggles[i]->SetGroup(group);
    }
    Step();
    // The toggles stand at x -100, 0 and 100, so this hits the third; the group has to turn the
    // first one off.
    Events().Tap(Screen({100, 0}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    Events().Tap(Screen({100, 0}));  // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    // Lifts the rule just checked: the same tap now turns the last one off and leaves the group
    // with none on.
    group->allowSwitchOff = true;
    Events().Tap(Screen({100, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, ADropdownOpensAListAboveEverythingAndTakesTheChoice) {
    Node* n = Child(canvas, "dropdown", {0, 200}, {300, 60});
    n->AddComponent<Image>();
    Node* label = n->AddChild("Label");
    auto* caption = label->AddComponent<Text>();
    auto* dropdown = n->AddComponent<Dropdown>();
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"Daily", "Weekly", "Monthly"});
    Node* cover = Child(canvas, "cover", {0, 60}, {720, 200});  // later sibling, drawn over the list's place
    cover->AddComponent<Image>();
    int chosen = -1;
    dropdown->onValueChanged().AddListener([&](int v) { chosen = v; });
    Step();
    EXPECT_EQ(caption->GetText(), "Daily");
    Events().Tap(Screen({0, 200}));
    ASSERT_TRUE(dropdown->IsExpanded());
    // Lets the new list be laid out before a tap is aimed at one of its items.
    Step(2);
    // The second item sits one item height below the first, under the drop-down.
    float itemY = 200 - 30 - 6 - 8 - dropdown->itemHeight * 1.5f;
    // The drop-down's lower edge is at 200 - 30 = 170, and the 6 and 8 bring the first item's top
    // to 156. One and a half item heights below that is the middle of the second. The cover spans
    // y -40 to 160, so the tap reaches the item only if the list lies above it.
    Events().Tap(Screen({0, itemY}));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(caption->GetText(), "Weekly");
    // The choice and the caption are already updated by the tap itself, but the list is only
    // expected to be gone after a frame.
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    // A press outside the list closes it without a choice.
    Events().Tap(Screen({0, 200}));
    Step();
    Events().Tap(Screen({0, -500}));
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    // Still the index from the earlier choice; picking "Daily" or "Monthly" by accident would have
    // left 0 or 2.
    EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace engine::test
