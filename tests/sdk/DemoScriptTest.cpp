// The desktop SDK played through the automation script on its developer scene, headless
// with the SDL presentation, as `morvanta --demo-sdk --script` plays it.

#include <memory>
#include <optional>

#include "../ScriptSeeds.h"
#include "SdkTestSupport.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ScriptRunner.h"
#include "engine/widgets/SdlPresentation.h"
#include "sdk/Config.h"
#include "sdk/CustomEventName.h"
#include "server/SdkServer.h"
#include "sdk/OnIntersListener.h"
#include "sdk/OnRewardListener.h"
#include "sdk/SdkAutomationSteps.h"
#include "sdk/VorSDK.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopSdkDemo.h"
#include "sdk/desktop/DesktopSdkHost.h"

using namespace VoreloSDK;

namespace {

// Gives each test a headless engine with a fixed frame length and an SDL presentation without a
// window. Tests install the SDK they need into its scene and play scripts through Run, or step the
// frames themselves.
class DemoScriptTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Adds the script steps that know the SDK, such as "advert" and "expect-sdk-panel", before
        // any script is loaded.
        RegisterAutomationSteps();
        // With each frame lasting 1/60 s, waits in a script take the same number of frames on any
        // machine.
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true, .frameStep = 1.0 / 60.0});
        presentation_ = engine::SdlPresentation::Create(*engine_, {.window = false, .renderHeadless = false});
        engine_->SetPresentation(presentation_.get());
    }
    void TearDown() override {
        // The order matters: the engine holds a plain pointer to the presentation, so it is shut
        // down and told to let go before the presentation is destroyed. The engine, from which the
        // presentation was created, goes last.
        engine_->Shutdown();
        engine_->SetPresentation(nullptr);
        presentation_.reset();
        engine_.reset();
        SdkTest::TearDown();
    }
    // Runs the script to its end; the number of failing steps.
    int Run(engine::ScriptRunner& runner) {
        // The limit of 7200 frames is two minutes of engine time, so a script that never finishes
        // cannot hang the test run.
        for (int frames = 0; frames < 60 * 120 && !runner.Finished(); ++frames) {
            runner.Tick();
            // Checked again after the tick, so that no further frame runs once the last step is
            // done.
            if (runner.Finished()) break;
            engine_->Step();
        }
        return runner.Failures();
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Presentation> presentation_;
};

}  // namespace

// The parameter is an optional seed, so the same script runs once for each entry of the shared
// seed list.
class DemoScriptSeeds : public DemoScriptTest, public ::testing::WithParamInterface<std::optional<std::uint64_t>> {};

TEST_P(DemoScriptSeeds, RewardsPayWhenWatchedToTheEndOnlyAndTheStoreAndOfferwallAnswer) {
    ASSERT_TRUE(presentation_);
    // The seed is set before the host is installed, so that whatever the desktop SDK draws follows
    // it. The trace adds the seed in use to any failure message.
    SCOPED_TRACE("seed " + std::to_string(scripttest::UseSeed(GetParam())));
    DesktopSdkHost::Install(engine_->GetScene(), DesktopSdkSettings{});
    auto& demo = DesktopSdkDemo::Build(engine_->GetScene());
    engine::ScriptRunner runner(*engine_);
    ASSERT_TRUE(runner.Load(std::filesystem::path(MORVANTA_SOURCE_DIR) / "tests/sdk/scripts/demo_sdk.txt"));
    EXPECT_EQ(Run(runner), 0);
    // Both totals result from the steps in demo_sdk.txt and have to be changed together with them.
    EXPECT_EQ(demo.Rewards(), 1);
    EXPECT_EQ(demo.Coins(), 190);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoScriptSeeds, ::testing::ValuesIn(scripttest::kSeeds),
                         [](const auto& info) { return scripttest::SeedName(info.param); });

// A tap on a scene button under the open advert fails naming the advert's node, and no
// press reaches the advert: it stays open and pays nothing.
TEST_F(DemoScriptTest, ATapUnderTheOpenAdvertFailsNamingItAndPressesNothing) {
    ASSERT_TRUE(presentation_);
    DesktopSdkHost::Install(engine_->GetScene(), DesktopSdkSettings{});
    auto& demo = DesktopSdkDemo::Build(engine_->GetScene());
    engine::ScriptRunner runner(*engine_);
    ASSERT_TRUE(runner.LoadText("wait 1.2\n"
                                "tap Buttons/btnShowRewardVideoAd\n"
                                "frames 2\n"
                                "wait 5.2\n"
                                "tap Buttons/btnShowRewardVideoAd\n"
                                "frames 2\n"
                                "wait 0.5\n"
                                "expect-sdk-panel rewarded\n",
                                "inline"));
    // Exactly one failure: the covered tap. A second would mean that the advert was no longer open
    // at the end.
    EXPECT_EQ(Run(runner), 1);
    EXPECT_TRUE(LoggedPart("line 5: cannot tap \"Buttons/btnShowRewardVideoAd\": \"DesktopSdk/Panel"));
    EXPECT_EQ(demo.Rewards(), 0);
}

// Uses the scripted SDK of the base fixture rather than the desktop host, so the steps have to
// work with either. The first two steps answer the two requests made above; after that nothing is
// left to answer.
TEST_F(DemoScriptTest, ScriptStepsAnswerTheScriptedSdkAndFailWhenNothingIsPending) {
    int rewards = 0;
    sdk->SetRewardReady(true);
    VoreloApp::ShowRewardVideoAd(CustomEventName::ClickTurntable, OnRewardListener::Create([&](double) { ++rewards; }));
    bool accepted = false;
    VoreloApp::Cashout(CashOutData{}, 0, 1, 2, 5.0, CashoutCallbackListener::Create([&](bool ok) { accepted = ok; }));
    engine::ScriptRunner runner(*engine_);
    // The last four steps are the ones that fail: closing an advert and buying with nothing
    // pending, the unknown word "maybe", and the panel check, as no desktop host is installed
    // here.
    ASSERT_TRUE(runner.LoadText("advert reward\ncashout accept\nframes 1\n"
                                "advert close\npurchase buy\ncashout maybe\nexpect-sdk-panel none\n",
                                "inline"));
    EXPECT_EQ(Run(runner), 4) << "nothing pending thrice, and a word the step does not know";
    // Delivers any answer still waiting in the queue before the results are read.
    DrainOnce();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(LoggedPart("no advert is showing"));
    EXPECT_TRUE(LoggedPart("cashout needs accept or refuse"));
}

TEST_F(DemoScriptTest, TheHostTicksTheServerClockOncePerSecond) {
    VoreloApp::cursertime() = 100;
    auto& host = VorSDK::Create(engine_->GetScene());
    // Creating the host a second time returns the one that exists; two of them would advance the
    // server clock twice as fast.
    EXPECT_EQ(&VorSDK::Create(engine_->GetScene()), &host) << "one host";
    engine_->StepSeconds(3.5);
    EXPECT_GE(VoreloApp::cursertime(), 102);
    EXPECT_LE(VoreloApp::cursertime(), 103);

    // Over 10 frames of 0.25 s the clock moves by 2 and half a second is left over.
    VoreloApp::cursertime() = 0;
    // Clears the fraction of a second left over from stepping the engine, so that the sums below
    // start from zero.
    host.clock.lastdelta = 0;
    // Each fourth frame completes a second: the clock moves at frames 4 and 8, and the last two
    // frames leave 0.5. Quarters are exact in binary, so no rounding disturbs the count.
    for (int i = 0; i < 10; ++i) host.Tick(0.25f);
    EXPECT_EQ(VoreloApp::cursertime(), 2);
    EXPECT_FLOAT_EQ(host.clock.lastdelta, 0.5f);
    // A long frame adds one second only; the rest waits for the next frames.
    host.Tick(2.7f);
    // 0.5 + 2.7 leaves 3.2 s waiting, of which one second is taken, so 2.2 remain. That is why the
    // tiny frame that follows is enough to move the clock again.
    EXPECT_EQ(VoreloApp::cursertime(), 3);
    host.Tick(0.01f);
    EXPECT_EQ(VoreloApp::cursertime(), 4);

    host.GetNode().DestroyImmediate();
    // The instance pointer is cleared together with the node; the reference held by this test may
    // not be used any more.
    EXPECT_EQ(VorSDK::Instance(), nullptr);
}

TEST_F(DemoScriptTest, ServerSceneAsksAReferenceServerAndShowsEachAnswer) {
    ASSERT_TRUE(presentation_);
    server::ServerOptions options;
    // The server and the client settings below must carry the same key.
    options.sdkKey = "demo-key";
    options.keepAliveRequests = 1;
    options.log = [](std::string_view) {};
    server::SdkServer reference(options, server::OpenSqliteStorage(Folder().string() + "-server.db"));
    reference.Start();
    VoreloSettings::Instance().andAdjustToken = "demo-key";
    // Points the client at the local server before the scene is built, so that the scene's
    // requests go there.
    ASSERT_TRUE(Config::SetServerUrlOverride(reference.Url()));
    DesktopSdkHost::Install(engine_->GetScene(), DesktopSdkSettings{});
    auto& demo = DesktopSdkDemo::Build(engine_->GetScene(), DesktopSdkDemo::Kind::Server);
    VorSDK::Create(engine_->GetScene());
    engine::ScriptRunner runner(*engine_);
    ASSERT_TRUE(runner.Load(std::filesystem::path(MORVANTA_SOURCE_DIR) / "tests/sdk/scripts/demo_server.txt"));
    EXPECT_EQ(Run(runner), 0) << ::testing::PrintToString(demo.Lines());
    // Read from the server's own storage, which shows that the feedback really arrived and was not
    // just reported as sent by the scene.
    EXPECT_EQ(reference.GetStorage().FeedbackCount(), 1);
    // The scene that talks to the server is taken down first, and only then is the server stopped.
    engine_->Shutdown();
    reference.Stop();
}

// The focus has to return when the advert closes, with or without a reward, because the wheel
// relies on that moment to notice an advert closed early. Both the rewarded advert and the
// interstitial are tried.
TEST_F(DemoScriptTest, AFullScreenAdvertTakesTheGamesFocusUntilItCloses) {
    auto& sdk = DesktopSdkHost::Install(engine_->GetScene(), DesktopSdkSettings{});
    engine_->StepFrames(2);
    ASSERT_TRUE(engine_->HasFocus());
    VoreloApp::ShowRewardVideoAd(CustomEventName::ClickTurntable, OnRewardListener::Create([](double) {}));
    engine_->StepFrames(2);
    EXPECT_FALSE(engine_->HasFocus());
    ASSERT_TRUE(sdk.AnswerAdvert(AdvertAnswer::Close));  // closed early: no reward
    engine_->StepFrames(2);
    EXPECT_TRUE(engine_->HasFocus()) << "the game has its focus back although nothing was paid";
    engine_->StepSeconds(3.5);  // the next advert's fill delay
    VoreloApp::ShowInterstitialAd(CustomEventName::InterstitialTurntable, OnIntersListener::Create([] {}));
    engine_->StepFrames(2);
    EXPECT_FALSE(engine_->HasFocus());
    engine_->StepSeconds(2.5);
    ASSERT_TRUE(sdk.AnswerAdvert(AdvertAnswer::Close));
    engine_->StepFrames(2);
    EXPECT_TRUE(engine_->HasFocus());
}

namespace {

// Counts what a phone's game hears while an advert's activity covers it.
class LifeRecorder : public engine::Component {
public:
    // Kept in the order of arrival, so that a test can compare the whole sequence at once.
    std::vector<std::string> heard;

protected:
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus ? "focus" : "no focus"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

}  // namespace

TEST_F(DemoScriptTest, AFullScreenAdvertPausesTheGameAndStopsGameTimeUntilItCloses) {
    auto& sdk = DesktopSdkHost::Install(engine_->GetScene(), DesktopSdkSettings{});
    // The recorder has to be part of the scene, as it hears of focus and pause through the
    // engine's own calls.
    auto* life = engine_->GetScene().CreateNode("Life")->AddComponent<LifeRecorder>();
    engine_->StepFrames(2);
    VoreloApp::ShowInterstitialAd(CustomEventName::InterstitialTurntable, OnIntersListener::Create([] {}));
    engine_->StepFrames(2);
    EXPECT_TRUE(engine_->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const double gameTime = engine::Time::GameTime();
    // Frames keep running while the time scale is 0. Game time stands still, so whatever moves the
    // advert on must not depend on it.
    engine_->StepSeconds(2.5);
    EXPECT_EQ(engine::Time::GameTime(), gameTime) << "game time passed under the advert";
    ASSERT_TRUE(sdk.AnswerAdvert(AdvertAnswer::Close));
    // No frame is stepped between the close and this check, so the game has to be resumed within
    // the call itself.
    EXPECT_FALSE(engine_->IsPaused()) << "the game is given back as the advert closes, not a frame later";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Closing mirrors opening: focus is lost before the pause and comes back after the resume.
    EXPECT_EQ(life->heard, (std::vector<std::string>{"no focus", "pause", "resume", "focus"}));
}

// Escape is the advert's close control once closing is allowed, and kept by the advert
// before that; with nothing shown it goes on to the game.
TEST_F(DemoScriptTest, EscapeClosesAnAdvertOnlyOnceItsCloseControlIsThere) {
    auto& sdk = DesktopSdkHost::Install(engine_->GetScene(), DesktopSdkSettings{});
    auto* host = engine_->GetScene().Find(DesktopSdkHost::NodeName)->GetComponent<DesktopSdkHost>();
    engine_->StepFrames(2);
    // The result tells whether the key was used up. It is true both when the advert merely holds
    // the key back and when it closes, so the panel kind is read to tell the two apart.
    EXPECT_FALSE(host->OnEscape());
    VoreloApp::ShowInterstitialAd(CustomEventName::InterstitialTurntable, OnIntersListener::Create([] {}));
    engine_->StepFrames(2);
    EXPECT_TRUE(host->OnEscape());
    engine_->StepFrames(1);
    EXPECT_EQ(sdk.Panel().kind, PanelKind::Interstitial) << "closed before its wait was over";
    // Together with the few frames before, this passes the wait after which the interstitial may
    // be closed.
    engine_->StepSeconds(2.2);
    EXPECT_TRUE(host->OnEscape());
    EXPECT_EQ(sdk.Panel().kind, PanelKind::None);
    EXPECT_FALSE(engine_->IsPaused());
}
