// Pointer dispatch: the top-most raycast target through canvases, groups, masks and
// filters; clicks only when released over the same node; drags past the threshold;
// bubbling to the nearest handler; enter and exit along the branch.

#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "engine/input/PointerHandlers.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask2D.h"
#include "engine/widgets/ScrollRect.h"

namespace engine::test {
namespace {

std::vector<std::string> g_log;

class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { g_log.push_back(GetNode().Name() + ":" + what); }
};

class Dragger : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { g_log.push_back(GetNode().Name() + ":begin"); }
    void OnDrag(PointerEventData&) override { g_log.push_back(GetNode().Name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { g_log.push_back(GetNode().Name() + ":end"); }
};

// Refuses points within `radius` of the node's centre: a mask with a hole.
class Hole : public Component, public RaycastFilter {
public:
    float radius = 20;
    bool IsRaycastLocationValid(Vec2 screen) const override {
        Rect r = WidgetSystem::Current()->ScreenRect(GetNode());
        float dx = screen.x - (r.x + r.width / 2), dy = screen.y - (r.y + r.height / 2);
        return dx * dx + dy * dy > radius * radius;
    }
};

class PointerInputTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        g_log.clear();
        canvas = MakeCanvas();
    }
    Node* Target(Node* parent, const char* name, Vec2 centre, Vec2 size) {
        Node* n = Child(parent, name, centre, size);
        n->AddComponent<Image>();
        n->AddComponent<Recorder>();
        return n;
    }
    Node* HitAt(Vec2 canvasPoint) {
        Widgets().RebuildLayout(GetScene());
        return Widgets().Raycast(GetScene(), Screen(canvasPoint));
    }
    void Tap(Vec2 canvasPoint) {
        Events().PointerDown(1, Screen(canvasPoint));
        Events().PointerUp(1, Screen(canvasPoint));
    }
    Node* canvas = nullptr;
};

TEST_F(PointerInputTest, TheTopMostTargetIsHitThroughCanvasesGroupsMasksAndFilters) {
    Node* below = Target(canvas, "below", {0, 0}, {200, 200});
    Node* above = Target(canvas, "above", {50, 0}, {100, 100});
    EXPECT_EQ(HitAt({50, 0}), above);   // later siblings draw on top
    EXPECT_EQ(HitAt({-80, 0}), below);
    EXPECT_EQ(HitAt({300, 300}), nullptr);

    // A nested canvas sorted above draws and takes points above later siblings.
    Node* overlayHost = canvas->AddChild("overlayHost");
    overlayHost->SetSiblingIndex(0);
    overlayHost->rect.sizeDelta = {720, 1280};
    auto* sorted = overlayHost->AddComponent<Canvas>();
    sorted->overrideSorting = true;
    sorted->sortingOrder = 5;
    Node* overlay = Target(overlayHost, "overlay", {50, 0}, {40, 40});
    EXPECT_EQ(HitAt({50, 0}), overlay);
    sorted->sortingOrder = -5;
    EXPECT_EQ(HitAt({50, 0}), above);

    // A group that does not block raycasts lets points through; an interactable=false one still blocks.
    auto* group = above->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt({50, 0}), below);
    group->blocksRaycasts = true;
    group->interactable = false;
    EXPECT_EQ(HitAt({50, 0}), above);

    // Children outside a mask's rect are clipped for raycasts too.
    Node* masked = Target(above, "masked", {40, 0}, {40, 40});  // 70..110: past above's right edge at 100
    EXPECT_EQ(HitAt({105, 0}), masked);
    above->AddComponent<RectMask2D>();
    EXPECT_EQ(HitAt({105, 0}), nullptr);
    EXPECT_EQ(HitAt({95, 0}), masked);  // inside both

    // A filter with a hole passes points in the hole to what lies below.
    above->AddComponent<Hole>()->radius = 15;
    EXPECT_EQ(HitAt({50, 0}), below);
    EXPECT_EQ(HitAt({50, 35}), above);

    // Graphics that are not raycast targets are skipped.
    above->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt({50, 35}), below);
}

TEST_F(PointerInputTest, ClickOnlyWhenReleasedOverTheNodeThatTookThePress) {
    Target(canvas, "a", {-100, 0}, {100, 100});
    Target(canvas, "b", {100, 0}, {100, 100});
    Widgets().RebuildLayout(GetScene());
    Events().PointerDown(1, Screen({-100, 0}));
    Events().PointerMove(1, Screen({100, 0}));
    Events().PointerUp(1, Screen({100, 0}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));

    g_log.clear();
    Events().PointerDown(1, Screen({-100, 0}));
    Events().PointerMove(1, Screen({100, 0}));
    Events().PointerMove(1, Screen({-100, 5}));
    Events().PointerUp(1, Screen({-100, 5}));
    EXPECT_EQ(g_log.at(g_log.size() - 3), "a:up");
    EXPECT_EQ(g_log.at(g_log.size() - 2), "a:click");
}

TEST_F(PointerInputTest, OnlyThePrimaryButtonClicks) {
    Target(canvas, "a", {0, 0}, {100, 100});
    Widgets().RebuildLayout(GetScene());
    Events().PointerDown(EventSystem::kMousePointer, Screen({0, 0}), PointerButton::Right);
    Events().PointerUp(EventSystem::kMousePointer, Screen({0, 0}), PointerButton::Right);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "a:down", "a:up"}));
}

TEST_F(PointerInputTest, NotificationsBubbleToTheNearestHandler) {
    Node* button = Child(canvas, "button", {0, 0}, {200, 100});
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    Node* icon = Child(button, "icon", {0, 0}, {50, 50});
    icon->AddComponent<Image>();  // a raycast target without handlers
    Widgets().RebuildLayout(GetScene());
    EXPECT_EQ(HitAt({0, 0}), icon);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    button->GetComponent<Button>()->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, EnterAndExitReachEveryNodeOfTheBranch) {
    Node* outer = Target(canvas, "outer", {0, 0}, {300, 300});
    Target(outer, "inner", {0, 0}, {100, 100});
    Widgets().RebuildLayout(GetScene());
    Events().PointerMove(EventSystem::kMousePointer, Screen({120, 0}));
    Events().PointerMove(EventSystem::kMousePointer, Screen({0, 0}));
    Events().PointerMove(EventSystem::kMousePointer, Screen({500, 0}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer:enter", "inner:enter", "inner:exit", "outer:exit"}));
}

TEST_F(PointerInputTest, DragsStartPastTheThresholdAndCancelThePress) {
    Node* list = Child(canvas, "list", {0, 0}, {400, 400});
    list->AddComponent<Dragger>();
    Target(list, "row", {0, 0}, {300, 60});
    Widgets().RebuildLayout(GetScene());
    float threshold = Events().dragThreshold;

    Events().PointerDown(1, Screen({0, 0}));
    Events().PointerMove(1, Screen({0, threshold - 2}));
    Events().PointerUp(1, Screen({0, threshold - 2}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"row:enter", "row:down", "row:up", "row:click", "row:exit"}));

    g_log.clear();
    Events().PointerDown(1, Screen({0, 0}));
    Events().PointerMove(1, Screen({0, threshold + 2}));
    Events().PointerMove(1, Screen({0, threshold + 10}));
    Events().PointerUp(1, Screen({0, threshold + 10}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"row:enter", "row:down", "list:begin", "row:up", "list:drag", "list:drag",
                                               "list:end", "row:exit"}));
}

TEST_F(PointerInputTest, ANodeDestroyedDuringThePressIsForgotten) {
    Node* a = Target(canvas, "a", {0, 0}, {100, 100});
    Widgets().RebuildLayout(GetScene());
    Events().PointerDown(1, Screen({0, 0}));
    a->DestroyImmediate();
    Events().PointerUp(1, Screen({0, 0}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "a:down"}));
}

TEST_F(PointerInputTest, TapByNodeGoesThroughTheFrameAndReportsWhatItHit) {
    Node* button = Child(canvas, "button", {100, -200}, {200, 100});
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    Step();
    EXPECT_TRUE(presentation_->Tap(*button));
    Step();
    EXPECT_EQ(clicks, 1);
    Target(canvas, "cover", {100, -200}, {300, 300});
    Step();
    EXPECT_FALSE(presentation_->Tap(*button));  // the cover takes it, as it would a finger
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A tap by node presses that node or nothing: what covers it, a node that takes no
// pointer input, or a centre off the screen refuse it with the reason, and a cover that
// comes between the tap and its frame drops it. No press reaches anyone else.
TEST_F(PointerInputTest, ATapByNodeThatWouldLandElsewherePressesNothingAndSaysWhy) {
    Node* button = Target(canvas, "button", {0, 0}, {200, 100});
    Node* label = Child(canvas, "label", {0, 300}, {200, 100});  // no graphic
    Target(canvas, "under", {0, 300}, {400, 400});
    Node* far = Target(canvas, "far", {2000, 0}, {100, 100});
    Step();
    struct Case {
        Node* node;
        std::string refusal;
    };
    Node* cover = Target(canvas, "cover", {0, 0}, {300, 300});
    Step();
    for (const Case& c : std::vector<Case>{
             {button, "\"Canvas/cover\" covers its centre"},
             {label, "it takes no pointer input at its centre (\"Canvas/under\" would take the tap)"},
             {far, "its centre is off the screen"},
         }) {
        AutomationResult tap = presentation_->Tap(*c.node);
        EXPECT_FALSE(tap);
        EXPECT_EQ(tap.refusal, c.refusal);
    }
    Step();
    EXPECT_EQ(g_log, std::vector<std::string>{});

    cover->SetActive(false);
    Step();
    EXPECT_TRUE(presentation_->Tap(*button));
    cover->SetActive(true);  // before the frame that would deliver it
    Step();
    EXPECT_EQ(g_log, std::vector<std::string>{});
}

}  // namespace
}  // namespace engine::test
