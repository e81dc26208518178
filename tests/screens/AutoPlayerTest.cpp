// The bot against the real start scene, headless with the SDL presentation, as
// `morvanta --autoplay N` runs it: each launch on a data folder of its own unless a test
// shares one between two launches. The scripted SDK stands in for adverts.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptLaunch.h"
#include "data/DataManager.h"
#include "data/LevelManager.h"
#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "game/AutoPlayer.h"
#include "sdk/ScriptedSdk.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace {

namespace fs = std::filesystem;

// Starts the game, lets an AutoPlayer play a set number of levels, and checks both the lines it
// reported and the state it left behind. Launch does the driving: it steps the engine until the
// login screen is active, lets the test change the loaded record, adds the bot, then steps until a
// quit is requested or the frame bound is reached. The Bot fixture holds the data folder and the
// scripted SDK, so a test arranges adverts before a launch and reads the SDK's calls afterwards.
// The player record belongs to the DataManager singleton and can still be read once Launch has
// returned. The last test needs no launch and checks button order on a pop-up built by hand.
PlayerData& Player() { return DataManager::Instance().playerData; }

// Results are copied in here inside the launch callback, because the bot is a component of the
// launched scene and is not kept beyond it.
struct BotRun {
    std::vector<std::string> lines;
    bool done = false;
    bool quit = false;
    int revives = 0;
};

// One launch: the start scene, `prepare` once the record is loaded, then the bot (as
// `tune` sets it) for `levels` levels, within a bound of frames.
BotRun Launch(const fs::path& data, int levels, const std::function<void()>& prepare = {},
              const std::function<void(AutoPlayer&)>& tune = {}) {
    BotRun run;
    scripttest::LaunchGame(data, 11, {}, [&](engine::Engine& engine) {  // 11: the same deals every run
        // The record and the layouts are loaded once the home screen shows.
        for (int frame = 0; frame < 600 && !(UIManager::Instance() && UIManager::Instance()->GetUIActive(UIName::UILogin));
             ++frame)
            engine.Step();
        // Runs before the bot is created, so the bot's first level already uses the changed
        // record.
        if (prepare) prepare();
        auto* bot = engine.GetScene().CreateNode("AutoPlay")->AddComponent<AutoPlayer>();
        bot->levelsToPlay = levels;
        if (tune) tune(*bot);
        bot->onLevel = [&](const std::string& line) { run.lines.push_back(line); };
        // The bound is 216000 frames, an hour at 60 frames a second. A bot that gets stuck ends
        // the loop with quit still false, which the tests assert against, instead of hanging the
        // suite.
        for (int frame = 0; frame < 60 * 60 * 60 && !engine.QuitRequested(); ++frame) engine.Step();
        run.done = bot->Done();
        run.quit = engine.QuitRequested();
        run.revives = bot->Revives();
        return true;
    });
    return run;
}

class Bot : public ::testing::Test {
protected:
    void SetUp() override { folder_.Begin("bot", sdk_); }
    void TearDown() override { folder_.End(); }
    std::shared_ptr<VoreloSDK::ScriptedSdk> sdk_ = std::make_shared<VoreloSDK::ScriptedSdk>();
    scripttest::ScriptFolder folder_;
    // Refers into folder_, so it has to stay declared after it: members are initialised in order
    // of declaration.
    const fs::path& data_ = folder_.Data();
};

bool Ends(const std::string& line, std::string_view tail) { return line.ends_with(tail); }

// Two wins from level 1 leave the record at level 3, and the second launch has to read that back
// from the shared folder.
TEST_F(Bot, ASecondRunOnTheSameDataContinuesAfterTheLastWin) {
    BotRun first = Launch(data_, 2);
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_TRUE(first.lines[0].starts_with("level 1 ") && Ends(first.lines[0], " won")) << first.lines[0];
    EXPECT_TRUE(first.done && first.quit);
    EXPECT_EQ(Player().level, 3) << "the last win's level-up happened before the quit";

    BotRun second = Launch(data_, 1);
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_TRUE(second.lines[0].starts_with("level 3 ")) << second.lines[0];
}

TEST_F(Bot, EndlessUndoPropsStillEndEveryAttempt) {
    // A hard layout and a hoard of undos, nothing else: every stuck position invites one.
    BotRun run = Launch(data_, 3, [] {
        Player().level = 93;
        // The chained assignment gives the record and LevelManager the same layout number, 93.
        Player().realLv = LevelManager::Instance().LevelId = 93;
        Player().returnNum = INT_MAX;
        Player().promptNum = Player().refreshNum = 0;
        Player().coin = 0;
    });
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_TRUE(run.done && run.quit);
    // Three attempts may use at most propsPerAttempt undos apiece, so the hoard shrinks by no more
    // than three times that. The bot was not tuned here, so a default AutoPlayer gives the limit
    // that applied.
    EXPECT_GE(Player().returnNum, INT_MAX - 3 * AutoPlayer{}.propsPerAttempt);
}

// A way of paying for the missing prop. The two rows leave one way open at a time: adverts with 0
// coins, or 1000 coins with no advert ready.
struct MissingProp {
    const char* name;
    float coins;
    bool adverts;
};

class BotGuide : public Bot, public ::testing::WithParamInterface<MissingProp> {};

TEST_P(BotGuide, BuysTheGuidedPropItLacksAndWinsTheLevel) {
    sdk_->SetRewardReady(GetParam().adverts);
    const float coins = GetParam().coins;
    BotRun run = Launch(data_, 1, [coins] {
        Player().level = 2;
        Player().returnNum = 0;
        Player().coin = coins;
    });
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_TRUE(run.lines[0].starts_with("level 2 ") && Ends(run.lines[0], "props 1 won")) << run.lines[0];
    if (GetParam().adverts) {
        EXPECT_GE(sdk_->CountOf("ShowRewardVideoAd"), 1);
    } else {
        EXPECT_LT(Player().coin, coins) << "paid for the undo";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, BotGuide,
                         ::testing::Values(MissingProp{"ByAdvert", 0, true}, MissingProp{"ByCoins", 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bot, WatchesAdvertsToReviveAndForTheWinsCoins) {
    sdk_->SetRewardReady(true);
    BotRun run = Launch(data_, 3, [] {
        Player().level = 93;
        Player().realLv = LevelManager::Instance().LevelId = 93;
        Player().coin = 0;
    }, [](AutoPlayer& bot) { bot.propsPerAttempt = 0; });  // no props: this layout is lost now and then
    ASSERT_EQ(run.lines.size(), 3u);
    int revives = 0, wins = 0;
    // The comparison adds 0 or 1, so adverts watched for a win's coins are left out of the revive
    // count.
    for (const auto& call : sdk_->CallsOf("ShowRewardVideoAd")) revives += call.args.at(0) == "ClickLevelFaild";
    for (const auto& line : run.lines) wins += Ends(line, " won");
    EXPECT_EQ(revives, run.revives);
    EXPECT_GT(revives, 0);
    EXPECT_LE(revives, 3 * AutoPlayer{}.revivesPerAttempt);
    EXPECT_EQ(Player().AdViewsCoin, wins) << "every win's coins claimed by advert";
}

// Starting at level 3, the first win opens the bonus and the second level can be finished only if
// the bot gets past it, which brings the player to level 5.
TEST_F(Bot, PassesTheCoinBonusThatTheThirdLevelsWinOpensOverTheNextDeal) {
    BotRun run = Launch(data_, 2, [] { Player().level = 3; });
    ASSERT_EQ(run.lines.size(), 2u);
    for (const auto& line : run.lines) EXPECT_TRUE(Ends(line, " won")) << line;
    EXPECT_TRUE(run.done && run.quit);
    int shown = 0;
    for (const auto& event : sdk_->Events()) shown += event.at(1) == "OpenCoinBonus";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Player().level, 5);
}

TEST(BotPopUps, PassesAnUnknownPopUpByItsClaimThenCloseButtons) {
    engine::Engine engine({.headless = true});
    engine::Node* popUp = engine.GetScene().CreateNode("UINewReward");
    auto button = [&](const char* name, bool interactable = true) {
        engine::Node* node = popUp->AddChild(name);
        node->AddComponent<engine::Button>()->SetInteractable(interactable);
        return node;
    };
    engine::Node* close = button("BtnClose");
    button("btnHelp");
    engine::Node* collect = button("btnCollect");
    button("btnClaim", false);
    engine::Node* ok = button("btnOk");
    engine.StepFrames(1);
    // The expected order differs from the order of creation, where BtnClose came first. btnClaim
    // is left out because it is not interactable, and btnHelp although it is.
    EXPECT_EQ(AutoPlayer::PassButtons(*popUp), (std::vector<engine::Node*>{collect, ok, close}));
}

}  // namespace
