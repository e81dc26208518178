// The queue of pop-ups after a won level: which win offers what, one per win, each at its
// moment and never over another, and the board opening the waiting one once its deal has landed.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "data/DataManager.h"
#include "game/AfterWinQueue.h"
#include "game/UIMain.h"
#include "ui/UIName.h"

namespace boardtest {
namespace {

// Entries whose pop-ups are flags: opening one sets it, a test closes it by hand.
struct FakeScreens {
    std::map<std::string, bool> open;
    std::vector<std::string> opened;

    AfterWinQueue::Entry Make(std::string name, int order, AfterWinQueue::Moment moment,
                              std::function<bool(const AfterWinQueue::Win&)> offer) {
        AfterWinQueue::Entry entry{.name = name, .order = order, .moment = moment, .offer = std::move(offer)};
        entry.open = [this, name] {
            open[name] = true;
            opened.push_back(name);
        };
        entry.isOpen = [this, name] { return open[name]; };
        return entry;
    }
    // The game's own entries, with their rules, opening flags instead of screens.
    std::vector<AfterWinQueue::Entry> Game() {
        std::vector<AfterWinQueue::Entry> entries;
        for (auto& entry : AfterWinQueue::Registered())
            entries.push_back(Make(entry.name, entry.order, entry.moment, entry.offer));
        return entries;
    }
};

class AfterWin : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Instance().playerData.isOrganic = false;  // a player the rating asks
        RegisterAfterWinEntries();
    }
    FakeScreens screens;
};

TEST_F(AfterWin, TheGameOffersTheRatingAtItsLevelAndTheCoinBonusEveryThirdWin) {
    struct Case {
        int won;
        bool organic, rated;
        const char* offered;  // "" for nothing
        bool atOnce;
    } cases[] = {
        {1, false, false, "", false},
        {2, false, false, "", false},
        {3, false, false, "UICoinBonus", false},
        {4, false, false, "UIRate", true},
        {4, true, false, "", false},   // an organic player is not asked
        {4, false, true, "", false},   // nor one who rated
        {6, false, false, "UICoinBonus", false},
        {7, false, false, "", false},
        {300, false, true, "UICoinBonus", false},
    };
    for (const Case& c : cases) {
        auto& player = DataManager::Instance().playerData;
        player.isOrganic = c.organic;
        player.isRated = c.rated;
        FakeScreens fakes;
        AfterWinQueue queue(fakes.Game());
        queue.OnWin({.wonLevel = c.won, .level = c.won + 1});
        const std::string offered = c.offered;
        if (c.atOnce) {
            EXPECT_EQ(fakes.opened, std::vector<std::string>{offered}) << c.won;
            EXPECT_TRUE(queue.Idle()) << c.won;
        } else {
            EXPECT_TRUE(fakes.opened.empty()) << c.won << ": nothing opens before the next deal has landed";
            const std::vector<std::string_view> waiting = queue.Waiting();
            EXPECT_EQ(waiting.size(), offered.empty() ? 0u : 1u) << c.won;
            if (!waiting.empty()) {
                EXPECT_EQ(waiting[0], offered) << c.won;
            }
        }
    }
}

TEST_F(AfterWin, AWinOffersOnlyTheFirstEntryThatTakesItAndNoneOnTheRatingsWin) {
    using Moment = AfterWinQueue::Moment;
    auto every = [](const AfterWinQueue::Win&) { return true; };
    auto entries = screens.Game();
    entries.push_back(screens.Make("TryOut", 20, Moment::AfterDeal, every));
    entries.push_back(screens.Make("Early", 5, Moment::AfterDeal, every));
    AfterWinQueue queue(std::move(entries));

    queue.OnWin({.wonLevel = 4, .level = AfterWinRules::RateAtLevel});
    EXPECT_EQ(screens.opened, std::vector<std::string>{"UIRate"});
    screens.open["UIRate"] = false;
    queue.Poll(true);
    EXPECT_EQ(screens.opened.size(), 1u) << "the rating's win offers nothing over the next deal";

    queue.OnWin({.wonLevel = 6, .level = 7});
    queue.Poll(true);
    EXPECT_EQ(screens.opened.back(), "Early") << "order decides, not the coin bonus's own rule";
    EXPECT_TRUE(queue.Idle());
}

TEST_F(AfterWin, AWaitingPopUpOpensWhenTheBoardIsInViewAndTheEarlierOneHasClosed) {
    using Moment = AfterWinQueue::Moment;
    auto every = [](const AfterWinQueue::Win&) { return true; };
    AfterWinQueue queue({screens.Make("First", 0, Moment::AfterDeal, every)});

    queue.OnWin({.wonLevel = 10, .level = 11});
    queue.Poll(false);
    EXPECT_TRUE(screens.opened.empty()) << "still dealing, or covered";
    queue.Poll(true);
    EXPECT_EQ(screens.opened.size(), 1u);
    EXPECT_EQ(queue.Showing(), "First");

    // Two more wins while it stays open (a player who leaves it up and plays on is not
    // possible on the phone, but nothing may pile up): each waits its turn.
    queue.OnWin({.wonLevel = 11, .level = 12});
    queue.OnWin({.wonLevel = 12, .level = 13});
    for (int frame = 0; frame < 5; ++frame) queue.Poll(true);
    EXPECT_EQ(screens.opened.size(), 1u);
    screens.open["First"] = false;
    queue.Poll(true);
    EXPECT_EQ(screens.opened.size(), 2u);
    queue.Poll(true);
    EXPECT_EQ(screens.opened.size(), 2u) << "the second is showing now";
    screens.open["First"] = false;
    queue.Poll(true);
    EXPECT_EQ(screens.opened.size(), 3u);
    EXPECT_TRUE(queue.Idle());
}

TEST_F(AfterWin, AnEntryThatCannotOpenIsDroppedAndTheNextIsNotHeldBack) {
    using Moment = AfterWinQueue::Moment;
    auto every = [](const AfterWinQueue::Win&) { return true; };
    AfterWinQueue::Entry broken = screens.Make("Broken", 0, Moment::AfterDeal, every);
    broken.open = [] {};  // no template: the manager logs it and opens nothing
    AfterWinQueue queue({broken});
    queue.OnWin({.wonLevel = 1, .level = 2});
    queue.Poll(true);
    EXPECT_TRUE(queue.Idle());
    EXPECT_EQ(queue.Showing(), "");
    queue.OnWin({.wonLevel = 2, .level = 3});
    queue.Poll(true);
    EXPECT_TRUE(queue.Idle());
}

TEST_F(AfterWin, RegisteringANameAgainReplacesItsEntry) {
    const size_t before = AfterWinQueue::Registered().size();
    RegisterAfterWinEntries();
    EXPECT_EQ(AfterWinQueue::Registered().size(), before);
    AfterWinQueue::Register({.name = "TryOut", .order = 20});
    const auto entries = AfterWinQueue::Registered();
    ASSERT_EQ(entries.size(), before + 1);
    EXPECT_EQ(entries.back().name, "TryOut");
    EXPECT_EQ(entries.front().name, UIName::UIRate);
}

// The board with a stand-in coin bonus: it opens only once the next level's deal has landed
// and no other screen covers the board.
class AfterWinBoard : public BoardFixture {};

TEST_F(AfterWinBoard, TheWaitingPopUpOpensOverTheNextDealOnceItHasLanded) {
    UIMain& b = OpenBoard(3);
    bool open = false;
    int opened = 0;
    b.afterWin = AfterWinQueue({{.name = "Bonus",
                                 .offer = [](const AfterWinQueue::Win& w) { return w.wonLevel == 3; },
                                 .open = [&] { open = true, ++opened; },
                                 .isOpen = [&] { return open; }}});
    b.LevelUp();
    EXPECT_EQ(DataManager::Instance().playerData.level, 4);
    Frames(2);
    EXPECT_TRUE(b.IsDealing());
    EXPECT_EQ(opened, 0) << "not while the deal flies in";
    Seconds(UIMain::DealWaitSeconds - 0.1);
    EXPECT_EQ(opened, 0);
    Manager().OpenUI(UIName::UIPause, false);
    Seconds(0.5);
    EXPECT_FALSE(b.IsDealing());
    EXPECT_EQ(opened, 0) << "the pause screen covers the board";
    Manager().CloseUI(UIName::UIPause);
    Frames(2);
    EXPECT_EQ(opened, 1);
    Seconds(1);
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace boardtest
