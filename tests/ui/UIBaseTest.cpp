// The opening and closing kinds of UIBase screens.

#include "engine/Node.h"
#include "engine/widgets/CanvasGroup.h"
#include "ScreenFixture.h"

namespace screentest {
namespace {

using ScreenBase = ScreenFixture;

engine::Node& Content(TestPopup& popup) { return *popup.Content.Get(); }

TEST_F(ScreenBase, CreationFindsContentAddsAGroupAndCallsCreateThenOpen) {
    WritePopup("None", "None");
    auto* popup = Manager().GetUIComponent<TestPopup>("TestPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Content.Get(), popup->GetNode().Find("BG"));
    EXPECT_EQ(popup->canvasGroup, popup->GetNode().GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(popup->creates, 1);
    EXPECT_EQ(popup->opens, 1);
    Manager().CloseUI("TestPopup");
    EXPECT_EQ(popup->closes, 1);
    TestPopup::allCloses = 0;
    Manager().DestroyUI("TestPopup");
    Frames(1);
    EXPECT_EQ(TestPopup::allCloses, 1) << "once more when destroyed";
}

TEST_F(ScreenBase, PopInScalesOverAniTime) {
    WritePopup("PopIn", "None", 0.4f);
    auto* popup = Manager().GetUIComponent<TestPopup>("TestPopup");
    EXPECT_EQ(Content(*popup).LocalScale().x, 0);
    EXPECT_EQ(popup->opens, 1) << "the opening does not wait for its animation";
    Seconds(0.2);
    EXPECT_GT(Content(*popup).LocalScale().x, 0);
    EXPECT_LT(Content(*popup).LocalScale().x, 1);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Content(*popup).LocalScale().x, 1);
}

TEST_F(ScreenBase, FadeInTakesOneSecondWhateverAniTime) {
    WritePopup("FadeIn", "None", 0.3f);
    auto* popup = Manager().GetUIComponent<TestPopup>("TestPopup");
    EXPECT_EQ(popup->canvasGroup->alpha, 0);
    Seconds(0.5);
    EXPECT_LT(popup->canvasGroup->alpha, 1);
    EXPECT_GT(popup->canvasGroup->alpha, 0);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1);
}

struct MoveCase {
    const char* kind;
    float startX, startY;
};

class ScreenMoves : public ScreenFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ScreenMoves, MoveKindsStartOneDisplayAwayAndArriveHome) {
    WritePopup(GetParam().kind, "None");
    auto* popup = Manager().GetUIComponent<TestPopup>("TestPopup");
    const float w = static_cast<float>(popup->width), h = static_cast<float>(popup->height);
    engine::Vec3 start = Content(*popup).LocalPosition();
    EXPECT_FLOAT_EQ(start.x, GetParam().startX * w);
    EXPECT_FLOAT_EQ(start.y, GetParam().startY * h);
    Seconds(0.35);
    EXPECT_EQ(Content(*popup).LocalPosition(), (engine::Vec3{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScreenMoves,
                         ::testing::Values(MoveCase{"MoveUpIn", 0, -1}, MoveCase{"MoveDownIn", 0, 1},
                                           MoveCase{"MoveLeftIn", -1, 0}, MoveCase{"MoveRightIn", 1, 0}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(ScreenBase, ClosingKindsHideAfterTheirAnimationAndRestoreWhatTheyChanged) {
    struct Case {
        const char* kind;
        float seconds;
    };
    for (Case c : {Case{"PopOut", 0.3f}, Case{"FadeOut", 1.0f}, Case{"MoveUpOut", 0.3f}, Case{"MoveLeftOut", 0.3f}}) {
        SCOPED_TRACE(c.kind);
        Manager().DestroyUI("TestPopup");
        Frames(1);
        WritePopup("None", c.kind);
        auto* popup = Manager().GetUIComponent<TestPopup>("TestPopup");
        int calls = 0;
        popup->DoCloseUI([&calls] { ++calls; });
        Seconds(c.seconds * 0.5);
        EXPECT_TRUE(popup->GetNode().ActiveSelf()) << "still animating";
        Seconds(c.seconds * 0.5 + 0.05);
        EXPECT_FALSE(popup->GetNode().ActiveSelf());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Content(*popup).LocalScale(), (engine::Vec3{1, 1, 1}));
        EXPECT_EQ(Content(*popup).LocalPosition(), (engine::Vec3{0, 0, 0}));
        EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1);
    }
}

TEST_F(ScreenBase, ClosingWithNoneHidesAtOnceAndCallsBack) {
    WritePopup("None", "None");
    auto* popup = Manager().GetUIComponent<TestPopup>("TestPopup");
    int calls = 0;
    popup->DoCloseUI([&calls] { ++calls; });
    EXPECT_FALSE(popup->GetNode().ActiveSelf());
    EXPECT_EQ(calls, 1);
    popup->DoCloseUI();  // no callback is fine
}

TEST_F(ScreenBase, PauseStopsPointerInputAndResumeBringsItBack) {
    WritePopup("None", "None");
    auto* popup = Manager().GetUIComponent<TestPopup>("TestPopup");
    popup->OnPause();
    EXPECT_FALSE(popup->canvasGroup->blocksRaycasts);
    popup->OnResume();
    EXPECT_TRUE(popup->canvasGroup->blocksRaycasts);
}

}  // namespace
}  // namespace screentest
