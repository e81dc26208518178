/*
 * Checks that save files turn into JSON and back without loss. Sample records are written by
 * SaveFormat, dumped to JSON and rebuilt, and the rebuilt bytes must equal the first ones. Further
 * cases find a save's kind from a path, a short name or its content, and check what FromJson
 * reports when the JSON does not fit the kind.
 */
#include <gtest/gtest.h>

#include "SaveSamples.h"
#include "data/SaveFormat.h"
#include "data/SaveJson.h"

namespace {

TEST(SaveJsonTest, EveryBinaryFileSurvivesDumpAndWrite) {
    struct Case {
        SaveKind kind;
        std::string bytes;
    } cases[] = {
        {SaveKind::Player, SaveFormat::Write(SamplePlayer())},
        {SaveKind::Task, SaveFormat::Write(SampleTasks())},
        {SaveKind::OnlineReward, SaveFormat::Write(SampleOnlineRewards())},
        {SaveKind::WithdrawalRecord, SaveFormat::Write(SampleWithdrawals(7))},
        {SaveKind::Skin, SaveFormat::Write(SampleSkins())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SaveJson::Name(c.kind)));
        EXPECT_EQ(SaveJson::DetectKind(c.bytes), c.kind);
        auto json = SaveJson::ToJson(c.kind, c.bytes);
        // ASSERT guards the dereference of json.text below. It leaves the whole test, so the kinds
        // after a failing one are not tried.
        ASSERT_TRUE(json.text) << json.error;
        auto back = SaveJson::FromJson(c.kind, *json.text);
        ASSERT_TRUE(back.text) << back.error;
        EXPECT_EQ(*back.text, c.bytes);
    }
}

TEST(SaveJsonTest, KindsByNameAndTheLevelUseFile) {
    EXPECT_EQ(SaveJson::KindFromName("/data/x/PlayerData.txt"), SaveKind::Player);
    EXPECT_EQ(SaveJson::KindFromName("withdrawal"), SaveKind::WithdrawalRecord);
    EXPECT_EQ(SaveJson::KindFromName("LevelUseData.txt"), SaveKind::LevelUse);
    EXPECT_FALSE(SaveJson::KindFromName("notes.txt"));
    // This kind's sample is itself JSON text, so detection has to tell it apart from the binary
    // saves.
    std::string levelUse = R"({"1":{"id":1,"lvUsedTimes":2}})";
    EXPECT_EQ(SaveJson::DetectKind(levelUse), SaveKind::LevelUse);
    EXPECT_TRUE(SaveJson::ToJson(SaveKind::LevelUse, levelUse).text);
    EXPECT_FALSE(SaveJson::DetectKind("neither"));
}

TEST(SaveJsonTest, RepairsAreCheckedMemberByMember) {
    auto partial = SaveJson::FromJson(SaveKind::Player, R"({"coin": 500.5, "level": 12})");
    ASSERT_TRUE(partial.text) << partial.error;
    auto player = SaveFormat::ReadPlayerData(*partial.text);
    ASSERT_TRUE(player.value);
    EXPECT_EQ(player.value->coin, 500.5f);
    EXPECT_EQ(player.value->level, 12);
    EXPECT_EQ(player.value->promptNum, 3);  // missing members keep their defaults
    // The largest float is about 3.4028e38, so 3.4e38 still fits while the 1e39 and -3.5e38 below
    // do not.
    EXPECT_TRUE(SaveJson::FromJson(SaveKind::Player, R"({"coin": 3.4e38})").text) << "the largest floats pass";

    struct Case {
        SaveKind kind;
        const char* json;
        const char* error;
    } cases[] = {
        {SaveKind::Player, R"({"coins": 5})", "no member \"coins\""},
        {SaveKind::Player, R"({"level": "12"})", "\"level\""},
        {SaveKind::Player, R"({"level": 3000000000})", "\"level\""},
        {SaveKind::Player, R"({"coin": 1e39})", "\"coin\""},  // past a float: it would be written as infinity
        {SaveKind::Player, R"({"paypal": -3.5e38})", "\"paypal\""},
        {SaveKind::Player, R"([])", "must be an object"},
        {SaveKind::Task, R"({})", "must be an array"},
        {SaveKind::Skin, R"([{"id": 1}, 7])", "must be an object"},
        {SaveKind::Skin, "{", "not JSON"},
    };
    for (const auto& c : cases) {
        auto result = SaveJson::FromJson(c.kind, c.json);
        EXPECT_FALSE(result.text) << c.json;
        // Each expected error is only a fragment looked up inside the message, so the wording
        // around it may change, but the quoted member name has to stay.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.json << ": " << result.error;
    }
}

}  // namespace
