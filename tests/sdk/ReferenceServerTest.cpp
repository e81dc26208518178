// The client against the reference server on 127.0.0.1, directly and through a proxy
// that tampers with or replays its replies; on SQLite and (MORVANTA_TEST_DB=postgresql) on
// PostgreSQL. Client and server share the test's clock: no day ends unless the test says.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "SdkTestSupport.h"
#include "LoopbackServers.h"
#include "TestClock.h"
#include "../server/TestDatabase.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "server/SdkServer.h"
#include "sdk/VorSDK.h"
#include "sdk/VoreloApp.h"

namespace {

using VoreloSDK::VoreloApp;

// Runs a real server and the client in one process, tied together by one test clock and one key.
// Requests complete only while frames are stepped, so the helpers start a request and then step
// the engine until its callback has fired.
class ReferenceServerTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        clock_.Set(sdktest::TestClock::Noon);
        database_.Create(Folder().string() + ".db");
        // The skip leaves SetUp before the server and engine exist. TearDown still runs, so it has
        // to cope with both being empty.
        if (database_.Skipped()) GTEST_SKIP() << "no PostgreSQL cluster: MORVANTA_TEST_PG_URL is not set";
        server::ServerOptions options;
        options.sdkKey = "shared-key";
        options.log = [](std::string_view) {};
        options.keepAliveRequests = 1;
        options.clock = clock_.ServerClock();
        server_ = std::make_unique<server::SdkServer>(options, database_.Open());
        server_->Start();
        auto& settings = VoreloSDK::VoreloSettings::Instance();
        // Must equal the server's sdkKey above, or the two sides would not agree on signatures.
        settings.andAdjustToken = "shared-key";
        settings.网络模块默认超时秒数 = 1;
        settings.正式服地址 = server_->Url();
        engine_.emplace();
        VoreloSDK::VorSDK::Create(engine_->GetScene());
        // Ties the clock to this scene's frames. The stale-time test depends on replacing the
        // scene to break that tie.
        clock_.Follow(engine_->GetScene());
        Player("p0", "Ann");
    }
    void TearDown() override {
        // The client goes first so that no request is under way when its server disappears, and
        // the server goes before the files its storage has open. The -wal and -shm files are
        // SQLite's own side files; remove() merely returns false where a file does not exist, as
        // on PostgreSQL.
        engine_.reset();
        server_.reset();
        std::filesystem::remove(Folder().string() + ".db");
        std::filesystem::remove(Folder().string() + ".db-wal");
        std::filesystem::remove(Folder().string() + ".db-shm");
        SdkTest::TearDown();
    }
    // Writes the app's static user data, so it decides who the following requests act for until it
    // is called again.
    static void Player(const std::string& uid, const std::string& nickname, const std::string& country = "US") {
        VoreloApp::userdata().uid = uid;
        VoreloApp::userdata().nickname = nickname;
        VoreloApp::userdata().country = country;
        VoreloApp::userdata().continent = "NA";
    }
    template <class F>
    bool StepUntil(F done) { return sdktest::StepUntil(*engine_, done); }
    // Waits for the reply by stepping frames. If none comes, the failure is recorded and a default
    // result returned, so the caller's own checks still run.
    VoreloSDK::DataResult Upload(std::int64_t score) {
        std::optional<VoreloSDK::DataResult> result;
        VoreloApp::UploadPM(1, score, [&](const VoreloSDK::DataResult& r) { result = r; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        return result.value_or(VoreloSDK::DataResult{});
    }
    VoreloSDK::PMData Board() {
        std::optional<VoreloSDK::PMData> board;
        VoreloApp::GetPM(1, [&](const VoreloSDK::PMData& d) { board = d; }, "", "", true);
        EXPECT_TRUE(StepUntil([&] { return board.has_value(); }));
        return board.value_or(VoreloSDK::PMData{});
    }

    // Members are destroyed in reverse order: engine, server, database, then the clock that the
    // server reads.
    sdktest::TestClock clock_;
    servertest::TestDatabase database_;
    std::unique_ptr<server::SdkServer> server_;
    std::optional<engine::Engine> engine_;
};

TEST_F(ReferenceServerTest, LeaderboardFilledByPlayersReadsBackInRankOrder) {
    // Sorted by score this gives p2 90, p4 70, p0 55, p1 40, p3 10. The upload order differs from
    // that, so the board can't pass by echoing it.
    const std::pair<const char*, int> scores[] = {{"p1", 40}, {"p2", 90}, {"p3", 10}, {"p4", 70}, {"p0", 55}};
    for (auto [uid, score] : scores) {
        Player(uid, std::string("Name ") + uid);
        EXPECT_EQ(Upload(score).code, 1) << uid;
    }
    Player("p0", "Name p0");
    EXPECT_EQ(Upload(20).code, 1) << "a lower score keeps the best";
    auto board = Board();
    EXPECT_EQ(board.status, 1);
    EXPECT_EQ(board.code, 1);
    std::vector<std::string> order;
    for (auto& row : board.list) order.push_back(row->sid.value_or("?") + ":" + std::to_string(row->pm));
    EXPECT_EQ(order, (std::vector<std::string>{"p2:1", "p4:2", "p0:3", "p1:4", "p3:5"}));
    ASSERT_TRUE(board.myRank);
    EXPECT_EQ(board.myRank->pm, 3);
    // pm carries the rank and ceng the score: third place with 55, not the later 20.
    EXPECT_EQ(board.myRank->ceng, 55);
    EXPECT_EQ(board.myRank->nickname, "Name p0");
    // Counts players, not uploads: six were sent, two of them by p0.
    EXPECT_EQ(board.sum, 5);

    std::optional<VoreloSDK::PMData> previous;
    VoreloApp::GetPMHist(1, 0, [&](const VoreloSDK::PMData& d) { previous = d; });
    ASSERT_TRUE(StepUntil([&] { return previous.has_value(); }));
    EXPECT_EQ(previous->code, -1) << "yesterday's board is empty";
    EXPECT_EQ(previous->msg, "排行榜没有数据");
}

TEST_F(ReferenceServerTest, ServerTimeAndFeedbackReachTheServer) {
    std::optional<VoreloSDK::DateResult> date;
    VoreloApp::GetServerTime([&](const VoreloSDK::DateResult& r) { date = r; });
    ASSERT_TRUE(StepUntil([&] { return date.has_value(); }));
    EXPECT_EQ(date->status, 1);
    // Frames move the clock while the reply is on its way, hence a tolerance instead of equality.
    EXPECT_NEAR(static_cast<double>(date->cursertime), static_cast<double>(clock_.Now()), 5);
    EXPECT_GT(date->day_end, date->cursertime);
    EXPECT_EQ(date->day_end_last, date->day_end - 86400);

    std::optional<VoreloSDK::DataResult> sent;
    VoreloApp::Feedback("adid-1", "the wheel sticks", "a@example.com", "level 7", "", [&](const VoreloSDK::DataResult& r) { sent = r; });
    ASSERT_TRUE(StepUntil([&] { return sent.has_value(); }));
    EXPECT_EQ(sent->code, 1);
    // Looks into the server's storage, since a good reply alone would not show that the text was
    // kept.
    EXPECT_EQ(server_->GetStorage().FeedbackCount(), 1);
}

TEST_F(ReferenceServerTest, StaleRequestTimeIsRefusedByTheServer) {
    const auto now = clock_.Now();
    engine_.emplace();  // no frame may bring the server's clock to the client's
    VoreloSDK::VorSDK::Create(engine_->GetScene());
    clock_.Apply();
    // The client now stamps its requests two hours in the past while the server stays at the saved
    // time.
    clock_.AdvanceClientOnly(-std::chrono::hours(2));
    auto result = Upload(10);
    EXPECT_EQ(result.status, 2) << "refused every attempt";
    EXPECT_TRUE(LoggedPart("403"));
    // Both sides must agree again, otherwise this read would be refused as well and prove nothing
    // about the storage.
    clock_.Set(now);
    EXPECT_EQ(Board().code, -1) << "nothing was stored";
}

TEST_F(ReferenceServerTest, TamperedOrReplayedRepliesAreRefusedByTheClient) {
    // Shared between the test and the proxy's thread under the mutex. Declared before the proxy,
    // whose destructor joins that thread, so they outlive the handler using them.
    enum class Mode { Tamper, Replay } mode = Mode::Tamper;
    std::string firstReply;
    std::mutex mutex;
    sdktest::LoopbackHttp proxy;
    httplib::Client upstream("127.0.0.1", server_->Port());
    upstream.set_read_timeout(std::chrono::seconds(5));
    proxy.server.Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
        auto answer = upstream.Post(request.target.c_str(), request.body, "application/x-www-form-urlencoded");
        if (!answer) {
            response.status = 502;
            return;
        }
        std::lock_guard lock(mutex);
        std::string body = answer->body;
        if (firstReply.empty()) firstReply = body;
        // The text searched for is 8 characters long and so is its replacement, so only the digit
        // changes and the reply no longer matches its signature.
        if (mode == Mode::Tamper) body.replace(body.find("\"code\":1"), 8, "\"code\":2");
        else body = firstReply;
        response.set_content(body, "text/plain");
    });
    proxy.Start();
    // Puts a row on the board first. An empty board also answers -1, so without this row a refusal
    // would look the same as having no data.
    Upload(30);  // straight to the server
    VoreloSDK::VoreloSettings::Instance().正式服地址 = proxy.Url();

    auto tampered = Board();
    // Status 1 with code -1 means the exchange itself completed and the content was rejected,
    // unlike the status 2 of a request the server refuses.
    EXPECT_EQ(tampered.status, 1);
    EXPECT_EQ(tampered.code, -1);
    EXPECT_TRUE(tampered.list.empty());
    EXPECT_TRUE(LoggedPart("请求结果异常: "));

    {
        std::lock_guard lock(mutex);
        mode = Mode::Replay;
        // The tampered round has already filled this, so it is cleared to make the next reply the
        // recorded one.
        firstReply.clear();
    }
    auto first = Board();  // recorded, passed on whole
    EXPECT_EQ(first.code, 1);
    // Without the step both requests could carry the same time, and the recorded reply would then
    // match the second one too.
    clock_.Advance(std::chrono::seconds(3));  // a later request time
    auto replayed = Board();
    EXPECT_EQ(replayed.code, -1) << "a reply signed for another request's time";
    EXPECT_TRUE(replayed.list.empty());
}

}  // namespace
