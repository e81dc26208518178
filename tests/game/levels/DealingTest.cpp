/*
 * Checks how DataManager turns a layout into dealt tiles. Each deal goes through GetLevelCubes,
 * and the tests then read the result: id is the place in the dealing order, id / 3 the triple,
 * size the face, cd the board position and rewardType the mark. The player's level, kept in the
 * shared DataManager, decides whether tiles are shuffled and marked, so the fixture sets it before
 * every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "LevelTestSupport.h"
#include "engine/Random.h"

// Forwards to the two pickers, so that a test can check their choices without going through a
// whole deal.
struct DataManagerTestAccess {
    static std::vector<int> PickFaces(DataManager& d, int count) { return d.PickFaces(count); }
    static std::vector<int> PickRewardPositions(DataManager& d, int count) { return d.PickRewardPositions(count); }
};

namespace {

using levels_test::FlatLayout;

class Dealing : public ::testing::Test {
protected:
    // The fixed seed makes the random picks repeatable. Level 2 is the default because level 1 is
    // dealt unshuffled and without marks.
    void SetUp() override {
        engine::Random::SeedShared(99);
        data.GetAllTypes();
        data.playerData.level = 2;
    }

    std::map<int, int> FaceCounts(const std::vector<std::shared_ptr<CubeInfo>>& dealt) {
        std::map<int, int> counts;
        for (const auto& c : dealt) ++counts[c->size];
        return counts;
    }

    DataManager& data = DataManager::Instance();
};

TEST_F(Dealing, FaceTableHoldsOneToThirty) {
    ASSERT_EQ(data.allTypes.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(data.allTypes[i], i + 1);
}

TEST_F(Dealing, FacesRepeatCyclicallyOverTheTriples) {
    // 30 positions, 4 faces: f0 f1 f2 f3 f0 f1 f2 f3 f0 f1.
    auto dealt = data.GetLevelCubes(FlatLayout(30, 4));
    ASSERT_EQ(dealt.size(), 30u);
    // Thirty ids make ten triples, ids 27 to 29 being triple 9. The first loop keeps the last face
    // seen for each triple, and the second proves that all three tiles agree with it.
    std::vector<int> tripleFace(10);
    for (const auto& c : dealt) tripleFace[c->id / 3] = c->size;
    for (const auto& c : dealt) EXPECT_EQ(c->size, tripleFace[c->id / 3]);
    for (int t = 4; t < 10; ++t) EXPECT_EQ(tripleFace[t], tripleFace[t % 4]);
    std::set<int> distinct(tripleFace.begin(), tripleFace.begin() + 4);
    EXPECT_EQ(distinct.size(), 4u);
    auto counts = FaceCounts(dealt);
    // Triples 0, 4 and 8 share the first face and 1, 5 and 9 the second, so these get nine tiles.
    // The other two faces have two triples each, so six.
    EXPECT_EQ(counts[tripleFace[0]], 9);
    EXPECT_EQ(counts[tripleFace[1]], 9);
    EXPECT_EQ(counts[tripleFace[2]], 6);
    EXPECT_EQ(counts[tripleFace[3]], 6);
}

TEST_F(Dealing, LevelOneKeepsLayoutOrderAndHasNoMarks) {
    data.playerData.level = 1;
    auto layout = FlatLayout(9, 3);
    auto dealt = data.GetLevelCubes(layout);
    ASSERT_EQ(dealt.size(), 9u);
    for (int j = 0; j < 9; ++j) {
        EXPECT_EQ(dealt[j]->id, j);
        EXPECT_EQ(dealt[j]->rewardType, 0);
        EXPECT_EQ(dealt[j]->cd->id, j + 1);
        EXPECT_EQ(dealt[j]->lastCd, dealt[j]->cd);
        // Integer division finds the first tile of the triple: j = 7 gives 7 / 3 * 3 = 6.
        EXPECT_EQ(dealt[j]->size, dealt[j / 3 * 3]->size);
    }
}

TEST_F(Dealing, FromLevelTwoThreeMarksOneInEachThirdAndTheTilesAreShuffled) {
    bool shuffled = false;
    for (int round = 0; round < 20; ++round) {
        auto dealt = data.GetLevelCubes(FlatLayout(60, 6));
        // The map sorts the marks by id, so the loop below meets them third by third: ids 0 to 19,
        // 20 to 39 and 40 to 59. An id of 45 gives 45 / 20 = 2, the last third.
        std::map<int, int> markById;
        for (const auto& c : dealt)
            if (c->rewardType) markById[c->id] = c->rewardType;
        ASSERT_EQ(markById.size(), 3u);
        auto it = markById.begin();
        for (int k = 0; k < 3; ++k, ++it) {
            EXPECT_EQ(it->first / 20, k) << "one mark from each third of the dealing order";
            EXPECT_EQ(it->second, k == 1 ? 1 : 2);
        }
        for (int j = 0; j < 60; ++j) {
            EXPECT_EQ(dealt[j]->cd->id, j + 1) << "positions are given in layout order after the shuffle";
            // One tile out of order in any of the twenty rounds is enough, so a single deal that
            // happens to stay in order does not fail the test.
            shuffled |= dealt[j]->id != j;
        }
        auto counts = FaceCounts(dealt);
        for (auto [face, count] : counts) EXPECT_EQ(count % 3, 0) << face;
    }
    EXPECT_TRUE(shuffled);
}

TEST_F(Dealing, ThreePositionsAndOneFace) {
    auto dealt = data.GetLevelCubes(FlatLayout(3, 1));
    ASSERT_EQ(dealt.size(), 3u);
    // With three tiles each third holds a single id, so the marks are certain however the tiles
    // are shuffled.
    std::vector<int> marks(3);
    for (const auto& c : dealt) marks[c->id] = c->rewardType;
    EXPECT_EQ(marks, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(FaceCounts(dealt).size(), 1u);
}

TEST_F(Dealing, UnusableLayoutsLogAndDealNothing) {
    // Each layout breaks one rule only. Nine tiles make three triples, too few for four faces,
    // while 99 tiles make 33 triples, enough for 31 faces, so that case fails only because the
    // table ends at 30.
    struct Case {
        LevelData layout;
        std::string line;
    } cases[] = {
        {FlatLayout(31, 3), "关卡item数量不对，不是3的倍数"},
        {FlatLayout(9, 4), "关卡item数量不对，可设置type数量不足"},
        {FlatLayout(9, 0), "typeCount 0"},
        {FlatLayout(99, 31), "typeCount 31"},
    };
    for (const auto& c : cases) {
        levels_test::LogRecorder log;
        EXPECT_TRUE(data.GetLevelCubes(c.layout).empty());
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(log.Texts().size(), 1u);
    }
}

TEST_F(Dealing, PickFacesTakesDistinctFacesAndPickRewardPositionsOneFromEachThird) {
    auto faces = DataManagerTestAccess::PickFaces(data, 30);
    EXPECT_EQ(std::set<int>(faces.begin(), faces.end()).size(), 30u);
    EXPECT_EQ(DataManagerTestAccess::PickFaces(data, 5).size(), 5u);
    EXPECT_EQ(data.allTypes.size(), 30u) << "the face table is left alone";
    // Sizes that do not divide by three leave a remainder outside the thirds: for 301 each third
    // has 100 places, so the last position, 300, is never marked.
    for (int n : {3, 4, 30, 301}) {
        auto marks = DataManagerTestAccess::PickRewardPositions(data, n);
        ASSERT_EQ(marks.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(marks[k], k * (n / 3));
            EXPECT_LT(marks[k], (k + 1) * (n / 3));
        }
    }
    // Below three positions n / 3 is 0, and every mark falls back to position 0.
    EXPECT_EQ(DataManagerTestAccess::PickRewardPositions(data, 2), (std::vector<int>{0, 0, 0}));
}

}  // namespace
