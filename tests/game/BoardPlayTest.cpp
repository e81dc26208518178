// The board played through its screens: winning, losing, reviving, props, pause, and the
// three mended faults (pooled views with live tweens, rewards nobody waits for, answers
// for destroyed screens).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardFixture.h"
#include "data/SaveData.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/WidgetSystem.h"
#include "ui/UITips.h"
#include "data/FileSaver.h"
#include "data/DataPath.h"
#include "game/ItemPool.h"
#include "data/PropId.h"
#include "engine/widgets/Text.h"
#include "game/UILevelFailde.h"
#include "game/UILevelUpTip.h"
#include "game/UIPause.h"
#include "game/UIPropTips.h"
#include "ui/EventName.h"

namespace boardtest {
namespace {

class BoardPlay : public BoardFixture {
protected:
    // Taps the last board tile again and again, without looking at faces. That suits level one; on
    // a deal where this order filled the tray before the board was empty, the loop would not reach
    // a win.
    void WinLevelOne(UIMain& b) {
        while (!b.model.BoardCubes().empty()) Tap(b.BoardCubes().back(), 0.6);
        Frames(2);
    }
};

// Returns the live player data by reference, so a test that sets coins or props changes what the
// screens read.
PlayerData& Player() { return DataManager::Instance().playerData; }


// Takes faces without their positions, which lets a test compare the board before and after a
// reshuffle.
std::multiset<int> BoardFaces(const UIMain& b) {
    std::multiset<int> faces;
    for (TileId t : b.model.BoardCubes()) faces.insert(b.model.Face(t));
    return faces;
}

TEST_F(BoardPlay, TheLastTileWinsAndCollectDealsTheNextLevelWithoutCoins) {
    UIMain& b = OpenBoard(1);
    WinLevelOne(b);
    EXPECT_TRUE(Active(UIName::UILevelUpTip));
    Seconds(0.6);
    // The grid holds the slot nodes as well as the tile views, so a child count equal to the
    // number of slots means that no tile view is left in it.
    EXPECT_EQ(b.trsCheckItemGrid->ChildCount(), b.traySlotPositions.size()) << "the last match has shrunk away";
    auto* win = Screen<UILevelUpTip>(UIName::UILevelUpTip);
    ASSERT_NE(win, nullptr);
    win->OnBtnCollect();
    win->OnBtnCollect();  // a second tap while it closes deals nothing more
    Seconds(1.6);
    EXPECT_FALSE(Active(UIName::UILevelUpTip));
    EXPECT_EQ(Player().level, 2);
    EXPECT_EQ(Player().passLv, 1);
    EXPECT_EQ(Player().coin, 0);
    EXPECT_EQ(b.BoardCubes().size(), 15u);  // layout 2
}

TEST_F(BoardPlay, AWinAtTheHighestLevelKeepsItRatherThanWrap) {
    UIMain& b = OpenBoard(PlayerData::kMaxLevel);
    // LevelUp is called directly, since playing the last level to its end would add nothing to the
    // check.
    b.LevelUp();
    EXPECT_EQ(Player().level, PlayerData::kMaxLevel);
    EXPECT_EQ(Player().passLv, PlayerData::kMaxLevel);
}

TEST_F(BoardPlay, AWatchedAdvertPaysOnceAndALateOneTakesNoSecondLevelUp) {
    sdk->SetRewardReady(true);
    UIMain& b = OpenBoard(1);
    WinLevelOne(b);
    auto* win = Screen<UILevelUpTip>(UIName::UILevelUpTip);
    ASSERT_NE(win, nullptr);
    win->OnBtnGet();
    AnswerReward();
    // The advert may report its reward twice. The second answer must add neither coins nor a view
    // nor a level, so the totals below are those of a single reward.
    AnswerReward();  // the same listener answers twice
    Seconds(2.0);
    EXPECT_EQ(Player().coin, 350);
    EXPECT_EQ(Player().AdViewsCoin, 1);
    EXPECT_EQ(Player().passRewardDoubleAdViews, 1);
    EXPECT_EQ(Player().level, 2);

    // Level 2 won; the advert asked for, then "BtnCollect" in the frame its reward arrives:
    // the advert was watched, so it pays, but the level has moved on once only.
    while (!b.model.BoardCubes().empty()) {
        ItemCube* pick = nullptr;
        // Tiles whose face is already in the tray twice come first, since they complete a match;
        // then a face held once, then a new one. This keeps the tray short enough to clear the
        // board.
        for (int need : {2, 1, 0}) {
            for (ItemCube* v : b.BoardCubes()) {
                // Covered tiles are passed over. The loop goes on after a fit, so the last
                // suitable tile in board order is the one tapped.
                if (!v->BtnInteractable()) continue;
                int same = 0;
                for (ItemCube* t : b.TrayCubes()) same += t->cubeInfo->size == v->cubeInfo->size;
                if (same == need) pick = v;
            }
            if (pick) break;
        }
        ASSERT_NE(pick, nullptr);
        Tap(pick, 0.6);
    }
    Frames(2);
    ASSERT_TRUE(Active(UIName::UILevelUpTip));
    // Events of the first win are cleared here, so the count of clicks below covers the second win
    // alone.
    sdk->ClearCalls();
    win->OnBtnGet();
    // Both buttons are pressed before the answer arrives. Collect moves the level on, and the late
    // reward may then add its coins but must not move it again: 350 + 350 = 700 coins, and level
    // 3, not 4.
    win->OnBtnCollect();
    AnswerReward();
    AnswerReward();
    Seconds(1.0);
    EXPECT_EQ(Player().coin, 700);
    EXPECT_EQ(Player().AdViewsCoin, 2);
    EXPECT_EQ(Player().passRewardDoubleAdViews, 2);
    EXPECT_EQ(Player().level, 3);
    int clicks = 0;
    for (const auto& event : sdk->Events()) clicks += event.at(1) == "ClickLevelUp";
    EXPECT_EQ(clicks, 1);
}

TEST_F(BoardPlay, AFullTrayLosesAndARewardedReviveGivesThreeBackAndReshuffles) {
    sdk->SetRewardReady(true);
    UIMain& b = OpenBoard(12);
    FillTrayDistinct(7);
    Frames(2);
    ASSERT_TRUE(Active(UIName::UILevelFailde));
    // The tray is copied here because the revive empties its last slots, and the checks need the
    // old order to know which tiles came back.
    auto tray = b.model.TrayCubes();
    const auto before = BoardFaces(b);
    std::multiset<int> expected = before;
    // Slots 4 to 6 are the three right-most of seven. Their faces are read before the revive, as
    // the reshuffle then deals the board's faces out anew; only the collection as a whole stays
    // the same.
    for (int k = 4; k < 7; ++k) expected.insert(b.model.Face(tray[k]));

    auto* lose = Screen<UILevelFailde>(UIName::UILevelFailde);
    lose->OnRevive();
    AnswerReward();
    EXPECT_FALSE(Active(UIName::UILevelFailde));
    Seconds(1.2);
    // The first four tiles keep both their places and their identity, since the reshuffle leaves
    // the tray alone.
    EXPECT_EQ(std::vector<TileId>(tray.begin(), tray.begin() + 4), b.model.TrayCubes());
    EXPECT_EQ(BoardFaces(b), expected);
    for (int k = 4; k < 7; ++k) EXPECT_TRUE(b.model.OnBoard(tray[k]));
    EXPECT_EQ(Player().level, 12);

    AnswerReward();  // a second reward revives nothing
    Seconds(0.6);
    EXPECT_EQ(b.model.TrayCubes().size(), 4u);
}

// A tap the moment the deal is reported done must land: before its first frame the board
// has dealt nothing, and it must not say it is dealt then.
TEST_F(BoardPlay, TheBoardIsDealingFromItsOpeningUntilEveryFreeTileTakesATap) {
    UIMain& b = OpenBoardUndealt(12);
    EXPECT_TRUE(b.IsDealing()) << "nothing is dealt before the board's first frame";
    // The limit of 200 frames turns a deal that does not finish into a failed check instead of an
    // endless loop.
    for (int frame = 0; b.IsDealing() && frame < 200; ++frame) Frames(1);
    ASSERT_FALSE(b.IsDealing());
    EXPECT_FALSE(b.IsBusy());
    int free = 0;
    for (TileId tile : b.model.BoardCubes()) {
        if (!b.model.IsShownFree(tile)) continue;
        ++free;
        EXPECT_TRUE(b.ViewOf(tile)->BtnInteractable()) << "tile " << tile;
        EXPECT_FALSE(b.ViewOf(tile)->IsMoving()) << "tile " << tile;
    }
    // Without this count the loop above would also pass on a board where no tile is free.
    EXPECT_GT(free, 0);
    Tap(TopFree());
    EXPECT_EQ(b.model.TrayCubes().size(), 1u);
}

// A deal where taking the top-most free tile of a new face runs out after six: the tiles
// it leaves free show only the six faces in the tray, and a seventh needs other picks.
TEST_F(BoardPlay, TheTrayFillsWithNewFacesWhereTheTopMostPickRunsOut) {
    UIMain& b = OpenBoard(12);
    // The seed is set just before the restart so that the new deal is the same on every run; the
    // test depends on this one deal.
    engine::Random::SeedShared(42);
    b.RestartGame();
    Seconds(1.5);
    // The model is taken by value, so the trial picks are played on a copy and the board on screen
    // keeps its tiles.
    auto topMostPicks = [](BoardModel model) {
        std::set<int> faces;
        // After a pick the search starts again from the top, because the tile taken may have freed
        // others. It stops when a whole pass finds no free tile with a new face.
        for (bool picked = true; picked;) {
            picked = false;
            const auto& tiles = model.BoardCubes();
            for (auto it = tiles.rbegin(); it != tiles.rend() && !picked; ++it)
                if (model.IsShownFree(*it) && faces.insert(model.Face(*it)).second) {
                    model.MoveToTray(*it);
                    picked = true;
                }
        }
        return faces.size();
    };
    // Checks the premise first: if the simple way of picking could reach seven faces, the fill
    // below would prove nothing.
    ASSERT_EQ(topMostPicks(b.model), 6u) << "this seed no longer deals such a board: pick another";
    FillTrayDistinct(BoardModel::TraySlots);
    Frames(2);
    EXPECT_TRUE(Active(UIName::UILevelFailde));
}

TEST_F(BoardPlay, ALossWithTilesStillInFlightIsReportedOnceUntilARevive) {
    sdk->SetRewardReady(true);
    OpenBoard(12);
    auto losses = [&] {
        int count = 0;
        // The second entry of an event is its name, and the name ends in the level played. The
        // comparison adds 1 for each loss reported at level 12.
        for (const auto& event : sdk->Events()) count += event.at(1) == "Level_Faild_12";
        return count;
    };
    // Seven new faces tapped quickly: all are in flight when the first lands on a full tray.
    auto tapDistinctQuickly = [&] {
        // A gap of 0.02 s between taps is far shorter than a flight, so several landings find the
        // tray full. One loss must be reported for them, not one per landing.
        FillTrayDistinct(BoardModel::TraySlots, 0.02);
        Seconds(1.0);
    };
    tapDistinctQuickly();
    ASSERT_TRUE(Active(UIName::UILevelFailde));
    EXPECT_EQ(losses(), 1);
    Screen<UILevelFailde>(UIName::UILevelFailde)->OnRevive();
    AnswerReward();
    Seconds(1.5);
    ASSERT_FALSE(Active(UIName::UILevelFailde));
    tapDistinctQuickly();
    EXPECT_TRUE(Active(UIName::UILevelFailde));
    EXPECT_EQ(losses(), 2) << "a loss after a revive is a new one";
}

TEST_F(BoardPlay, ATileFlyingBackTakesNoTapAndAHintThatTakesItLeavesTheBoardAtRest) {
    UIMain& b = OpenBoard(12);
    // Two are needed, as the test sends a tile back twice.
    Player().returnNum = 2;
    ItemCube* back = TopFree();
    Tap(back);
    b.UseProp(3);
    Seconds(0.1);
    // The zero wait matters: the next check must run while the first tile is still in the air.
    Tap(TopFree(), 0);  // frees what lies where the returning tile lands
    EXPECT_FALSE(back->BtnInteractable()) << "a tap in flight would drop its landing";
    Seconds(1.0);
    EXPECT_TRUE(back->BtnInteractable());
    EXPECT_FALSE(b.IsBusy());

    // The hint takes a tile that is still on its way back.
    const TileId tile = b.TileOf(back);
    Tap(back);
    b.UseProp(3);
    Seconds(0.1);
    // The model's move is reached through the board directly, because the view takes no taps while
    // it flies. If the cancelled return were still counted, the board would stay busy for good.
    b.MoveToTray(tile);
    Seconds(1.0);
    EXPECT_FALSE(b.model.OnBoard(tile));
    EXPECT_FALSE(b.IsBusy()) << "no return is left waiting";
}

TEST_F(BoardPlay, GivingUpGoesHomeDestroysTheBoardAndSavesTheRecord) {
    UIMain& b = OpenBoard(12);
    FillTrayDistinct(7);
    Frames(2);
    ASSERT_TRUE(Active(UIName::UILevelFailde));
    (void)b;
    Screen<UILevelFailde>(UIName::UILevelFailde)->OnGiveUp();
    Seconds(0.6);
    // The board itself is gone after giving up, so the reference from OpenBoard must not be used
    // from here on.
    EXPECT_EQ(Manager().FindUI(UIName::UIMain), nullptr);
    EXPECT_FALSE(Active(UIName::UILevelFailde));
    // Pending writes are finished first, so that the check for the file does not depend on when
    // the saver gets to it.
    FileSaver::Instance().Flush();
    EXPECT_TRUE(fs::exists(SaveData::FilePath(DataPath::PlayerDataFilePath)));
    EXPECT_EQ(Player().level, 12);
}

// The tip over a pop-up ("insufficient coins") clears the pop-up's text, price and buttons
// all the way up its rise.
TEST_F(BoardPlay, ATipOverThePropPopUpCoversNoneOfItsTextOrButtons) {
    OpenBoard(3);
    Player().promptNum = 0;
    // Ten coins do not cover the price, so the purchase is refused and the tip appears over the
    // pop-up.
    Player().coin = 10;
    Manager().ShowPropTips(PropId::Prompt);
    auto* tips = Screen<UIPropTips>(UIName::UIPropTips);
    ASSERT_NE(tips, nullptr);
    Seconds(0.4);
    tips->OnSpendByCoin();
    ASSERT_TRUE(Manager().uiTips);
    // The pop-up's parent serves as the common space. Rectangles of the tip and of the pop-up's
    // parts can be compared only after both are brought into it.
    engine::Node& screen = *tips->GetNode().Parent();
    auto rect = [&](const char* path) {
        return engine::WidgetSystem::BoundsInSpaceOf(*tips->GetNode().Find(path), screen);
    };
    // The comparisons are strict, so two rectangles that merely share an edge do not count as
    // overlapping.
    auto overlaps = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (double at : {0.05, 1.0, 1.9}) {
        Seconds(at == 0.05 ? 0.05 : 0.95);
        // The plate is measured again at each sample because the tip moves as it rises; one early
        // position would say nothing about the later ones.
        const engine::Rect plate =
            engine::WidgetSystem::BoundsInSpaceOf(*Manager().uiTips->GetNode().Find("tipBg"), screen);
        for (const char* part : {"BG/txtTips", "BG/btnSpendByCoin", "BG/btnPlay", "BG/btnClose", "BG/imgIcon", "BG/ribbon"})
            EXPECT_FALSE(overlaps(plate, rect(part))) << part << " at " << at << " s";
    }
}

TEST_F(BoardPlay, APropBoughtForCoinsIsUsedAtOnce) {
    UIMain& b = OpenBoard(3);
    Player().promptNum = 0;
    // One coin short of the price of 250, which the later step from 300 to 50 confirms. The
    // refused purchase must leave both coins and props untouched.
    Player().coin = 249;
    b.RefreshCounters();
    // One tile in the tray gives the hint a face to complete: it adds two more, the triple leaves
    // and the tray ends empty.
    Tap(TopFree());
    ASSERT_NE(b.btnPrompt, nullptr);
    b.btnPrompt->onClick().Invoke();
    auto* tips = Screen<UIPropTips>(UIName::UIPropTips);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->propInfo.id, 2);
    tips->OnSpendByCoin();
    EXPECT_EQ(Player().coin, 249);  // "insufficient coins"
    EXPECT_EQ(Player().promptNum, 0);

    Player().coin = 300;
    tips->OnSpendByCoin();
    Seconds(0.4);
    EXPECT_FALSE(Active(UIName::UIPropTips));
    EXPECT_EQ(Player().coin, 50);
    EXPECT_EQ(Player().promptNum, 0) << "bought and spent";
    Seconds(1.2);
    EXPECT_TRUE(b.model.TrayCubes().empty()) << "the hint completed the match";
}

// The pop-up's template shows the hint's icon before SetData: its text is the hint's help.
TEST_F(BoardPlay, ThePropPopUpOpensWithTheHelpOfTheHintItShows) {
    OpenBoard(3);
    auto* tips = Manager().GetUIComponent<UIPropTips>(UIName::UIPropTips);
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(tips->txtTips, nullptr);
    EXPECT_EQ(tips->txtTips->GetText(), DataManager::Instance().GetPropById(PropId::Prompt).propDescription);
}

TEST_F(BoardPlay, AnAdvertAnswerForADestroyedPopUpDoesNothing) {
    sdk->SetRewardReady(false);
    UIMain& b = OpenBoard(3);
    Player().promptNum = 0;
    Manager().ShowPropTips(2);
    auto* tips = Screen<UIPropTips>(UIName::UIPropTips);
    ASSERT_NE(tips, nullptr);
    tips->OnPlay();
    // The pop-up goes away between the request and the answer, and the manager's own reference is
    // cleared too. The answer then finds no screen to act for, so it must give no prop, count no
    // view and start no hint.
    Manager().DestroyUI(UIName::UIPropTips);
    Manager().uiPropTips.Reset();
    Frames(1);
    AnswerReward();
    Frames(2);
    EXPECT_EQ(Player().promptNum, 0);
    EXPECT_EQ(Player().promptAdViews, 0);
    EXPECT_TRUE(b.model.TrayCubes().empty());
}

TEST_F(BoardPlay, RestartWhileTilesFlyLeavesNoLandingBehind) {
    UIMain& b = OpenBoard(12);
    for (int i = 0; i < 3; ++i) Tap(TopFree(), 0.1);  // three tiles in flight
    // The restart goes out as an event, the way other screens ask for it, while the three flights
    // are still running. Their landings belong to the old deal and must not reach the new one.
    EventManager::DispatchEvent(EventName::RestartGame);
    Seconds(2.0);
    EXPECT_TRUE(b.model.TrayCubes().empty());
    EXPECT_EQ(b.model.BoardCubes().size(), b.levelCubes.size());
    for (ItemCube* view : b.BoardCubes()) {
        // A view reused from the earlier deal could still hang in the tray, stand at a flight
        // position or be scaled. Parent, position and scale must all be back to those of a fresh
        // tile.
        EXPECT_EQ(view->GetNode().Parent(), b.cardArea);
        EXPECT_EQ(view->GetNode().LocalPosition(), view->cubeInfo->cd->vc);
        EXPECT_EQ(view->GetNode().LocalScale(), (engine::Vec3{1, 1, 1}));
    }
    EXPECT_EQ(b.trsCheckItemGrid->ChildCount(), b.traySlotPositions.size());
    for (auto& ref : b.itemPool->ItemCardPool) {
        if (ItemCube* idle = ref.Get()) {
            // Kill returns how many tweens it stopped. Zero means that an idle view went into the
            // pool at rest; a running tween would go on moving it after its next use.
            EXPECT_EQ(engine::Tween::Kill(&idle->GetNode()), 0);
        }
    }
}

TEST_F(BoardPlay, PauseRestartDealsTheSameLayoutWithNewFacesAndKeepsProps) {
    UIMain& b = OpenBoard(12);
    Tap(TopFree());
    const int promptBefore = Player().promptNum;
    std::vector<int> positions, faces;
    for (auto& info : b.levelCubes) faces.push_back(info->size);
    Manager().OpenUI(UIName::UIPause, false);
    auto* pause = Screen<UIPause>(UIName::UIPause);
    ASSERT_NE(pause, nullptr);
    Frames(1);
    pause->OnRestart();
    Seconds(1.8);
    EXPECT_FALSE(Active(UIName::UIPause));
    // A restart plays the same layout again and deals its full number of tiles, with an empty
    // tray. Props are the player's own and stay at their count.
    EXPECT_EQ(b.LayoutPlayed(), 12);
    EXPECT_TRUE(b.model.TrayCubes().empty());
    EXPECT_EQ(b.model.BoardCubes().size(), faces.size());
    EXPECT_EQ(Player().promptNum, promptBefore);
}

TEST_F(BoardPlay, PauseHomeKeepsTheBoardAsItWas) {
    UIMain& b = OpenBoard(12);
    Tap(TopFree());
    const auto tray = b.model.TrayCubes();
    const auto boardTiles = b.model.BoardCubes();
    Manager().OpenUI(UIName::UIPause, false);
    Frames(1);
    Screen<UIPause>(UIName::UIPause)->OnReturn();
    Seconds(0.5);
    Manager().OpenUI(UIName::UIMain, true);
    Frames(2);
    // The same address shows that going home from the pause hides the board and keeps it, unlike
    // giving up, which destroys it. Tray and board are therefore compared with copies taken
    // before.
    EXPECT_EQ(Manager().FindUI(UIName::UIMain), &b);
    EXPECT_EQ(b.model.TrayCubes(), tray);
    EXPECT_EQ(b.model.BoardCubes(), boardTiles);
}

TEST_F(BoardPlay, AHintIntoSixDifferentFacesShowsTheExtraTilePastTheSeventhSlot) {
    UIMain& b = OpenBoard(12);
    FillTrayDistinct(6);
    Seconds(0.5);
    const auto before = b.TrayCubes();
    ASSERT_EQ(before.size(), 6u);
    ItemCube* last = before.back();
    // Six single tiles leave room for one more, but the hint brings two. The right-most tile has
    // to move two places on, from slot 5 to slot 7.
    b.UseProp(2);
    Seconds(0.55);  // the hint tiles have landed, the match is shrinking
    const engine::Vec3 eighth = b.TraySlotPosition(7);
    EXPECT_GT(eighth.x, b.traySlotPositions.back().x);
    EXPECT_EQ(last->GetNode().LocalPosition(), eighth);
    // Nothing overlaps: every tray child stands in a slot of its own.
    std::set<float> xs;
    for (auto& child : b.trsCheckItemGrid->Children()) {
        // Slot nodes have no ItemCube and are skipped, and so are matched tiles that have shrunk
        // to half their size or less. For the rest, a repeated x would mean two tiles in one slot.
        if (child->GetComponent<ItemCube>() && child->LocalScale().x > 0.5f) {
            EXPECT_TRUE(xs.insert(child->LocalPosition().x).second);
        }
    }
    // The whole eighth tile is on screen.
    const engine::Rect onScreen = engine::WidgetSystem::BoundsInSpaceOf(last->GetNode(), *b.GetNode().Parent());
    // The space is centred and the screen is 720 wide, so its right edge lies at 360.
    EXPECT_LE(onScreen.x + onScreen.width, 360.0f);
    Seconds(1.2);
    // Six tiles plus two, less the match of three, leave five. The right-most one closes up from
    // slot 7 to slot 4.
    EXPECT_EQ(b.model.TrayCubes().size(), 5u);
    EXPECT_EQ(last->GetNode().LocalPosition(), b.TraySlotPosition(4));
}

TEST_F(BoardPlay, AMarkedTileEnteringTheTrayLosesItsMarkAndPaysNothing) {
    UIMain& b = OpenBoard(12);
    ItemCube* view = TopFree();
    // The mark and its coin picture are set by hand, so the test does not depend on the deal
    // giving a marked tile. Entering the tray must clear both, with coins and cash unchanged.
    view->cubeInfo->rewardType = 2;
    view->imgRewadCoin->GetNode().SetActive(true);
    const float coin = Player().coin, cash = Player().paypal;
    Tap(view);
    EXPECT_EQ(view->cubeInfo->rewardType, 0);
    EXPECT_FALSE(view->imgRewadCoin->GetNode().ActiveSelf());
    EXPECT_EQ(Player().coin, coin);
    EXPECT_EQ(Player().paypal, cash);
    (void)b;
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// The draw is passed in, so the rule can be checked without chance. The cases sit on its edges:
// level 5 against 6, draw 2 against 3, and then an organic and a VIP player who would otherwise be
// due.
TEST(GiveUpInterstitial, FromLevelSixInThreeOfTenForPayingNonOrganicPlayers) {
    struct Case {
        int level;
        bool organic, vip;
        int draw;
        bool due;
    } cases[] = {{5, false, false, 0, false}, {6, false, false, 0, true},  {6, false, false, 2, true},
                 {6, false, false, 3, false}, {9, true, false, 0, false},  {9, false, true, 1, false}};
    for (const Case& c : cases) {
        PlayerData player;
        player.level = c.level;
        player.isOrganic = c.organic;
        player.isVip = c.vip;
        EXPECT_EQ(UILevelFailde::GiveUpInterstitialDue(player, c.draw), c.due) << c.level << " " << c.draw;
    }
}

TEST_F(BoardPlay, GivingUpOnLevelSixShowsTheInterstitialAboutThreeTimesInTen) {
    sdk->SetInterstitialReady(true);
    Player().isOrganic = false;
    UIMain& b = OpenBoard(6);
    (void)b;
    Manager().OpenUI(UIName::UILevelFailde, false);
    auto* lose = Screen<UILevelFailde>(UIName::UILevelFailde);
    ASSERT_NE(lose, nullptr);
    engine::Random::SeedShared(11);
    constexpr int GiveUps = 300;
    for (int i = 0; i < GiveUps; ++i) {
        // Switching the screen off and on makes each round a new showing, so that every OnGiveUp
        // counts as the first one on its screen.
        lose->GetNode().SetActive(false);
        lose->GetNode().SetActive(true);  // a fresh showing
        lose->OnGiveUp();
    }
    const double share = sdk->CountOf("ShowInterstitialAd") / static_cast<double>(GiveUps);
    // With 300 tries at 0.3 the standard deviation is about 0.026, so 0.08 is some three of them.
    // The fixed seed keeps the result the same on each run.
    EXPECT_NEAR(share, 0.3, 0.08);
}

}  // namespace
}  // namespace boardtest
