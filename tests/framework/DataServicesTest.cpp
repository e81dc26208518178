/*
 * Checks how the client saves and loads player data, trims and merges level lists, caches
 * leaderboards and maps the server's codes for gift cards, orders, feedback and action logs to its
 * own. Tests set a reply on the fake server, make the call and step frames until the callback has
 * run; then they compare the request, the callback's result and what net() keeps. Calls that need
 * the player start with LogIn or set the uid by hand. State in net() carries over from step to
 * step within a test, so the order of the steps matters, most of all for the leaderboard cache.
 */
#include "FrameworkTestSupport.h"

#include "framework/SaveFile.h"

namespace {

using fwtest::Calls;
using Json = nlohmann::json;

class DataServicesTest : public fwtest::FrameworkTest {};

// The caller hears of it (it used to wait for ever), with nothing sent.
TEST_F(DataServicesTest, SaveBeforeServerLoginSendsNothingAndFailsAtOnce) {
    Calls calls;
    net().SaveData(Json{{"level", 1}}, calls.Json());
    EXPECT_EQ(calls.count, 1);
    EXPECT_FALSE(calls.ok);
    EXPECT_EQ(calls.ErrorCode(), -4);
    StepFrames(20);
    EXPECT_EQ(calls.count, 1);
    EXPECT_TRUE(Logged("尚未登陆,无法上传档案"));
    EXPECT_TRUE(server.Requests().empty());
    // A save that was never sent must not use up a version number.
    EXPECT_EQ(net().userdata.savever, 0);
}

// The server keeps the text it was sent; another device loads it back.
TEST_F(DataServicesTest, ASaveRoundTripsThroughTheServerToAnotherDevice) {
    LogIn();
    std::string stored;
    // Keeps the save text exactly as it arrived, so that the load below gets back what the client
    // really wrote and not a hand-made sample.
    server.On("/data.html?save4", [&](const fwtest::Seen& seen) {
        for (auto& [name, value] : seen.body)
            if (name == "gamedata_data") stored = value;
        return std::string("{'code':1}");
    });
    Json object{{"level", 12}, {"coins", 345}, {"name", "Änne"}};
    Calls saved;
    net().SaveData(object, saved.Json(), VoreloFW::Network::Params{{"gamedata_extra", "x"}});
    ASSERT_TRUE(StepUntil([&] { return saved.count == 1; }));
    EXPECT_TRUE(saved.ok);
    auto seen = server.Requests("/data.html?save4");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].signedOk) << "the body's save is signed in its place";
    EXPECT_EQ(seen[0].Param("gamedata_data"), "<absent>") << "the save travels in the body only";
    // The version sent is one above the account's: 0 after login, so 1 for the first save.
    EXPECT_EQ(seen[0].Param("gamedata_savever"), "1");
    EXPECT_EQ(seen[0].Param("gamedata_extra"), "x");

    // Forgets the account and its save version, so what is loaded next can come only from the
    // server's reply.
    net().Reset();  // the other device
    LogIn();
    server.On("/data.html?load3", [&](const fwtest::Seen&) {
        return "{'code':1,'gamedata_savever':'1','gamedata_pwd':'p9','gamedata_data':'" + stored + "'}";
    });
    int loads = 0;
    bool ok = false;
    VoreloFW::Network::Reply loaded;
    // The callback gets success, the raw reply and, third, the decoded save, which is the one
    // compared with the object that was sent.
    net().LoadData([&](bool success, const auto&, const auto& value) {
        ++loads;
        ok = success;
        loaded = value;
    });
    ASSERT_TRUE(StepUntil([&] { return loads == 1; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(loaded, object);
    EXPECT_EQ(net().userdata.savever, 1);
    EXPECT_EQ(net().userdata.savepwd, "p9");
}

TEST_F(DataServicesTest, ASaveRefusedForAnotherDeviceIsResubmitUnlessTheServerSaysVersionTwo) {
    LogIn();
    struct Case {
        const char* payload;
        bool ok;
        int errorcode;
    };
    // Code -2 counts as success only with ver "2". With another ver, an empty one or none at all
    // the save is refused with -2 and the message about another device.
    for (const Case& c : {Case{"{'code':-2,'ver':'2'}", true, 0}, Case{"{'code':-2,'ver':'1'}", false, -2},
                          Case{"{'code':-2,'ver':''}", false, -2}, Case{"{'code':-2}", false, -2}}) {
        server.On("/data.html?save4", c.payload);
        Calls calls;
        net().SaveData(Json::object(), calls.Json());
        ASSERT_TRUE(StepUntil([&] { return calls.count == 1; })) << c.payload;
        EXPECT_EQ(calls.ok, c.ok) << c.payload;
        EXPECT_EQ(calls.ErrorCode(), c.errorcode) << c.payload;
        if (!c.ok) {
            EXPECT_EQ((*calls.reply)["error"], "此帐号已在其它设备登陆");
        }
    }
}

TEST_F(DataServicesTest, ALoadThatDoesNotDecodeFailsWithoutCrashing) {
    LogIn();
    // Each sample breaks at a different step: text that is not Base64, Base64 that holds no gzip
    // data, a sound save written under another name than "gamedata_data", and a sound save cut to
    // its first 40 characters.
    std::string notGzip = VoreloFW::SaveFile::Base64Encode("plain text");
    std::string wrongKey = VoreloFW::SaveFile::Write("other", Json{{"a", 1}});
    std::string truncated = VoreloFW::SaveFile::Write("gamedata_data", Json{{"a", std::string(500, 'x')}}).substr(0, 40);
    for (const std::string& data : {std::string("***not base64***"), notGzip, wrongKey, truncated}) {
        server.On("/data.html?load3", "{'code':1,'gamedata_data':'" + data + "'}");
        int loads = 0;
        // Starts as true, so the false expected below has to come from the callback.
        bool ok = true;
        VoreloFW::Network::Reply reply;
        net().LoadData([&](bool success, const auto& r, const auto&) {
            ++loads;
            ok = success;
            reply = r;
        });
        ASSERT_TRUE(StepUntil([&] { return loads == 1; })) << data;
        EXPECT_FALSE(ok) << data;
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->contains("errorcode"));
    }
    // A refused load, with no data to decode, fails with a message of its own.
    server.On("/data.html?load3", "{'code':-2}");
    int loads = 0;
    Json failure;
    net().LoadData([&](bool, const auto& r, const auto&) {
        ++loads;
        failure = *r;
    });
    ASSERT_TRUE(StepUntil([&] { return loads == 1; }));
    EXPECT_EQ(failure["error"], "您的网络不稳定,与服务器断开连接 1003");
}

TEST_F(DataServicesTest, LevelConfigKeepsTheLevelsAroundTheRequestAndMergesTheReply) {
    Json list = Json::array();
    // Levels 1 to 50 with update times 101 to 150, so a level's time is 100 plus its number.
    for (int level = 1; level <= 50; ++level) list.push_back({{"levelnum", level}, {"updtime", 100 + level}});
    net().dicLevelData["main"] = Json{{"list", list}};
    server.On("/api/level.php?getlevel", "{'code':1,'list':[{'levelnum':20,'updtime':500,'v':'new'},{'levelnum':30,'updtime':501}]}");
    Calls calls;
    // A request for 10 levels from 20 covers 20 to 29. The cached list is first cut to that range
    // plus the two levels before it, 18 to 29, which makes 12.
    net().GetLevelConfig("main", 20, 10, 0, calls.Json());
    // A reference into the live data, already cut by the call above. It is read before frames are
    // stepped, because the reply then changes the same list.
    const auto& kept = net().dicLevelData["main"]["list"];
    ASSERT_EQ(kept.size(), 12u);
    EXPECT_EQ(kept.front()["levelnum"], 18);
    EXPECT_EQ(kept.back()["levelnum"], 29);
    ASSERT_TRUE(StepUntil([&] { return calls.count == 1; }));
    auto seen = server.Requests("/api/level.php?getlevel");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Param("lastend"), "29");
    EXPECT_EQ(seen[0].Param("laststart"), "18");
    // The newest update time among the kept levels: level 29 has 100 + 29 = 129.
    EXPECT_EQ(seen[0].Param("updtime"), "129");
    EXPECT_EQ(net().GetLevelByNum("main", 20)->value("v", ""), "new");
    EXPECT_TRUE(net().GetLevelByNum("main", 30));
    EXPECT_FALSE(net().GetLevelByNum("main", 5));
    // Level 20 is replaced in place and level 30 added, so 12 levels become 13. Level 5 fell
    // outside the kept range and is gone.
    EXPECT_EQ(net().GetCacheData("mainlevelDataV1")->at("list").size(), 13u) << "kept signed for the next run";
}

TEST_F(DataServicesTest, LeaderboardCacheCallsBackExactlyOnce) {
    LogIn();
    // The lower score is listed first, so finding s177 at the head of the board below shows that
    // the client sorts the rows itself.
    server.On("/zl.html?getpm2", "{'code':1,'list':[{'pm_sid':'a','pm_ceng':5},{'pm_sid':'s177','pm_ceng':9}],"
                                 "'data':{'pm_sid':'s177','pm_ceng':9}}");
    // CacheKey takes 0 before 100, while GetPMCache ends with 100 and then 0. Mixing up the order
    // would look for another entry.
    const std::string cacheKey = VoreloFW::Network::CacheKey(1, 0, 100, "", "");
    // No cache: from the request, which then fills the cache.
    Calls fresh;
    net().GetPMCache(60, 1, "", "", fresh.Json(), false, 100, 0);
    ASSERT_TRUE(StepUntil([&] { return fresh.count == 1; }));
    // Lets the request finish completely, so a second callback, from filling the cache, would be
    // counted.
    Settle();
    EXPECT_EQ(fresh.count, 1);
    EXPECT_TRUE(net().GetCacheData(cacheKey));
    const PMData* board = net().GetTempRankData(1, "", "");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->rankList.size(), 2u);
    EXPECT_EQ(board->rankList[0].sid, "s177");
    EXPECT_EQ(board->myRank.pm, 1);
    // A fresh cache answers alone.
    Calls cached;
    net().GetPMCache(60, 1, "", "", cached.Json(), false, 100, 0);
    // Answered inside the call, with no frames stepped. The request count checked after Settle
    // stays at 1.
    EXPECT_EQ(cached.count, 1);
    Settle();
    EXPECT_EQ(server.Requests("/zl.html?getpm2").size(), 1u);
    // A stale cache answers, and its request only refreshes the file.
    net().pmFetchTimes[cacheKey] -= 600;
    // The entry now counts as fetched 600 seconds earlier, past the 60 passed as the age limit.
    // The old board is handed over at once and a request goes out behind it, whose reply renews
    // the fetch time without a second callback.
    Calls stale;
    net().GetPMCache(60, 1, "", "", stale.Json(), false, 100, 0);
    EXPECT_EQ(stale.count, 1);
    Settle();
    EXPECT_EQ(stale.count, 1);
    EXPECT_EQ(server.Requests("/zl.html?getpm2").size(), 2u);
    EXPECT_GT(net().pmFetchTimes[cacheKey], net().GetCurTime() - 60);
    // No cache and a refusing server: one failure.
    EXPECT_TRUE(net().ClearTempRankData(1, "", "", 0, 100));
    server.On("/zl.html?getpm2", "{'code':7}");
    Calls refused;
    net().GetPMCache(60, 1, "", "", refused.Json(), false, 100, 0);
    // With nothing cached the caller depends on the request alone, so its refusal has to come
    // through as one failure, -1.
    Settle();
    EXPECT_EQ(refused.count, 1);
    EXPECT_EQ(refused.ErrorCode(), -1);
}

TEST_F(DataServicesTest, MergedBoardsUpdateRowsBySidAndRankByScore) {
    PMData board;
    board.Merge(Json{{"data", {{"pm_sid", "me"}, {"pm_ceng", 7}}},
                     {"list", {{{"pm_sid", "a"}, {"pm_ceng", 5}}, {{"pm_sid", "me"}, {"pm_ceng", 7}}}}});
    // Row "a" exists and is updated in place from 5 to 9, while "b" is added. The order becomes a
    // 9, me 7, b 1, so the player's own rank moves to 2 although this reply has no "data" part.
    board.Merge(Json{{"list", {{{"pm_sid", "a"}, {"pm_ceng", 9}, {"pm_nickname", "Al"}}, {{"pm_sid", "b"}, {"pm_ceng", 1}}}}});
    ASSERT_EQ(board.rankList.size(), 3u);
    EXPECT_EQ(board.rankList[0].sid, "a");
    EXPECT_EQ(board.rankList[0].nickname, "Al");
    EXPECT_EQ(board.rankList[1].pm, 2);
    EXPECT_EQ(board.myRank.pm, 2);
    // An empty list and a value that is not an object both leave the three rows as they are.
    board.Merge(Json{{"list", Json::array()}});
    board.Merge(Json("not an object"));
    EXPECT_EQ(board.rankList.size(), 3u);
}

TEST_F(DataServicesTest, GiftCardAnswersMustEchoTheRequestsCid) {
    struct Case {
        std::string payload;
        bool ok;
        int errorcode;
    };
    server.On("/api/ddl_card.php?use3", [](const fwtest::Seen& seen) { return "{'code':1,'cid':'" + seen.Param("cid") + "'}"; });
    Calls echoed;
    net().LibaoCard("GIFT", echoed.Json());
    ASSERT_TRUE(StepUntil([&] { return echoed.count == 1; }));
    EXPECT_TRUE(echoed.ok);
    // The first case has the good code 1 but a fixed cid that is not the request's, so it fails
    // with -6. The others are refusals by the server: -2 becomes -7 and -4 becomes -8.
    for (const Case& c : {Case{"{'code':1,'cid':'12'}", false, -6}, Case{"{'code':-2}", false, -7},
                          Case{"{'code':-4}", false, -8}}) {
        server.On("/api/ddl_card.php?use3", c.payload);
        Calls calls;
        net().LibaoCard("GIFT", calls.Json());
        ASSERT_TRUE(StepUntil([&] { return calls.count == 1; })) << c.payload;
        EXPECT_EQ(calls.ok, c.ok);
        EXPECT_EQ(calls.ErrorCode(), c.errorcode) << c.payload;
    }
}

TEST_F(DataServicesTest, OrdersFeedbackAndActionLogsMapTheirCodes) {
    server.On("/order.html?add", "{'code':-1}");
    VoreloFW::Network::Order order;
    order.setup = 3;
    Calls repeated;
    net().NewPayOrder(order, repeated.Json());
    ASSERT_TRUE(StepUntil([&] { return repeated.count == 1; }));
    EXPECT_EQ(repeated.ErrorCode(), -2);
    // The order's details travel as one text joined by "||". The 3 in fourth place is order.setup;
    // nobody is logged in here, so the account's places show their initial values.
    EXPECT_EQ(server.Requests("/order.html?add")[0].Param("ext"),
              "2||scode||username||3||channel||1.0.0||订单号||||0||");
    EXPECT_EQ(server.Requests("/order.html?add")[0].Param("pid"), "LinuxPlayer");

    server.On("/api/feedback.php?feedback", "{'code':0}");
    Calls feedback;
    net().Feedback("ad", "hello", feedback.Json());
    ASSERT_TRUE(StepUntil([&] { return feedback.count == 1; }));
    EXPECT_EQ(feedback.ErrorCode(), -6);

    // Without a uid the logs have no owner: the callback runs once inside the call, with no reply.
    Calls withoutPlayer;
    net().UploadLog({ActionLog{"level", 1, "pass", "3"}}, withoutPlayer.Json());
    EXPECT_EQ(withoutPlayer.count, 1);
    EXPECT_FALSE(withoutPlayer.reply);
    net().userdata.uid = "s177";
    server.On("/api/zsly.php?uploadlog", "{'code':1}");
    Calls logs;
    net().UploadLog({ActionLog{"level", 1, "pass", "3"}}, logs.Json());
    ASSERT_TRUE(StepUntil([&] { return logs.count == 1; }));
    EXPECT_TRUE(logs.ok);
    // The logs go out as a single body field whose value is JSON. Its "target" array holds one
    // object for each ActionLog, and the third value given, "pass", is its action.
    auto body = server.Requests("/api/zsly.php?uploadlog")[0].body;
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(Json::parse(body[0].second)["target"][0]["action"], "pass");
}

}  // namespace
