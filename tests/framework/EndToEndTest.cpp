// Every flow of the developer scene against the real reference server on loopback, on
// SQLite and (MORVANTA_TEST_DB=postgresql) on PostgreSQL: one player registers, chooses a
// server, saves a game and a level and downloads the announced update on one device, loads
// on another; three players rank, the merged board holds all three, and a day later so
// does yesterday's. Client and server share the test's clock: no day ends unless it says.

#include "FrameworkTestSupport.h"

#include <fstream>

#include "../sdk/TestClock.h"
#include "../server/TestDatabase.h"

#include "engine/ScriptRunner.h"
#include "engine/widgets/SdlPresentation.h"
#include "framework/FrameworkDemo.h"
#include "framework/FrameworkLaunch.h"
#include "sdk/SdkAutomationSteps.h"
#include "sdk/desktop/DesktopSdkDemo.h"
#include "server/DemoData.h"
#include "server/SdkServer.h"

namespace {

using VoreloFW::FrameworkLaunch;

class EndToEndTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        VoreloSDK::RegisterAutomationSteps();
        clock_.Set(sdktest::TestClock::Noon);
        database_.Create(Folder().string() + "-server.db");
        if (database_.Skipped()) GTEST_SKIP() << "no PostgreSQL cluster: MORVANTA_TEST_PG_URL is not set";
        server::ServerOptions options;
        options.sdkKey = "sdk-key";
        options.frameworkKey = fwtest::Key;
        options.clientText = "abcdefghi";
        options.keepAliveRequests = 1;
        options.passwordCost = server::PasswordCost::Minimum();
        options.log = [](std::string_view) {};
        options.clock = clock_.ServerClock();
        ServeUpdateFiles(options);
        reference_.emplace(options, database_.Open());
        server::SeedDemoData(reference_->GetStorage(), clock_.Now());
        reference_->Start();
        auto& settings = VoreloFW::VorFWSettings::Instance();
        settings.正式服服务器域名 = "localhost:" + std::to_string(reference_->Port());
        settings.sdkServer = reference_->Url();
        settings.clientText = "abcdefghi";
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        if (reference_) reference_->Stop();
        reference_.reset();
    }

    // The file the demo data announces under "updates", in the server's data folder.
    void ServeUpdateFiles(server::ServerOptions& options) {
        const auto folder = Folder() / "server-data";
        std::filesystem::create_directories(folder / "uploadfiles" / "com.kelvra.morvanta");
        std::ofstream(folder / "uploadfiles" / "com.kelvra.morvanta" / "levels_extra", std::ios::binary) << UpdateBytes();
        options.dataDir = folder;
    }
    static std::string UpdateBytes() { return std::string(5000, 'L') + "end"; }
    std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // One run of the developer scene on a device of its own (a data folder and a fresh
    // client), as `morvanta --demo-framework --fw-player PLAYER --script SCRIPT` plays it.
    void Play(const std::string& device, const std::string& player, std::int64_t score, const std::string& script) {
        SCOPED_TRACE(player + " on " + device + ": " + script);
        engine::Application::SetPersistentDataPath(Folder() / device);
        net().Reset();
        FrameworkLaunch::CommandLine().player = player;
        FrameworkLaunch::CommandLine().score = score;
        engine_.reset();
        engine_.emplace(engine::EngineOptions{.headless = true, .frameStep = 1.0 / 60.0});
        auto presentation = engine::SdlPresentation::Create(*engine_, {.window = false, .renderHeadless = false});
        ASSERT_TRUE(presentation);
        engine_->SetPresentation(presentation.get());
        auto& demo = VoreloFW::FrameworkDemo::Build(engine_->GetScene());
        VoreloFW::VorFW::Create(engine_->GetScene());
        clock_.Follow(engine_->GetScene());
        engine::ScriptRunner runner(*engine_);
        ASSERT_TRUE(runner.Load(std::filesystem::path(MORVANTA_SOURCE_DIR) / "tests/framework/scripts" / script));
        EXPECT_EQ(fwtest::RunScript(*engine_, runner), 0) << ScriptFailures() << fwtest::Joined(demo.Lines());
        engine_->Shutdown();
        engine_->SetPresentation(nullptr);
    }

    sdktest::TestClock clock_;
    servertest::TestDatabase database_;
    std::optional<server::SdkServer> reference_;
};

TEST_F(EndToEndTest, EveryFlowOfTheDeveloperSceneAgainstTheReferenceServer) {
    Play("phone", "ann", 300, "demo_framework.txt");
    auto phone = net().userdata;  // the phone's session, to save with once the tablet has logged in
    auto token = net().token;
    EXPECT_EQ(Read(Folder() / "phone" / "levels_extra"), UpdateBytes()) << "the update, whole";
    EXPECT_FALSE(std::filesystem::exists(Folder() / "phone" / "levels_extra.temp"));
    Play("tablet", "ann", 300, "e2e_other_device.txt");
    Play("phone-b", "bob", 500, "e2e_rank.txt");
    Play("phone-c", "cy", 100, "e2e_rank.txt");
    Play("tablet", "ann", 300, "e2e_board.txt");
    clock_.Advance(std::chrono::hours(24));
    Play("tablet", "ann", 300, "e2e_history.txt");

    // The phone saving on its old session: another device has logged in since.
    engine_.reset();
    engine_.emplace();
    clock_.Apply();
    net().userdata = phone;
    net().token = token;
    fwtest::Calls stale;
    net().SaveData(nlohmann::json{{"level", 13}}, stale.Json());
    ASSERT_TRUE(StepUntil([&] { return stale.count == 1; }));
    EXPECT_FALSE(stale.ok);
    EXPECT_EQ(stale.ErrorCode(), -2);
}

}  // namespace
