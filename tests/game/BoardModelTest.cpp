/*
 * Builds small boards by hand and checks the rules of tray, covering, undo, hint and shuffle
 * without any screen. A Board turns a list of faces into dealt tiles, so a tile's id in the tests
 * is its index in that list. Taps then go through MoveToTray, and the checks read the insertion it
 * returns, the tray order and the tiles left on the board. Landing is a separate step:
 * AfterLanding gives the win or loss, and Land puts a returned tile back as a cover. The last test
 * plays random games and compares BoardPlayer's score with the same tap played on a copy.
 */
#include "game/BoardModel.h"

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "game/BoardPlayer.h"

namespace {

// A board of tiles with the given faces at positions 1..n (position = index + 1) and
// covering lists given as "tile -> tiles lying on it".
struct Board {
    BoardModel model;

    // The order matters: the tiles are dealt first, then UncoverFreeCubes frees those with nothing
    // on top, so that a test starts with its uncovered tiles ready to tap. The list of freed tiles
    // is not needed here and is dropped.
    Board(std::vector<int> faces, std::map<int, std::vector<int>> onTop = {}) {
        std::vector<std::shared_ptr<CubeInfo>> cubes;
        for (size_t i = 0; i < faces.size(); ++i) {
            auto info = std::make_shared<CubeInfo>();
            info->id = static_cast<int>(i);
            info->size = faces[i];
            auto cd = std::make_shared<CubeData>();
            cd->id = static_cast<int>(i) + 1;
            // The covering lists hold position ids, one more than the index: {0, {1, 2}} stores 2
            // and 3 on tile 0. The map is taken by value because looking up a tile without covers
            // inserts an empty list.
            for (int above : onTop[static_cast<int>(i)]) cd->ids.push_back(above + 1);
            info->SetCd(cd);
            cubes.push_back(info);
        }
        model.Deal(cubes);
        std::vector<TileId> freed;
        model.UncoverFreeCubes(freed);
    }

    // Reads the faces from left to right, so a test can compare the tray's order and not just its
    // contents.
    std::vector<int> TrayFaces() const {
        std::vector<int> faces;
        for (TileId t : model.TrayCubes()) faces.push_back(model.Face(t));
        return faces;
    }
    // Taps tiles (by index) in turn, as the board does, returning the last insertion.
    BoardModel::TrayInsert Tap(std::initializer_list<TileId> tiles) {
        // Only the insertion of the final tap comes back; earlier ones, with their shifts and
        // matches, are overwritten. An empty list gives a default insertion.
        BoardModel::TrayInsert last;
        for (TileId t : tiles) last = model.MoveToTray(t);
        return last;
    }
};

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7;

TEST(BoardModelTray, InsertsAfterItsFaceAndShiftsTheTilesBehind) {
    Board b({A, B, C, B, A, A});
    // The tray grows to A, B, C. The second B then goes in right after the first, at index 2, and
    // C makes room.
    auto insert = b.Tap({0, 1, 2, 3});
    EXPECT_EQ(insert.index, 2);
    ASSERT_EQ(insert.shifted.size(), 1u);
    EXPECT_EQ(insert.shifted[0].tile, 2);  // C moves from slot 2 to slot 3
    EXPECT_EQ(insert.shifted[0].slot, 3);
    EXPECT_EQ(b.TrayFaces(), (std::vector<int>{A, B, B, C}));
    EXPECT_TRUE(insert.match.empty());
}

TEST(BoardModelTray, ATripleLeavesTheListAtOnceAndTheTilesBehindShiftFirst) {
    Board b({A, A, B, C, A, B, C, B, C});
    // Before the fifth tap the tray reads A, A, B, C. Tile 4 enters at index 2 and completes the
    // A's, so the match lists tiles 0, 1 and 4 in tray order.
    auto insert = b.Tap({0, 1, 2, 3, 4});
    EXPECT_EQ(insert.index, 2);
    EXPECT_EQ(insert.match, (std::vector<TileId>{0, 1, 4}));
    EXPECT_EQ(b.TrayFaces(), (std::vector<int>{B, C}));
    // B and C first make room for the new A (slots 3, 4); the view closes the gap
    // after the elimination.
    ASSERT_EQ(insert.shifted.size(), 2u);
    EXPECT_EQ(insert.shifted[0].slot, 3);
    EXPECT_EQ(insert.shifted[1].slot, 4);
    EXPECT_FALSE(b.model.AfterLanding(true).lost);
}

TEST(BoardModelTray, SeventhTileLosesWithoutAMatchAndNotWithOne) {
    // Seven different faces: six taps leave one slot, and the G fills it without completing
    // anything.
    Board lose({A, B, C, D, E, F, G, A, A});
    lose.Tap({0, 1, 2, 3, 4, 5});
    auto seventh = lose.Tap({6});
    EXPECT_TRUE(seventh.match.empty());
    EXPECT_TRUE(lose.model.TrayFull());
    EXPECT_TRUE(lose.model.AfterLanding(false).lost);

    Board match({A, A, B, C, D, E, A, B, B});
    // The six taps hold two A's and one each of B, C, D and E. The seventh tile is the third A, so
    // the triple leaves and four tiles remain instead of a full tray.
    match.Tap({0, 1, 2, 3, 4, 5});
    EXPECT_FALSE(match.model.TrayFull());
    auto completing = match.Tap({6});
    EXPECT_EQ(completing.match.size(), 3u);
    EXPECT_FALSE(match.model.AfterLanding(true).lost);
    EXPECT_EQ(match.TrayFaces(), (std::vector<int>{B, C, D, E}));
}

TEST(BoardModelTray, TheLastTileWinsAtTheSameLanding) {
    Board b({A, A, A});
    b.Tap({0, 1});
    // One tile is still on the board, so the game is neither over nor won, even though the tray
    // holds a pair.
    EXPECT_FALSE(b.model.AfterLanding(false).won);
    auto last = b.Tap({2});
    EXPECT_EQ(last.match.size(), 3u);
    auto outcome = b.model.AfterLanding(true);
    EXPECT_TRUE(outcome.won);
    EXPECT_FALSE(outcome.lost);
}

TEST(BoardModelCovering, LeavingTheBoardFreesAndUndoCoversAgain) {
    // Tile 0 lies under tiles 1 and 2; tile 3 is alone.
    Board b({A, B, C, A}, {{0, {1, 2}}});
    EXPECT_FALSE(b.model.IsShownFree(0));
    EXPECT_TRUE(b.model.IsShownFree(1));

    auto first = b.Tap({1});
    EXPECT_TRUE(first.freed.empty());  // tile 2 still lies on it
    auto second = b.Tap({2});
    EXPECT_EQ(second.freed, (std::vector<TileId>{0}));
    EXPECT_TRUE(b.model.IsShownFree(0));

    // The tray reads B, C, so the right-most tile is tile 2, which is one of the two covers of
    // tile 0.
    auto back = b.model.ReturnLastToBoard();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tile, 2);
    EXPECT_EQ(back->boardIndex, 1);  // between tile 0 and tile 3, by position id
    EXPECT_TRUE(b.model.IsShownFree(0)) << "covers again only when it lands";
    std::vector<TileId> covered;
    // Returning a tile to the board and landing it are two steps, because the flight lies between
    // them. Tile 0 stays free to tap until Land reports it as covered.
    b.model.Land(back->tile, covered);
    EXPECT_EQ(covered, (std::vector<TileId>{0}));
    EXPECT_FALSE(b.model.IsShownFree(0));
    EXPECT_TRUE(b.model.IsShownFree(2));
    // Board tiles are kept in position order, so tile 2 goes back between 0 and 3 and not to the
    // end. Tile 1 is still in the tray.
    EXPECT_EQ(b.model.BoardCubes(), (std::vector<TileId>{0, 2, 3}));
}

TEST(BoardModelCovering, ATileUnderATrayTileIsFree) {
    Board b({A, B}, {{0, {1}}});
    b.Tap({1});
    // Tile 0 still names tile 1 in its covering list; a listed tile counts as a cover only while
    // it is on the board.
    EXPECT_FALSE(b.model.IsCovered(0));
    EXPECT_TRUE(b.model.IsShownFree(0));
}

TEST(BoardModelUndo, TakesTheRightMostTileNotTheLastTapped) {
    // Tray B; tap X (A) then Y (B): Y goes left of X, next to the other B.
    Board b({B, A, B, A, A, B});
    b.Tap({0, 1, 2});
    EXPECT_EQ(b.TrayFaces(), (std::vector<int>{B, B, A}));
    auto back = b.model.ReturnLastToBoard();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tile, 1);
    EXPECT_EQ(b.TrayFaces(), (std::vector<int>{B, B}));

    Board empty({A, A, A});
    // With an empty tray there is nothing to give back, and the result tests as false. Callers
    // must check it before they read the tile.
    EXPECT_FALSE(empty.model.ReturnLastToBoard());
}

TEST(BoardModelRevive, ThreeReturnsGiveBackTheThreeRightMostTiles) {
    Board b({A, B, C, D, E, F, G, A, A, B, B, C, C, D, D, E, E, F, F, G, G});
    b.Tap({0, 1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(b.model.TrayFull());
    std::vector<TileId> back;
    // The result is read without a check because seven tiles are in the tray, so three returns in
    // a row must each find one.
    for (int k = 0; k < 3; ++k) back.push_back(b.model.ReturnLastToBoard()->tile);
    EXPECT_EQ(back, (std::vector<TileId>{6, 5, 4}));
    EXPECT_EQ(b.TrayFaces(), (std::vector<int>{A, B, C, D}));
    // Back in position order among the board tiles.
    auto board = b.model.BoardCubes();
    EXPECT_TRUE(std::is_sorted(board.begin(), board.end()));
    // Of 21 tiles, 7 were tapped, which leaves 14 on the board before the 3 come back.
    EXPECT_EQ(board.size(), 14u + 3u);
}

// A multiset ignores order but keeps counts, so a shuffle that lost or doubled a face would show
// up in the comparison.
std::multiset<int> FacesOf(const BoardModel& m, const std::vector<TileId>& tiles) {
    std::multiset<int> faces;
    for (TileId t : tiles) faces.insert(m.Face(t));
    return faces;
}

TEST(BoardModelShuffle, KeepsTheBoardMultisetAndTheTrayFaces) {
    Board b({A, A, A, B, B, B, C, C, C, D, D, D});
    b.Tap({0, 3});
    const auto before = FacesOf(b.model, b.model.BoardCubes());
    const auto tray = b.TrayFaces();
    // A fixed seed makes the shuffles repeatable, so a failure here can be run again with the same
    // faces.
    engine::Random::SeedShared(7);
    bool changed = false;
    for (int i = 0; i < 20; ++i) {
        std::vector<int> old;
        for (TileId t : b.model.BoardCubes()) old.push_back(b.model.Face(t));
        b.model.ReshuffleBoard();
        std::vector<int> now;
        for (TileId t : b.model.BoardCubes()) now.push_back(b.model.Face(t));
        // A single shuffle may happen to give the old order again, so one change in twenty rounds
        // is enough. The old and new faces are compared tile by tile, while the multiset is
        // checked after each round.
        changed |= old != now;
        EXPECT_EQ(FacesOf(b.model, b.model.BoardCubes()), before);
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(b.TrayFaces(), tray);
}

TEST(BoardModelHint, PairInTrayTakesTheTopMostTile) {
    Board b({A, A, B, A, A, A, B, B});
    // The tray holds A, A, B, so one more A completes a match, and the hint needs one tile rather
    // than two.
    b.Tap({0, 1, 2});
    engine::Random random(1);
    // Board: tiles 3, 4, 5 (A), 6, 7 (B); the top-most A is the last one, 5.
    EXPECT_EQ(b.model.PlanHint(random), (std::vector<TileId>{5}));
}

TEST(BoardModelHint, SingleInTrayTakesTwoAndTheyMatch) {
    Board b({A, B, C, A, B, C, A, B, C});
    b.Tap({0, 1, 2});
    engine::Random random(1);
    auto plan = b.model.PlanHint(random);
    // All three faces are held once, and the hint goes for the left-most, A. Its remaining tiles
    // are 3 and 6, and the top-most comes first.
    EXPECT_EQ(plan, (std::vector<TileId>{6, 3}));
    b.Tap({6});
    auto second = b.Tap({3});
    EXPECT_EQ(second.match.size(), 3u);
    EXPECT_EQ(b.TrayFaces(), (std::vector<int>{B, C}));
}

TEST(BoardModelHint, SixDifferentFacesNeedAnEighthPlaceForAMoment) {
    Board b({A, B, C, D, E, F, A, A});
    b.Tap({0, 1, 2, 3, 4, 5});
    engine::Random random(1);
    auto plan = b.model.PlanHint(random);
    ASSERT_EQ(plan.size(), 2u);
    b.Tap({plan[0]});
    EXPECT_EQ(b.model.TrayCubes().size(), 7u);
    // The first A makes seven tiles. The second enters at index 2 and pushes B to F into slots 3
    // to 7; slots count from 0, so F stands in the eighth place until the match leaves.
    auto second = b.model.MoveToTray(plan[1]);
    EXPECT_EQ(second.shifted.back().slot, 7) << "the last tile goes one past the seventh slot";
    EXPECT_EQ(second.match.size(), 3u);
    EXPECT_EQ(b.TrayFaces(), (std::vector<int>{B, C, D, E, F}));
    EXPECT_FALSE(b.model.AfterLanding(false).lost);
}

TEST(BoardModelHint, EmptyTrayTakesATopMostTripleFavouringCommonFaces) {
    // Six A's and three B's: A is a candidate four times, B once.
    Board b({B, A, A, B, A, A, B, A, A});
    engine::Random random(42);
    std::map<int, int> chosen;
    for (int i = 0; i < 2000; ++i) {
        auto plan = b.model.PlanHint(random);
        ASSERT_EQ(plan.size(), 3u);
        ++chosen[b.model.Face(plan[0])];
        // Within a face the plan takes the three highest tiles, top-most first. The A's lie at 1,
        // 2, 4, 5, 7 and 8, which gives 8, 7, 5; the B's lie at 0, 3 and 6.
        const auto expected = b.model.Face(plan[0]) == A ? std::vector<TileId>{8, 7, 5} : std::vector<TileId>{6, 3, 0};
        EXPECT_EQ(plan, expected);
    }
    // Four of the five candidates are A, hence 0.8. Over 2000 draws the standard deviation is
    // about 0.009, so the tolerance of 0.05 leaves ample room for chance.
    EXPECT_NEAR(chosen[A] / 2000.0, 0.8, 0.05);

    Board none({A, B});
    EXPECT_TRUE(none.model.PlanHint(random).empty());
}

TEST(BoardModelFaces, FindFaceWithCountGoesByFirstOccurrence) {
    Board b({C, A, A, C, B});
    b.Tap({0, 1, 2, 3, 4});  // tray C C A A B
    // The count is a minimum, not an exact number: C is held twice and is still the answer for 1,
    // where an exact count would give B. When no face reaches the count the answer is 0, which is
    // no face used here.
    EXPECT_EQ(b.model.FindFaceWithCount(1), C);
    EXPECT_EQ(b.model.FindFaceWithCount(2), C);
    EXPECT_EQ(b.model.FindFaceWithCount(3), 0);
}

}  // namespace

namespace {

// The bot's score of a tap, worked out on a copy of the board with the tap played.
int ScoreByPlaying(const BoardModel& model, TileId tile) {
    // The tap is played on the copy, so the caller's board stays as it was and can be scored for
    // the next tile.
    BoardModel next = model;
    const int face = model.Face(tile);
    int same = 0;
    for (TileId t : model.TrayCubes()) same += model.Face(t) == face;
    const auto insert = next.MoveToTray(tile);
    // The match comes before the full tray, as in the game: a seventh tile that completes a triple
    // does not lose.
    if (!insert.match.empty()) return BoardPlayer::MatchScore;
    if (next.TrayFull()) return BoardPlayer::LossScore;
    int freeSame = 0;
    // Counted after the move, so the tapped tile is left out and tiles it has just freed are
    // included. With one equal tile in the tray, two free ones, one freed tile and a tray of 4,
    // the score is 60 + 50 + 4 - 48 = 66.
    for (TileId t : next.BoardCubes()) freeSame += next.IsShownFree(t) && next.Face(t) == face;
    return same * 60 + freeSame * 25 + static_cast<int>(insert.freed.size()) * 4 -
           static_cast<int>(next.TrayCubes().size()) * 12;
}

}  // namespace

// The score read off the board agrees with the tap played on a copy, for every free
// tile of every turn of random games on random stacks (matches, losses, freed tiles).
TEST(BoardPlayerScore, ReadOffTheBoardItAgreesWithTheTapPlayed) {
    engine::Random random(7);
    int compared = 0, matches = 0, losses = 0;
    for (int game = 0; game < 40; ++game) {
        // Range leaves out its upper bound, so a game has 9 to 36 tiles in steps of three. The
        // faces then come in triples of 1 to 6, starting again at 1 after 18 tiles.
        const int tiles = 9 + 3 * random.Range(0, 10);
        std::vector<int> faces;
        for (int i = 0; i < tiles; ++i) faces.push_back(1 + i / 3 % 6);
        std::map<int, std::vector<int>> onTop;
        // Two tries per tile, each with one chance in three, put a tile 1 to 6 places further on
        // over it; one past the end is dropped. Covers have higher indices than what they cover,
        // so the stack cannot form a circle.
        for (int i = 0; i < tiles; ++i)
            for (int k = 0; k < 2; ++k)
                if (int above = i + 1 + random.Range(0, 6); above < tiles && random.Range(0, 3) == 0) onTop[i].push_back(above);
        Board b(faces, onTop);
        for (int turn = 0; turn < tiles && !b.model.BoardCubes().empty() && !b.model.TrayFull(); ++turn) {
            std::vector<TileId> free;
            for (TileId t : b.model.BoardCubes())
                if (b.model.IsShownFree(t)) free.push_back(t);
            if (free.empty()) break;
            for (TileId t : free) {
                const int score = BoardPlayer::Score(b.model, t);
                ASSERT_EQ(score, ScoreByPlaying(b.model, t)) << "game " << game << " turn " << turn << " tile " << t;
                matches += score == BoardPlayer::MatchScore;
                losses += score == BoardPlayer::LossScore;
                ++compared;
            }
            // The move is random, not the best-scored one, so that the games also reach poor
            // positions and full trays.
            b.Tap({free[size_t(random.Range(0, int(free.size())))]});
        }
    }
    // These floors keep the test from passing on nothing: enough taps must be compared, and both
    // matches and losses must have occurred.
    EXPECT_GT(compared, 500);
    EXPECT_GT(matches, 10);
    EXPECT_GT(losses, 0);
}
