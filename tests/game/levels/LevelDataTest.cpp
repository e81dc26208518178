/*
 * Pins how board layouts are read from and written to JSON. Each literal goes through
 * LevelData::FromJson, which either gives a layout whose fields are compared or gives nothing and
 * puts the reason in the caller's optional error string. Refusals are tables of a text and a
 * fragment that must occur in that reason, so the words around the fragment may change but the
 * fragment may not. The write test closes the loop by reading back what ToJson produced.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"

namespace {

TEST(LevelDataRead, ReadsEveryFieldAndIgnoresOtherKeys) {
    auto level = LevelData::FromJson(R"({"id":12,"typeCount":4,"extra":[1,2],"lstCD":[
        {"id":1,"vc":{"x":-44.5,"y":48,"z":0},"layer":0,"ids":[2]},
        {"id":2,"vc":{"x":0,"y":96},"layer":1,"ids":[],"note":"x"}]})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->id, 12);
    EXPECT_EQ(level->typeCount, 4);
    ASSERT_EQ(level->lstCD.size(), 2u);
    EXPECT_EQ(level->lstCD[0].vc, (engine::Vec3{-44.5f, 48, 0}));
    EXPECT_EQ(level->lstCD[0].ids, std::vector<int>{2});
    EXPECT_EQ(level->lstCD[1].layer, 1);
    // The second position names no z, so this 0 is the default and not a value that was read.
    EXPECT_EQ(level->lstCD[1].vc.z, 0);
}

TEST(LevelDataRead, AByteOrderMarkBeforeTheLayoutIsSkipped) {
    // The last hex escape ends at the brace because a brace is no hex digit; a digit or a letter
    // from a to f there would be taken into the escape.
    auto level = LevelData::FromJson("\xEF\xBB\xBF{\"id\":3,\"typeCount\":2,\"lstCD\":[{\"id\":1}]}");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->id, 3);
    EXPECT_EQ(level->lstCD.size(), 1u);
    std::string error;
    EXPECT_FALSE(LevelData::FromJson("\xEF\xBB{\"id\":3}", &error));  // half a mark is still refused
    EXPECT_FALSE(error.empty());
}

TEST(LevelDataRead, MissingKeysKeepDefaults) {
    auto level = LevelData::FromJson(R"({"lstCD":[{"id":1},{}]})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->id, 0);
    EXPECT_EQ(level->typeCount, 0);
    EXPECT_EQ(level->lstCD[1].vc, (engine::Vec3{}));
    EXPECT_TRUE(level->lstCD[1].ids.empty());
}

TEST(LevelDataRead, RejectsWhatIsNotALayoutAndSaysWhy) {
    const std::string huge = [] {
        std::string s = R"({"lstCD":[)";
        // The loop includes MaxPositions itself, so with the limit at 2000 the text holds 2001
        // entries, one too many. The entries are all alike, yet the size is what has to be
        // reported.
        for (int i = 0; i <= LevelData::MaxPositions; ++i) s += (i ? ",{}" : "{}");
        return s + "]}";
    }();
    // Reasons give the path to the fault with indexes from zero, while positions are named by
    // their id. A number can be whole and still be refused: 1e12 does not fit a 32-bit int, just
    // as 1e300 does not fit a float.
    struct Case {
        std::string text, why;
    } cases[] = {
        {"", "not JSON"},
        {"{\"id\":1,", "not JSON"},
        {"[1,2,3]", "not a JSON object"},
        {R"({"id":"seven"})", "id is not a number"},
        {R"({"typeCount":2.5})", "typeCount is not an integer"},
        {R"({"id":1e12})", "id is not an integer"},
        {R"({"lstCD":{}})", "lstCD is not an array"},
        {R"({"lstCD":[3]})", "lstCD[0] is not an object"},
        {R"({"lstCD":[{"vc":[1,2]}]})", "lstCD[0].vc is not an object"},
        {R"({"lstCD":[{"vc":{"x":"a"}}]})", "lstCD[0].vc.x is not a number"},
        {R"({"lstCD":[{"vc":{"y":1e300}}]})", "lstCD[0].vc.y is out of range"},
        {R"({"lstCD":[{"id":1,"ids":"2"}]})", "lstCD[0].ids is not an array"},
        {R"({"lstCD":[{"id":1,"ids":[2]}]})", "lstCD[0].ids names unknown position 2"},
        {R"({"lstCD":[{"id":1},{"id":1}]})", "lstCD[1] repeats position id 1"},
        {huge, "more than 2000"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::FromJson(c.text, &error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text.substr(0, 40) << " gave: " << error;
    }
}

// Layouts that read as JSON but can never be finished: a tile that is never free, or one
// the board cannot show.
TEST(LevelDataRead, RejectsLayoutsThatCannotBeFinished) {
    // The arrows follow `ids` from a tile to one lying on it until the start comes round again;
    // position 4 is not in the third message because it leads nowhere. Coordinates count from the
    // board's centre: x of 296 is accepted, 44 short of the half width of 340, and 297 is refused.
    // For y the pair is 382 and 383, against a half height of 430.
    struct Case {
        std::string text, why;
    } cases[] = {
        {R"({"lstCD":[{"id":1,"ids":[1]}]})", "positions 1 -> 1 cover each other"},
        {R"({"lstCD":[{"id":1,"ids":[2]},{"id":2,"ids":[1]}]})", "positions 1 -> 2 -> 1 cover each other"},
        // A free tile on top does not free the circle under it.
        {R"({"lstCD":[{"id":1,"ids":[2]},{"id":2,"ids":[3,4]},{"id":3,"ids":[1]},{"id":4}]})",
         "positions 1 -> 2 -> 3 -> 1 cover each other"},
        {R"({"lstCD":[{"id":1,"vc":{"x":99999,"y":0}}]})", "lstCD[0].vc (99999, 0) puts the tile outside the 680 x 860 board"},
        {R"({"lstCD":[{"id":1},{"id":2,"vc":{"x":0,"y":-99999}}]})", "lstCD[1].vc (0, -99999)"},
        {R"({"lstCD":[{"id":1,"vc":{"x":297,"y":0}}]})", "lstCD[0].vc (297, 0)"},  // half the tile off the edge
        {R"({"lstCD":[{"id":1,"vc":{"x":0,"y":383}}]})", "lstCD[0].vc (0, 383)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::FromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " gave: " << error;
    }
    // The tiles at the four corners of the board, and a stack freed from the top down.
    EXPECT_TRUE(LevelData::FromJson(R"({"lstCD":[{"id":1,"vc":{"x":-296,"y":-382}},{"id":2,"vc":{"x":296,"y":382}},
        {"id":3,"vc":{"x":-296,"y":382},"ids":[4,5]},{"id":4,"ids":[5]},{"id":5,"vc":{"x":296,"y":-382}}]})"));
}

TEST(LevelDataWrite, RoundTripsAndWritesWholeCoordinatesWithoutFraction) {
    LevelData level = levels_test::FlatLayout(3, 1, 9);
    level.lstCD[0].ids = {2, 3};
    // One whole and one fractional coordinate; 48.5 has an exact binary form, so its text carries
    // no rounding digits.
    level.lstCD[1].vc = {-44, 48.5f, 0};
    const std::string text = level.ToJson();
    EXPECT_NE(text.find(R"({"id":1,"vc":{"x":0,"y":0,"z":0},"layer":0,"ids":[2,3]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("y":48.5)"), std::string::npos);
    auto back = LevelData::FromJson(text);
    ASSERT_TRUE(back);
    // Comparing the two texts covers every field that is written, in the order it is written.
    EXPECT_EQ(back->ToJson(), text);
}

}  // namespace
