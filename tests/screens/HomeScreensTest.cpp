// The loading and home screens, the rating, feedback and notice dialogs.

#include <filesystem>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "data/LevelManager.h"
#include "engine/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "screens/UIFeedback.h"
#include "screens/UILogin.h"
#include "screens/UINotice.h"
#include "screens/UIRate.h"
#include "ui/EventName.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

using HomeScreens = HomeScreenFixture;

// Matches name and value exactly among all events recorded so far. It tells neither how often nor
// in which order they were sent, so an event left from an earlier step counts too.
bool Sent(const VoreloSDK::ScriptedSdk& sdk, const std::string& name, const std::string& value) {
    for (auto& event : sdk.Events())
        if (event.size() == 3 && event[0] == "CUSTOM" && event[1] == name && event[2] == value) return true;
    return false;
}

// Puts the loading screen under the manager's node without opening it through the manager. Returns
// null when the template cannot be loaded.
engine::Node* StartLoading(UIManager& manager) {
    auto loading = engine::Template::Load("Prefabs/UI/UILoading");
    return loading ? loading->Instantiate(&manager.GetNode()) : nullptr;
}

TEST_F(HomeScreens, LoadingFillsForFiveSecondsThenOpensHomeAndDestroysItself) {
    // A reference instead of a plain pointer, so the test can still ask about the node after the
    // screen has destroyed itself.
    engine::NodeRef loading = StartLoading(Manager())->Ref();
    Frames(1);
    EXPECT_TRUE(Sent(*sdk_, "StartLoading", "1"));
    // With the frame before it this stays just short of five seconds; the 0.3 further down takes
    // the total to about 5.1.
    Seconds(4.8);
    EXPECT_TRUE(loading);
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UILogin));
    Seconds(0.3);
    EXPECT_FALSE(loading) << "the loading screen no longer exists";
    EXPECT_TRUE(Sent(*sdk_, "LoadingFinish", "1"));
    EXPECT_TRUE(Manager().GetUIActive(UIName::UILogin));
    EXPECT_TRUE(Manager().GetUIActive(UIName::UIMainAllButton));
    EXPECT_TRUE(Manager().GetUIActive(UIName::UINotice)) << "a new player sees the notice";
    // The shared buttons must come later than home among the siblings, not merely be open.
    engine::Node& overlay = Manager().FindUI(UIName::UIMainAllButton)->GetNode();
    EXPECT_GT(overlay.SiblingIndex(), Manager().FindUI(UIName::UILogin)->GetNode().SiblingIndex());
}

TEST_F(HomeScreens, ThePlayerWhoSawTheNoticeDoesNotSeeItAgain) {
    // Set before loading starts, because the notice is decided on when home opens.
    DataManager::Instance().playerData.isFirstLogin = false;
    StartLoading(Manager());
    Seconds(5.2);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UILogin));
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UINotice));
}

TEST_F(HomeScreens, HomeShowsTheLevelAndSetsTheLayoutToPlay) {
    auto& player = DataManager::Instance().playerData;
    // The two numbers differ on purpose: the label must take level (12) and the layout realLv
    // (31), so mixing them up fails.
    player.level = 12;
    player.realLv = 31;
    auto* home = Open<UILogin>(UIName::UILogin);
    Frames(1);
    EXPECT_EQ(home->GetNode().Find("Bottom/BtnPlay/txtLevel")->GetComponent<engine::Text>()->GetText(), "LEVEL:12");
    EXPECT_EQ(LevelManager::Instance().LevelId, 31);
    EXPECT_TRUE(Sent(*sdk_, "OpenLogin", "1"));
    // Changing the field does nothing by itself; the event makes the open screen read the player
    // again.
    player.level = 13;
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    EXPECT_EQ(home->GetNode().Find("Bottom/BtnPlay/txtLevel")->GetComponent<engine::Text>()->GetText(), "LEVEL:13");
}

// The list is renewed once per calendar day: a start before the day's first level keeps
// the progress and the claims (a claimed task once paid again after a restart), and a
// day renewed before does not renew again when the clock is turned back to it.
TEST_F(HomeScreens, HomeRenewsTheTasksOncePerCalendarDay) {
    auto& data = DataManager::Instance();
    // Stands in for a restart: the clock is set first because home looks at the date when it
    // opens. The frame after the destroy lets the old screen go before a new one is made.
    auto start = [&](const char* now) {
        engine::Clock::Set(*engine::Clock::Parse(now));
        Manager().DestroyUI(UIName::UILogin);
        Frames(1);
        Open<UILogin>(UIName::UILogin);
        Frames(1);
    };
    start("2026-12-28-10:00:00");
    ASSERT_FALSE(data.allTaskInfo.empty());
    FileSaver::Instance().Flush();
    EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "TaskData.txt"));
    data.allTaskInfo[0].state = 2;     // claimed
    data.allTaskInfo[2].progress = 3;  // three spins: claimable
    data.allTaskInfo[2].state = 1;

    // Five minutes later and the last second of the same date: neither may touch the list.
    for (const char* now : {"2026-12-28-10:05:00", "2026-12-28-23:59:59"}) {
        start(now);  // no level started: lastSignDate is still empty
        EXPECT_EQ(data.allTaskInfo[0].state, 2) << now;
        EXPECT_EQ(data.allTaskInfo[2].progress, 3) << now;
        EXPECT_EQ(data.allTaskInfo[2].state, 1) << now;
    }
    // Only 22 hours after the first start but on a new date, so the renewal follows the calendar
    // and not the time passed.
    start("2026-12-29-08:00:00");
    EXPECT_EQ(data.allTaskInfo[0].state, 0) << "a new day: a fresh list";
    EXPECT_EQ(data.allTaskInfo[2].progress, 0);
    data.allTaskInfo[0].state = 2;
    // Back to the 28th and then to the 29th again. If the step back made the 28th the last renewed
    // day, the second start would renew the list and lose the claim.
    start("2026-12-28-12:00:00");
    EXPECT_EQ(data.allTaskInfo[0].state, 2) << "a day renewed before stays renewed";
    start("2026-12-29-12:00:00");
    EXPECT_EQ(data.allTaskInfo[0].state, 2);
}

TEST_F(HomeScreens, PlayWithoutABoardStaysHome) {
    std::filesystem::remove(Root() / "assets" / "Resources" / "Prefabs" / "UI" / "UIMain.json");
    // A copy of the template loaded earlier could otherwise still be served although its file is
    // gone.
    engine::Template::ClearCache();
    auto* home = Open<UILogin>(UIName::UILogin);
    Frames(1);
    home->OnPlay();
    EXPECT_TRUE(home->GetNode().ActiveSelf());
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UIMain));
    // The failed start must not leave a half-made board in the manager's list.
    EXPECT_EQ(Manager().uis.size(), 1u) << "only the home screen";
    EXPECT_TRUE(home->GetNode().ActiveSelf());
}

TEST_F(HomeScreens, RatingLightsTheStarsUpToTheTappedOne) {
    auto* rate = Open<UIRate>(UIName::UIRate);
    ASSERT_EQ(rate->imgStars.size(), 5u);
    // The index counts from 0: tapping 3 lights four stars, then tapping 1 takes it back to two.
    // So startNum is 2, and the lit stars are the first two.
    rate->OnStarClick(3);
    rate->OnStarClick(1);
    EXPECT_EQ(rate->startNum, 2);
    int lit = 0;
    for (engine::Node* star : rate->imgStars) lit += star->ActiveSelf();
    EXPECT_EQ(lit, 2);
    EXPECT_TRUE(rate->imgStars[0]->ActiveSelf());
    EXPECT_TRUE(rate->imgStars[1]->ActiveSelf());
}

TEST_F(HomeScreens, FewerThanFiveStarsOpenFeedbackAndFiveAskForTheStoreReview) {
    struct Case {
        int starIndex;  // -1: none chosen
        bool review;
    };
    // No star, four stars and five stars: only the last may ask for the store review.
    for (Case c : {Case{-1, false}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.starIndex);
        // Both dialogs are destroyed and the recorded calls cleared, so each case starts fresh and
        // the counts belong to it alone.
        Manager().DestroyUI(UIName::UIFeedback);
        Manager().DestroyUI(UIName::UIRate);
        Frames(1);
        sdk_->ClearCalls();
        auto& player = DataManager::Instance().playerData;
        player.isRated = false;
        auto* rate = Open<UIRate>(UIName::UIRate);
        if (c.starIndex >= 0) rate->OnStarClick(c.starIndex);
        rate->OnSubmit();
        EXPECT_EQ(sdk_->CountOf("GGAppReview"), c.review ? 1 : 0);
        EXPECT_EQ(Manager().GetUIActive(UIName::UIFeedback), !c.review);
        // Submitting counts as rated in all three cases, even with no star chosen.
        EXPECT_TRUE(player.isRated);
        Seconds(0.4);
        EXPECT_FALSE(Manager().GetUIActive(UIName::UIRate)) << "closed with its animation";
    }
    FileSaver::Instance().Flush();
    EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "PlayerData.txt"));
}

// The rating prompt's close control (Escape presses it) leaves without a rating: isRated
// stays as it was, nothing is asked of the store and no feedback dialog opens.
TEST_F(HomeScreens, ClosingTheRatingPromptLeavesItUnrated) {
    // Run with both values, since a close that always cleared or always set the flag would pass
    // one of them.
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated);
        Manager().DestroyUI(UIName::UIRate);
        Frames(1);
        sdk_->ClearCalls();
        DataManager::Instance().playerData.isRated = rated;
        auto* rate = Open<UIRate>(UIName::UIRate);
        // Five stars, because submitting that choice would ask for the review; closing must not.
        rate->OnStarClick(4);
        Seconds(0.4);
        Manager().OnEscape();
        Seconds(0.4);
        EXPECT_FALSE(Manager().GetUIActive(UIName::UIRate));
        EXPECT_FALSE(Manager().GetUIActive(UIName::UIFeedback));
        EXPECT_EQ(sdk_->CountOf("GGAppReview"), 0);
        EXPECT_EQ(DataManager::Instance().playerData.isRated, rated);
    }
}

TEST_F(HomeScreens, ReopenedRatingStartsWithNoStars) {
    auto* rate = Open<UIRate>(UIName::UIRate);
    rate->OnStarClick(4);
    // Closing keeps the screen, so rate stays valid and the stars have to be cleared by closing or
    // reopening, not by making a new one.
    Manager().CloseUI(UIName::UIRate);
    Manager().OpenUI(UIName::UIRate);
    EXPECT_EQ(rate->startNum, 0);
    for (engine::Node* star : rate->imgStars) EXPECT_FALSE(star->ActiveSelf());
}

TEST_F(HomeScreens, FeedbackSendsTheCommentEvenWhenEmptyAndOpensEmpty) {
    auto* feedback = Open<UIFeedback>(UIName::UIFeedback);
    Frames(1);
    feedback->OnSubmit();
    EXPECT_TRUE(Sent(*sdk_, "Feedback", ""));
    Seconds(0.4);
    EXPECT_FALSE(Manager().GetUIActive(UIName::UIFeedback));

    // The dialog was closed, not destroyed, so the same component and input field serve the second
    // and third opening.
    auto* input = feedback->GetNode().Find("BG/inputComment")->GetComponent<engine::InputField>();
    Manager().OpenUI(UIName::UIFeedback);
    input->SetText("More levels please");
    feedback->OnSubmit();
    EXPECT_TRUE(Sent(*sdk_, "Feedback", "More levels please"));
    Seconds(0.4);
    Manager().OpenUI(UIName::UIFeedback);
    // The text sent before must not come back when the dialog is opened again.
    EXPECT_EQ(input->GetText(), "");
}

TEST_F(HomeScreens, TheNoticeClearsTheFirstStartFlagAndDestroysItselfWhenClosed) {
    auto* notice = Open<UINotice>(UIName::UINotice);
    Frames(1);
    // Checked before anything is closed: showing the notice is enough to clear the flag.
    EXPECT_FALSE(DataManager::Instance().playerData.isFirstLogin);
    EXPECT_EQ(notice->GetNode().Find("BG/txtNotice")->GetComponent<engine::Text>()->GetText(), UINotice::NoticeText);
    Seconds(0.4);
    notice->Close();
    notice->Close();  // a second tap while it shrinks
    Seconds(0.4);
    EXPECT_FALSE(Manager().GetUIIsOpened(UIName::UINotice));
    // The first notice has been destroyed by now, so its pointer must not be used any more; only
    // again is valid from here on.
    auto* again = Open<UINotice>(UIName::UINotice);
    ASSERT_NE(again, nullptr) << "made anew, not the destroyed one";
    EXPECT_TRUE(again->GetNode().ActiveInHierarchy());
    FileSaver::Instance().Flush();
    EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "PlayerData.txt"));
}

}  // namespace
}  // namespace screentest
