// The skin try-out: when the after-win queue offers it, and the trial an advert pays for.

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/SkinArt.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/AfterWinQueue.h"
#include "screens/UITryOutSkin.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

class TryOutSkin : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        // Loads the skin list, which both the offer and the choice of a skin to try depend on.
        // Tests then change its states directly.
        DataManager::Instance().GetAllSkinInfo();
    }
    UITryOutSkin* Show() {
        auto* screen = Manager().GetUIComponent<UITryOutSkin>(UIName::UITryOutSkin);
        Frames(1);
        return screen;
    }
    void Tap(UITryOutSkin& screen, const char* path) {
        screen.GetNode().Find(path)->GetComponent<engine::Button>()->onClick().Invoke();
    }
    // Gives an empty text when the image has no sprite, so a missing icon shows up as a failed
    // comparison and not as a null access.
    std::string Icon(UITryOutSkin& screen) {
        auto sprite = screen.GetNode().Find("BG/imgIcon")->GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->Name() : "";
    }
};

TEST_F(TryOutSkin, OfferedAfterEveryFifthWinWhileASkinIsNotOwnedAndNoTrialIsOn) {
    auto& data = DataManager::Instance();
    EXPECT_FALSE(UITryOutSkin::Offered(4));
    EXPECT_TRUE(UITryOutSkin::Offered(5));
    EXPECT_TRUE(UITryOutSkin::Offered(10));
    data.playerData.isTryOutSkin = true;
    EXPECT_FALSE(UITryOutSkin::Offered(10)) << "a trial is on";
    data.playerData.isTryOutSkin = false;
    // State 3 and above counts as owned here. The max raises lower states and leaves higher ones
    // alone.
    for (SkinInfo& skin : data.allSkinInfo) skin.state = std::max(skin.state, 3);
    EXPECT_FALSE(UITryOutSkin::Offered(10)) << "every skin owned";
    // Reloads the list so that skins are again free to offer. Otherwise the queue below would have
    // no try-out to show.
    data.GetAllSkinInfo();

    // On the game's queue: a win due for the coin bonus too shows the bonus alone.
    RegisterAfterWinEntries();
    AfterWinQueue queue;
    queue.OnWin({5, 6});
    EXPECT_EQ(queue.Waiting(), (std::vector<std::string_view>{UIName::UITryOutSkin}));
    // A fresh queue, because the first one still holds its waiting screen. Fifteen is a multiple
    // of five too, so this shows the bonus taking the place of the try-out.
    AfterWinQueue other;
    other.OnWin({15, 16});
    EXPECT_EQ(other.Waiting(), (std::vector<std::string_view>{UIName::UICoinBonus}));
}

TEST_F(TryOutSkin, AnAdvertWatchedStartsTheTrialOfTheOfferedSkinAndClosesThePopUp) {
    auto& player = DataManager::Instance().playerData;
    sdk_->SetRewardReady(true);
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    // Remembered before the advert is answered, so that the trial can be compared with the skin
    // that was on offer.
    const int offered = screen->skinId;
    ASSERT_GE(offered, 1) << "a skin not owned";
    EXPECT_EQ(Icon(*screen), std::to_string(offered + 1)) << "Image/TryOutSkin/<id + 1>";
    Tap(*screen, "BG/btnTryOut");
    ASSERT_TRUE(sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward));
    // The reward is handled over the next frames, and the half second leaves time for the pop-up
    // to close before it is checked.
    Frames(3);
    Seconds(0.5);
    EXPECT_TRUE(player.isTryOutSkin);
    EXPECT_EQ(player.tryOutSkinId, offered);
    EXPECT_EQ(SkinArt::DrawnSkin(player), offered);
    EXPECT_FALSE(Manager().GetUIActive(UIName::UITryOutSkin));
    int opened = 0, clicked = 0;
    for (auto& event : sdk_->Events()) {
        // Each comparison adds 0 or 1, so the totals also catch an event that is sent twice.
        opened += event[1] == "OpenTryOutSkin";
        clicked += event[1] == "ClickTryoutSkin";
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(clicked, 1);

    // Selecting a skin in the shop ends the trial.
    DataManager::Instance().CheckSkinByID(0);
    EXPECT_FALSE(player.isTryOutSkin);
    EXPECT_EQ(SkinArt::DrawnSkin(player), 0);
}

TEST_F(TryOutSkin, WithEverySkinOwnedNothingIsOfferedAndTheButtonAsksForNoAdvert) {
    for (SkinInfo& skin : DataManager::Instance().allSkinInfo) skin.state = 3;
    // An advert is ready, so the missing request below can be put down to there being no skin to
    // try. With an id of -1 the icon is number -1 + 1 = 0.
    sdk_->SetRewardReady(true);
    auto* screen = Show();
    EXPECT_EQ(screen->skinId, -1);
    EXPECT_EQ(Icon(*screen), "0") << "Image/TryOutSkin/0";
    Tap(*screen, "BG/btnTryOut");
    EXPECT_EQ(sdk_->CountOf("ShowRewardVideoAd"), 0);
}

}  // namespace
}  // namespace screentest
