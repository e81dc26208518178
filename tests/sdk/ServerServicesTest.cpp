#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <tuple>

#include <nlohmann/json.hpp>

#include "SdkTestSupport.h"
#include "LoopbackServers.h"
#include "engine/Engine.h"
#include "net/Protocol.h"
#include "net/Signing.h"
#include "sdk/VorSDK.h"
#include "sdk/VoreloApp.h"

namespace {

using VoreloSDK::VoreloApp;

// A stub SDK server: every endpoint answers the payload the test sets, signed with the
// request's time; the requests' fields are kept.
class ServerServicesTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        server_.server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            requests_.push_back(request.params);
            auto time = std::stoll(request.get_param_value("time"));
            response.set_content(net::SignText(payload_, time, "k"), "text/plain");
        });
        server_.Start();
        auto& settings = VoreloSDK::VoreloSettings::Instance();
        settings.andAdjustToken = "k";
        settings.网络模块默认超时秒数 = 1;
        settings.正式服地址 = server_.Url();
        engine_.emplace();
        VoreloSDK::VorSDK::Create(engine_->GetScene());
        VoreloApp::userdata().uid = "u1";
        VoreloApp::userdata().nickname = "Ann";
    }
    void TearDown() override {
        engine_.reset();
        SdkTest::TearDown();
    }
    template <class F>
    bool StepUntil(F done) { return sdktest::StepUntil(*engine_, done); }
    void Answer(std::string payload) {
        std::lock_guard lock(mutex_);
        payload_ = std::move(payload);
    }
    std::size_t Requests() {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }
    std::string Field(std::size_t request, const std::string& name) {
        std::lock_guard lock(mutex_);
        auto found = requests_.at(request).find(name);
        return found == requests_.at(request).end() ? "(absent)" : found->second;
    }

    std::optional<engine::Engine> engine_;

private:
    sdktest::LoopbackHttp server_;
    std::mutex mutex_;
    std::string payload_ = "{'code':1}";
    std::vector<httplib::Params> requests_;
};

TEST_F(ServerServicesTest, ServerTimeSetsTheLastBoundariesOnlyWhenTheyMove) {
    const std::int64_t D = 1767139200, W = 1767484800;
    Answer("{'code':1,'systime':1767100000,'dend':" + std::to_string(D) + ",'wend':" + std::to_string(W) + "}");
    std::optional<VoreloSDK::DateResult> first;
    VoreloApp::month_end() = 77;
    // The test's clock: the request's time is read when it is made, not after the round trip.
    engine::Clock::Set(*engine::Clock::Parse("2026-12-31-23:59:59"));
    const std::int64_t sent = VoreloApp::GetCurTime();
    VoreloApp::GetServerTime([&](const VoreloSDK::DateResult& r) { first = r; });
    ASSERT_TRUE(StepUntil([&] { return first.has_value(); }));
    EXPECT_EQ(first->status, 1);
    EXPECT_EQ(first->cursertime, 1767100000);
    EXPECT_EQ(first->day_end_last, D - 86400);
    EXPECT_EQ(first->week_end_last, W - 604800);
    EXPECT_EQ(VoreloApp::month_end(), 77) << "no mend: untouched";
    EXPECT_EQ(Field(0, "uid"), "u1");
    EXPECT_EQ(Field(0, "time"), std::to_string(sent + net::ProtocolTimeOffset));

    VoreloApp::day_end_last() = 5;  // the same dend must not recompute it
    std::optional<VoreloSDK::DateResult> second;
    VoreloApp::GetServerTime([&](const VoreloSDK::DateResult& r) { second = r; });
    ASSERT_TRUE(StepUntil([&] { return second.has_value(); }));
    EXPECT_EQ(second->day_end, D);
    EXPECT_EQ(second->day_end_last, 5);
}

// Dropped requests are not sent, but their callers hear at once that nothing went out (they
// used to wait for ever).
TEST_F(ServerServicesTest, UploadIsDroppedWithoutIdentityOrWhenItsPeriodHasEnded) {
    VoreloApp::cursertime() = 1000;
    std::vector<VoreloSDK::DataResult> dropped;
    auto drop = [&](const VoreloSDK::DataResult& r) { dropped.push_back(r); };
    VoreloApp::UploadPM(1, 50, drop, 999);  // ended
    VoreloApp::userdata().nickname.clear();
    VoreloApp::UploadPM(1, 50, drop);
    VoreloApp::userdata().nickname = "Ann";
    VoreloApp::userdata().uid.clear();
    VoreloApp::UploadPM(1, 50, drop);
    int boards = 0;
    VoreloApp::GetPM(1, [&](const VoreloSDK::PMData& d) { boards += d.status == 2 && d.code == -1; });
    VoreloApp::GetPMHist(1, 0, [&](const VoreloSDK::PMData& d) { boards += d.status == 2 && d.code == -1; });
    ASSERT_EQ(dropped.size(), 3u);
    for (auto& r : dropped) {
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.code, -1);
        EXPECT_FALSE(r.msg.empty());
    }
    EXPECT_EQ(boards, 2);
    VoreloApp::userdata().uid = "u1";
    int answers = 0;
    VoreloApp::UploadPM(1, 50, [&](const VoreloSDK::DataResult&) { ++answers; });  // the default end: always sent
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    for (int i = 0; i < 60; ++i) engine_->Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(dropped.size() + boards, 5u);
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(Field(0, "end"), "9223372036854775807");
    EXPECT_EQ(Field(0, "ceng"), "50");
    EXPECT_EQ(Field(0, "scode"), "");
}

TEST_F(ServerServicesTest, UploadRefusalCarriesTheServersMessage) {
    Answer("{'code':-1,'msg':'too fast'}");
    std::optional<VoreloSDK::DataResult> result;
    VoreloApp::UploadPM(1, 50, [&](const VoreloSDK::DataResult& r) { result = r; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, 1);
    EXPECT_EQ(result->code, -1);
    EXPECT_EQ(result->msg, "too fast");
}

// A code the client does not know is a refusal, not silence (the caller used to wait for ever).
TEST_F(ServerServicesTest, UnknownOrUnreadableCodesAnswerAsRefusals) {
    for (const char* payload : {"{'code':7,'msg':'later'}", "{'code':'yes'}", "{'msg':'no code'}"}) {
        SCOPED_TRACE(payload);
        Answer(payload);
        std::optional<VoreloSDK::DataResult> upload;
        std::optional<VoreloSDK::PMData> board, hist;
        VoreloApp::UploadPM(1, 50, [&](const VoreloSDK::DataResult& r) { upload = r; });
        VoreloApp::GetPM(1, [&](const VoreloSDK::PMData& d) { board = d; });
        VoreloApp::GetPMHist(1, 0, [&](const VoreloSDK::PMData& d) { hist = d; });
        ASSERT_TRUE(StepUntil([&] { return upload && board && hist; }));
        EXPECT_EQ(upload->status, 1);
        EXPECT_EQ(upload->code, -1);
        EXPECT_EQ(board->code, -1);
        EXPECT_EQ(hist->code, -1);
    }
}

TEST_F(ServerServicesTest, BoardRequestsSendTheirFlagsAndReadRowsByName) {
    Answer("{'code':1,'sum':2,'list':[{'pm_sid':'a','pm_ceng':9,'pm_paiming':1},{'pm_sid':'u1','pm_ceng':'7'}],"
           "'data':{'pm_sid':'u1','pm_ceng':7,'pm_paiming':2,'pm_country':'US'}}");
    std::optional<VoreloSDK::PMData> board, hist;
    VoreloApp::GetPM(1, [&](const VoreloSDK::PMData& d) { board = d; }, "", "", true);
    VoreloApp::GetPMHist(1, 123, [&](const VoreloSDK::PMData& d) { hist = d; });
    ASSERT_TRUE(StepUntil([&] { return board && hist; }));
    ASSERT_EQ(board->list.size(), 2u);
    EXPECT_EQ(board->list[1]->ceng, 7);
    EXPECT_EQ(board->list[1]->pm, 999999) << "absent rank";
    EXPECT_EQ(board->myRank->country, "US");
    EXPECT_EQ(board->sum, 2);
    std::set<std::string> needsum{Field(0, "needsum"), Field(1, "needsum")};
    EXPECT_EQ(needsum, (std::set<std::string>{"0", "1"}));
    EXPECT_TRUE(Field(0, "end") == "123" || Field(1, "end") == "123");
}

TEST(PMDataReSort, RanksByScoreAndPutsThePlayersOwnRowInPlace) {
    VoreloSDK::PMData data;
    for (auto [sid, ceng] : {std::pair{"a", 5}, {"me", 1}, {"c", 7}}) {
        auto row = std::make_shared<VoreloSDK::PMRank>();
        row->sid = sid;
        row->ceng = ceng;
        data.list.push_back(row);
    }
    data.myRank = std::make_shared<VoreloSDK::PMRank>();
    data.myRank->sid = "me";
    data.myRank->ceng = 9;
    data.ReSort();
    std::vector<std::pair<std::int64_t, std::int32_t>> rows;
    for (auto& row : data.list) rows.emplace_back(row->ceng, row->pm);
    EXPECT_EQ(rows, (std::vector<std::pair<std::int64_t, std::int32_t>>{{9, 1}, {7, 2}, {5, 3}}));
    EXPECT_EQ(data.list[0], data.myRank);
    EXPECT_EQ(data.myRank->pm, 1);

    VoreloSDK::PMData without;
    without.list = {std::make_shared<VoreloSDK::PMRank>()};
    without.ReSort();  // no own row: only the ranks
    EXPECT_EQ(without.list[0]->pm, 1);
}

TEST(PMRankFill, ReadsEveryReplyNameAndKeepsWhatARowLeavesOut) {
    const auto full = nlohmann::json::parse(R"({"pm_sid":"s","pm_ceng":"12","pm_paiming":3,"pm_group":4,
        "pm_icon":"i","pm_iconk":"k","pm_nickname":"n","pm_ext1":"e1","pm_ext2":"e2","pm_time":5,
        "pm_type":6,"pm_end":7,"pm_country":"US","pm_continent":"NA"})");
    VoreloSDK::PMRank rank = *VoreloSDK::PMRank::FromJson(full);
    EXPECT_EQ(std::tie(rank.sid, rank.icon, rank.iconk, rank.nickname, rank.ext1, rank.ext2, rank.country, rank.continuet),
              std::tie("s", "i", "k", "n", "e1", "e2", "US", "NA"));
    EXPECT_EQ(std::tuple(rank.ceng, rank.pm, rank.group, rank.time, rank.pmType, rank.end),
              std::tuple(12, 3, 4, 5, 6, 7));

    rank.Fill(nlohmann::json::parse(R"({"pm_ceng":20,"pm_nickname":"m"})"));
    EXPECT_EQ(std::tuple(rank.ceng, *rank.nickname, *rank.sid, rank.pm), std::tuple(20, "m", "s", 3));
    rank.Fill(nlohmann::json::array());  // not a row: nothing changes
    EXPECT_EQ(rank.ceng, 20);

    const VoreloSDK::PMRank fresh = *VoreloSDK::PMRank::FromJson(nlohmann::json("text"));
    EXPECT_EQ(std::tuple(fresh.pm, fresh.ceng, fresh.sid.has_value()), std::tuple(999999, 0, false)) << "the defaults";
}

}  // namespace
