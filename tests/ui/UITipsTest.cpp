// The tip toast and the no-network dialog, from their shipped templates.

#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ScreenFixture.h"
#include "ui/UINoNetwork.h"
#include "ui/UITips.h"

namespace screentest {
namespace {

using Tips = ScreenFixture;

engine::Node& Background(UIManager& manager) { return *manager.uiTips->GetNode().Find("tipBg"); }
engine::Text& Label(UIManager& manager) {
    return *manager.uiTips->GetNode().Find("tipBg/txtTips")->GetComponent<engine::Text>();
}

TEST_F(Tips, TheFirstTipCreatesTheToastWhichFloatsFadesAndHides) {
    Manager().ShowTips("No Ads");
    ASSERT_TRUE(Manager().uiTips);
    EXPECT_EQ(Label(Manager()).GetText(), "No Ads");
    EXPECT_TRUE(Manager().GetUIActive("UITips"));
    Seconds(1.0);
    EXPECT_GT(Background(Manager()).LocalPosition().y, 0);
    EXPECT_FLOAT_EQ(Label(Manager()).GetColor().a, 1) << "the fade waits one second";
    Seconds(0.5);
    EXPECT_LT(Label(Manager()).GetColor().a, 1);
    Seconds(0.6);
    EXPECT_FALSE(Manager().GetUIActive("UITips"));
    EXPECT_EQ(Background(Manager()).LocalPosition(), (engine::Vec3{0, 0, 0})) << "reset when hidden";
    EXPECT_FLOAT_EQ(Label(Manager()).GetColor().a, 1);
}

TEST_F(Tips, ASecondTipCutsTheFirstAndStartsOver) {
    Manager().ShowTips("first");
    Seconds(1.5);
    Manager().ShowTips("second");
    EXPECT_EQ(Label(Manager()).GetText(), "second");
    EXPECT_EQ(Background(Manager()).LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(Label(Manager()).GetColor().a, 1);
    auto* image = Background(Manager()).GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->GetColor().a, 1);
    Seconds(1.0);
    EXPECT_TRUE(Manager().GetUIActive("UITips")) << "the first tip's fade no longer hides it";
    Seconds(1.1);
    EXPECT_FALSE(Manager().GetUIActive("UITips"));
}

using NoNetwork = ScreenFixture;

TEST_F(NoNetwork, RetryWhileOfflineShowsTheDialogAgainAndOnlineRunsTheCallback) {
    engine::Application::SetNetworkOverride(false);
    EXPECT_FALSE(UIManager::CheckNetWork());
    int retried = 0;
    Manager().OpenUINoNetwork([&retried] { ++retried; });
    auto* dialog = static_cast<UINoNetwork*>(Manager().FindUI("UINoNetwork"));
    ASSERT_NE(dialog, nullptr);
    Frames(1);
    Seconds(0.4);
    dialog->OnTryAgain();
    EXPECT_TRUE(dialog->GetNode().ActiveSelf()) << "shown again";
    EXPECT_EQ(dialog->Content->LocalScale().x, 0) << "its opening replays";
    EXPECT_EQ(retried, 0);

    engine::Application::SetNetworkOverride(true);
    dialog->OnTryAgain();
    EXPECT_EQ(retried, 1);
    EXPECT_FALSE(dialog->GetNode().ActiveSelf());
}

TEST_F(NoNetwork, GetNoNetworkOpensOnlyWhenOfflineAndChecksAgainAfterARetry) {
    Manager().GetNoNetwork();
    EXPECT_FALSE(Manager().GetUIIsOpened("UINoNetwork"));
    engine::Application::SetNetworkOverride(false);
    Manager().GetNoNetwork();
    auto* dialog = static_cast<UINoNetwork*>(Manager().FindUI("UINoNetwork"));
    ASSERT_NE(dialog, nullptr);
    engine::Application::SetNetworkOverride(true);
    dialog->OnTryAgain();
    EXPECT_FALSE(Manager().GetUIActive("UINoNetwork"));
}

}  // namespace
}  // namespace screentest
