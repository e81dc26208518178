// The developer scene played by its automation script, headless with the SDL
// presentation, as `morvanta --demo-framework --script` plays it.

#include "FrameworkTestSupport.h"

#include "engine/ScriptRunner.h"
#include "engine/widgets/SdlPresentation.h"
#include "framework/FrameworkDemo.h"
#include "framework/FrameworkLaunch.h"
#include "sdk/SdkAutomationSteps.h"
#include "sdk/desktop/DesktopSdkDemo.h"

namespace {

using Json = nlohmann::json;

// One engine, the demo scene and the fake server share a process here: SetUp swaps the base
// class's engine for one with a fixed frame step, ServeEveryFlow fills the server, and a script
// plays the scene. The members below let one request see what an earlier one left.
class DemoFrameworkTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        VoreloSDK::RegisterAutomationSteps();
        // With the base class's engine go its scene, the VorFW host and the queue drain; the test
        // creates a new host itself.
        engine_.reset();
        // At 1/60 s a frame, RunScript's limit of 60 * 300 = 18000 frames comes to 300 seconds of
        // scene time.
        engine_.emplace(engine::EngineOptions{.headless = true, .frameStep = 1.0 / 60.0});
        // A failed creation gives a null pointer; the test body asserts on it before it builds the
        // scene.
        presentation_ = engine::SdlPresentation::Create(*engine_, {.window = false, .renderHeadless = false});
        engine_->SetPresentation(presentation_.get());
        VoreloFW::FrameworkLaunch::CommandLine().player = "ann";
    }
    void TearDown() override {
        // The engine holds a bare pointer to the presentation, so it is shut down and detached
        // before the presentation is freed; the base class destroys the engine last.
        engine_->Shutdown();
        engine_->SetPresentation(nullptr);
        presentation_.reset();
        FrameworkTest::TearDown();
    }
    // Answers as the reference server does for a new player (its demo data: three servers,
    // ten levels), keeping the save and the card's one use.
    void ServeEveryFlow() {
        server.On("/user.html?reg", "{'code':1,'t':'tok','country':'US','continent':'NA'}");
        server.On("/user.html?login", "{'code':1,'t':'tok','sid':'1','scode':'s1','country':'US','continent':'NA'}");
        server.On("/servers.html?serlist2", "{'code':1,'list':[{'code':'s1','ip':'s1','id':'1'},"
                                            "{'code':'s2','ip':'s2','id':'2'},{'code':'s4','ip':'s4','id':'4'}]}");
        server.On("/server.html?login", "{'code':1,'uid':'5','secret':'sec'}");
        server.On("/nickname.html?setnickname", "{'code':1}");
        // Asked without an act, which the fake server treats as an empty one, so the key ends at
        // the question mark.
        server.On("/api/date.php?", "{'code':1,'systime':1000,'dend':86400,'wend':604800}");
        // The fake server runs an answer while holding its mutex, so requests take turns at save_,
        // level_ and cardUsed_. An answer must not call server.On or server.Requests, which lock
        // the same mutex.
        server.On("/data.html?save4", [this](const fwtest::Seen& seen) {
            for (auto& [name, value] : seen.body)
                if (name == "gamedata_data") save_ = value;
            return std::string("{'code':1}");
        });
        server.On("/data.html?load3", [this](const fwtest::Seen&) {
            return "{'code':1,'gamedata_savever':'1','gamedata_pwd':'','gamedata_data':'" + save_ + "'}";
        });
        Json levels = Json::array();
        for (int level = 1; level <= 10; ++level) levels.push_back({{"levelnum", level}, {"updtime", 5}});
        server.On("/api/level.php?getlevel", Json{{"code", 1}, {"list", levels}}.dump());
        server.On("/api/level.php?getpass", "{'code':1,'updtime':5,'pass':[]}");
        const std::string board = "{'code':1,'list':[{'pm_sid':'s45','pm_ceng':100,'pm_paiming':1}],"
                                  "'data':{'pm_sid':'s45','pm_ceng':100,'pm_paiming':1}}";
        // The same board answers the upload and the query, whatever score was sent.
        for (const char* act : {"/zl.html?uploadpm2", "/zl.html?getpm2"}) server.On(act, board);
        // A signed refusal, unlike the bare 404 that an endpoint without an answer gives.
        server.On("/zl.html?getmatch", "{'code':-1,'msg':'no data'}");
        server.On("/api/mail.php?check", "{'code':1,'list':[{'title':'Hi'}]}");
        server.On("/api/mail.php?gonggao", "{'code':1,'list':[{'title':'News'}]}");
        server.On("/api/ddl_card.php?use3", [this](const fwtest::Seen& seen) {
            // The count before the increment decides: the first request sees 0 and gets its cid
            // back, later ones get -2, even for another card.
            return cardUsed_++ ? std::string("{'code':-2}") : "{'code':1,'cid':'" + seen.Param("cid") + "'}";
        });
        server.On("/order.html?add", "{'code':1}");
        server.On("/api/feedback.php?feedback", "{'code':1}");
        server.On("/api/zsly.php?uploadlog", "{'code':1}");
        server.On("/servers.html?huodongv3", "{'code':1,'list':[{'id':1}]}");
        server.On("/api/level.php?savelevel", [this](const fwtest::Seen& seen) {
            level_ = seen.BodyField("ldata");
            return std::string("{'code':1}");
        });
        server.On("/api/level.php?loadlevel", [this](const fwtest::Seen& seen) {
            // Only the last saved level is kept; the id asked for is echoed, not looked up.
            return Json{{"code", 1}, {"id", seen.Param("id")}, {"ldata", level_}}.dump();
        });
        server.On("/zl.html?getpmhist2", "{'code':-1,'msg':'no data'}");
        server.On("/servers.html?gameexcel", "{'code':1,'updtime':5,'data':[{'ver':1,'abname':'levels_extra'}]}");
        // The path ends in the abname announced just above, so the two must change together. Files
        // are matched before answers and sent unsigned.
        server.File("/uploadfiles/com.kelvra.morvanta/levels_extra", std::string(3000, 'L'));
    }

    std::unique_ptr<engine::Presentation> presentation_;
    std::string save_, level_;
    int cardUsed_ = 0;
};

TEST_F(DemoFrameworkTest, EveryButtonAsksTheServerAndShowsItsAnswer) {
    ASSERT_TRUE(presentation_);
    ServeEveryFlow();
    auto& demo = VoreloFW::FrameworkDemo::Build(engine_->GetScene());
    VoreloFW::VorFW::Create(engine_->GetScene());
    engine::ScriptRunner runner(*engine_);
    ASSERT_TRUE(runner.Load(std::filesystem::path(MORVANTA_SOURCE_DIR) / "tests/framework/scripts/demo_framework.txt"));
    // RunScript ticks the script before each engine step and returns the number of failed steps;
    // the scene's own lines are added to explain a failure.
    EXPECT_EQ(fwtest::RunScript(*engine_, runner), 0) << ScriptFailures() << fwtest::Joined(demo.Lines());
    // Requests are recorded before an answer is looked up, so one that met a 404 is checked here
    // too.
    for (auto& seen : server.Requests()) {
        if (seen.path.starts_with("/uploadfiles/")) continue;  // static files: nothing to sign
        EXPECT_TRUE(seen.signedOk) << seen.path << "?" << seen.act;
    }
}

}  // namespace
