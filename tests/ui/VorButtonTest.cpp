// VorButton's repeat guards and UGUIEventListener's callbacks, driven by real pointer
// input through the presentation.

#include <vector>

#include "../engine/presentation/PresentationFixture.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"
#include "ui/UGUIEventListener.h"
#include "ui/VorButton.h"

namespace engine::test {
namespace {

class VorButtonTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        Node* canvas = MakeCanvas();
        node = Child(canvas, "btn", {0, 0}, {200, 100});
        node->AddComponent<Image>();
        button = node->AddComponent<VorButton>();
        button->onClick().AddListener([this] { ++clicks; });
        Step();
    }
    void TapAfter(double seconds, PointerButton pointer = PointerButton::Left) {
        if (seconds > 0) engine_->StepSeconds(seconds);
        Events().PointerDown(EventSystem::kMousePointer, Screen({0, 0}), pointer);
        Events().PointerUp(EventSystem::kMousePointer, Screen({0, 0}), pointer);
    }
    Node* node = nullptr;
    VorButton* button = nullptr;
    int clicks = 0;
};

TEST_F(VorButtonTest, TheRepeatIntervalRejectsTapsThatComeTooSoon) {
    button->重复触碰间隔 = 1;
    TapAfter(1.5);
    TapAfter(0.5);
    EXPECT_EQ(clicks, 1);
    TapAfter(1.2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(VorButtonTest, TouchOnceAcceptsOnlyTheFirstTapOfItsLife) {
    button->只能触碰一次 = true;
    TapAfter(0);
    TapAfter(2);
    TapAfter(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(VorButtonTest, TouchOnceSpendsItsTapEvenWhenTheIntervalRejectsIt) {
    button->只能触碰一次 = true;
    button->重复触碰间隔 = 5;
    TapAfter(0.5);  // within 5 s of start-up: rejected, and the one tap is gone
    TapAfter(10);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isFirst);
}

TEST_F(VorButtonTest, SecondaryButtonsAndInertButtonsDoNothing) {
    TapAfter(0, PointerButton::Right);
    TapAfter(0, PointerButton::Middle);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(false);
    TapAfter(0);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    node->SetActive(false);
    BaseEventData submit;
    button->OnSubmit(submit);
    EXPECT_EQ(clicks, 0);
}

TEST_F(VorButtonTest, SubmitClicksAndShowsThePressedLookForTheFade) {
    auto* image = node->GetComponent<Image>();
    BaseEventData submit;
    button->OnSubmit(submit);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->Tint(), button->colors.pressedColor);
    engine_->StepSeconds(button->colors.fadeDuration + 0.05);
    EXPECT_EQ(image->Tint(), button->colors.normalColor);
}

TEST_F(VorButtonTest, ListenerGetReturnsTheSameComponentAndFiltersClicks) {
    UGUIEventListener* listener = UGUIEventListener::Get(node);
    EXPECT_EQ(UGUIEventListener::Get(*node), listener);
    std::vector<const char*> seen;
    listener->onDown = [&](PointerEventData&) { seen.push_back("down"); };
    listener->onUp = [&](PointerEventData&) { seen.push_back("up"); };
    listener->onClick = [&](PointerEventData&) { seen.push_back("click"); };
    listener->onEnter = [&](PointerEventData&) { seen.push_back("enter"); };

    UGUIEventListener::ClickListenerHandle() = [](PointerEventData&) { return false; };
    TapAfter(0);
    UGUIEventListener::ClickListenerHandle() = nullptr;
    EXPECT_EQ(seen, (std::vector<const char*>{"enter", "down", "up"}));

    seen.clear();
    TapAfter(0);
    EXPECT_EQ(seen, (std::vector<const char*>{"down", "up", "click"}));

    seen.clear();
    listener->SetEventNil();
    TapAfter(0);
    EXPECT_EQ(seen, (std::vector<const char*>{"down", "up"}));
}

TEST_F(VorButtonTest, ListenerReportsDragsOfItsWidget) {
    auto* listener = UGUIEventListener::Get(node);
    int starts = 0, drags = 0, ends = 0;
    listener->onStartDrag = [&](PointerEventData&) { ++starts; };
    listener->onDrag = [&](PointerEventData&) { ++drags; };
    listener->onEndDrag = [&](PointerEventData&) { ++ends; };
    Events().PointerDown(1, Screen({0, 0}));
    Events().PointerMove(1, Screen({40, 0}));
    Events().PointerUp(1, Screen({40, 0}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace engine::test
