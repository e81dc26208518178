// What the game-server client proves and what it does with answers it cannot use: the
// player's credential on every call made for the player (in the body, signed, never in an
// address, a log line or a file), every refused or unreadable reply a single failure, no
// request without a key, and no home folder in the game-init request.

#include "FrameworkTestSupport.h"

#include <fstream>

#include "framework/Config.h"

namespace {

using fwtest::Calls;
using Json = nlohmann::json;
using VoreloFW::Network;

// Distinctive enough that finding it in a log line, file or parameter means the credential itself
// got there.
constexpr const char* Token = "tok-5f3a9c0e";

class CredentialTest : public fwtest::FrameworkTest {
protected:
    // Account login comes first because it brings the token; LogIn follows so that its own request
    // to /server.html?login already carries it. A failing ASSERT here returns from SignIn only,
    // not from the test that called it.
    void SignIn() {
        server.On("/user.html?login", std::string("{'code':1,'t':'") + Token + "','sid':'1','scode':'s1'}");
        Calls account;
        net().Login("ann", "pw", account.Json());
        ASSERT_TRUE(StepUntil([&] { return account.count == 1; }));
        ASSERT_EQ(net().token, Token);
        LogIn();
    }
    // Reads each regular file below the data folder whole and as raw bytes, so a match cannot be
    // lost at a buffer edge and line endings do not matter. It finds the text only where it stands
    // as plain bytes.
    bool OnDisk(const std::string& text) {
        for (auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            if (std::string(std::istreambuf_iterator<char>(in), {}).find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(CredentialTest, CallsForThePlayerCarryTheTokenSignedInTheBodyAndNowhereElse) {
    SignIn();
    // Endpoints that act on the player's own data or account, and so must carry the token. A new
    // call made for the player belongs here together with a call to it below, because an endpoint
    // with no request fails the test.
    const char* forPlayer[] = {"/server.html?login", "/data.html?save4",    "/data.html?load3",
                               "/nickname.html?setnickname", "/api/mail.php?check", "/api/ddl_card.php?use3",
                               "/order.html?add", "/zl.html?uploadpm2", "/api/level.php?savelevel",
                               "/api/level.php?loadlevel"};
    // Answers that are the same for anybody: requests to these must have no t field at all, not
    // merely an empty one.
    const char* forAnyone[] = {"/zl.html?getpm2", "/api/mail.php?gonggao", "/servers.html?serlist2"};
    for (const char* endpoint : forPlayer) server.On(endpoint, "{'code':1}");
    for (const char* endpoint : forAnyone) server.On(endpoint, "{'code':1}");
    // Set after the loops, because these two routes need something other than the plain code 1
    // they were just given.
    server.On("/data.html?load3", "{'code':-1,'gamedata_pwd':''}");
    // The reply repeats the request's own cid, since the client accepts a gift card answer only
    // when the cid matches.
    server.On("/api/ddl_card.php?use3", [](const fwtest::Seen& seen) { return "{'code':1,'cid':'" + seen.Param("cid") + "'}"; });

    Calls save, nickname, mail, card, order, upload, level, load, board, notice;
    // LoadData's callback takes two replies, which the Calls recorder does not fit, so its runs
    // are counted by hand.
    int loaded = 0;
    net().SaveData(Json{{"level", 3}}, save.Json());
    net().LoadData([&](bool, const Network::Reply&, const Network::Reply&) { ++loaded; });
    net().SetNickname("Ann", nickname.Json());
    net().GetMail(0, mail.Json());
    net().LibaoCard("GIFT", card.Json());
    net().NewPayOrder(Network::Order{}, order.Json());
    net().UploadPM(1, 10, std::numeric_limits<std::int64_t>::max(), upload.Json());
    net().SaveLevel("lv1", "{\"tiles\":[1]}", {}, level.Json());
    net().LoadLevel("lv1", load.Json());
    net().GetPM(1, "", "", board.Json(), false, 100, 0);
    net().GetNotice(0, notice.Json());
    // All the calls above are in flight together; the counts mean something only once the last
    // reply is in.
    ASSERT_TRUE(Settle());
    for (auto* calls : {&save, &nickname, &mail, &card, &order, &upload, &level, &load, &board, &notice})
        EXPECT_EQ(calls->count, 1);
    EXPECT_EQ(loaded, 1);

    for (const char* endpoint : forPlayer) {
        auto seen = server.Requests(endpoint);
        ASSERT_FALSE(seen.empty()) << endpoint;
        // The newest request is checked, the one sent with the token already held.
        const auto& last = seen.back();
        EXPECT_EQ(last.BodyField("t"), Token) << endpoint;
        EXPECT_TRUE(last.signedOk) << endpoint << ": signed in its sorted place";
        for (auto& [name, value] : last.query) EXPECT_EQ(value.find(Token), std::string::npos) << endpoint << " " << name;
    }
    for (const char* endpoint : forAnyone)
        for (auto& seen : server.Requests(endpoint)) EXPECT_EQ(seen.BodyField("t"), "<absent>") << endpoint;
    EXPECT_EQ(server.Requests("/data.html?save4").back().BodyField("gamedata_data").empty(), false)
        << "the save still travels beside it";

    // Nowhere else: no log line (so no error report) and no file of the data folder.
    engine::Log::Error("a failure the client reports to the server");
    // The logged error makes the client send a report. It has to arrive before the loop below can
    // search its log parameter for the token.
    Settle();
    for (auto& line : Lines()) EXPECT_EQ(line.find(Token), std::string::npos) << line;
    for (auto& seen : server.Requests("/api/zsly.php?log")) EXPECT_EQ(seen.Param("log").find(Token), std::string::npos);
    EXPECT_FALSE(OnDisk(Token));
}

// Every route answers once: refused (a code the route does not know), unreadable (a code
// that is not a number) or wrongly signed. Before, most of these never called back.
TEST_F(CredentialTest, EveryRefusedOrUnreadableReplyReachesTheCallerOnceAsAFailure) {
    SignIn();
    using Call = std::function<void(Network::Callback)>;
    // One row for each client call: the endpoint whose reply is spoiled, and a wrapper that gives
    // the call a common callback shape.
    struct Route {
        const char* endpoint;
        Call call;
        bool unknownCodeFails;  // false: the route hands every code to its caller
    };
    // The wrappers pass on success and reply and drop the rest, such as LoadData's decoded save.
    // /servers.html?gameexcel stands here twice because its two callers differ: CheckUpdate fails
    // on an unknown code, while GetExcel hands it over.
    const Route routes[] = {
        {"/api/level.php?getlevel", [](auto c) { net().GetLevelConfig("normal", 1, 10, 0, c); }, true},
        {"/api/ddl_card.php?use3", [](auto c) { net().LibaoCard("GIFT", c); }, true},
        {"/order.html?add", [](auto c) { net().NewPayOrder(Network::Order{}, c); }, true},
        {"/zl.html?uploadpm2", [](auto c) { net().UploadPM(1, 5, std::numeric_limits<std::int64_t>::max(), c); }, true},
        {"/zl.html?getpm2", [](auto c) { net().GetPM(1, "", "", c, false, 100, 0); }, true},
        {"/zl.html?getpmhist2", [](auto c) { net().GetPMHist(1, 0, "", "", c, 100, 0); }, true},
        {"/zl.html?getmatch", [](auto c) { net().GetMatch(1, 5, "", "", c, 5); }, true},
        {"/data.html?load3",
         [](auto c) { net().LoadData([c](bool ok, const Network::Reply& r, const Network::Reply&) { c(ok, r); }); }, true},
        {"/server.html?login", [](auto c) { net().Login_Server("s1", c); }, true},
        {"/nickname.html?setnickname", [](auto c) { net().SetNickname("Ann", c); }, true},
        {"/servers.html?gameexcel",
         [](auto c) { net().CheckUpdate("updates", [c](bool ok, const auto&) { c(ok, std::nullopt); }); }, true},
        {"/servers.html?gameexcel", [](auto c) { net().GetExcel("updates", c); }, false},
        {"/api/level.php?getpass", [](auto c) { net().GetLevelData("levelpass", 60, c); }, false},
        {"/data.html?save4", [](auto c) { net().SaveData(Json{{"level", 1}}, c); }, false},
        {"/api/level.php?savelevel", [](auto c) { net().SaveLevel("lv", "x", {}, c); }, false},
        {"/api/level.php?loadlevel", [](auto c) { net().LoadLevel("lv", c); }, false},
        {"/api/mail.php?check", [](auto c) { net().GetMail(0, c); }, false},
        {"/api/mail.php?gonggao", [](auto c) { net().GetNotice(0, c); }, false},
        {"/servers.html?huodongv3", [](auto c) { net().GetHuodong(0, c); }, false},
        {"/user.html?reg", [](auto c) { net().Register("bob", "pw", c); }, false},
        {"/servers.html?serlist2", [](auto c) { net().GetServerList(c); }, false},
        {"/user.html?login", [](auto c) { net().Login("ann", "pw", c); }, false},
    };
    // The three ways to spoil a reply: a number no route knows (7), a word in place of the number,
    // and a signature that does not match.
    enum class Reply { UnknownCode, TextCode, Unsigned };
    for (const Route& route : routes) {
        for (Reply kind : {Reply::UnknownCode, Reply::TextCode, Reply::Unsigned}) {
            // Routes that hand over each numeric code would rightly report ok for 7, so they skip
            // this kind. That leaves 11 routes with three kinds and 11 with two, 55 rounds in all.
            if (kind == Reply::UnknownCode && !route.unknownCodeFails) continue;
            SCOPED_TRACE(std::string(route.endpoint) + " reply " + std::to_string(static_cast<int>(kind)));
            // The content is good, with code 1 and a usable list, so the signature is the only
            // thing left that can make the call fail.
            if (kind == Reply::Unsigned)
                server.OnUnsigned(route.endpoint, "{'code':1,'list':[{'code':'s1','ip':'10.0.0.9','id':'9'}]}|&&|0123");
            else
                server.On(route.endpoint, kind == Reply::UnknownCode ? "{'code':7}" : "{'code':'yes','list':[]}");
            Calls calls;
            route.call(calls.Json());
            // Waits for the first answer, then for open requests to finish, then ten frames more.
            // A route that answered twice would reach a count of 2 by then.
            ASSERT_TRUE(StepUntil([&] { return calls.count > 0; }));
            ASSERT_TRUE(Settle());
            StepFrames(10);
            EXPECT_EQ(calls.count, 1);
            EXPECT_FALSE(calls.ok);
        }
        // The server list, the account and the server stay as the test set them.
        net().server_list = Json::array({{{"code", "s1"}, {"ip", "10.0.0.9"}, {"id", "9"}}});
    }
}

TEST_F(CredentialTest, WithoutItsKeyTheClientSaysSoOnceAndSendsNothing) {
    // A request with the key in place goes through first. It shows that the route and the reply
    // work, so the failures after it can only come from the missing key.
    server.On("/servers.html?serlist2", "{'code':1,'list':[]}");
    Calls keyed;
    net().GetServerList(keyed.Json());
    ASSERT_TRUE(StepUntil([&] { return keyed.count == 1; }));
    ASSERT_TRUE(keyed.ok);
    // The key is cleared in the live settings, so it has to be read anew for each request rather
    // than kept from the first one.
    VoreloFW::VorFWSettings::Instance().key.clear();
    Calls list, login;
    net().GetServerList(list.Json());
    net().Login("ann", "pw", login.Json());
    ASSERT_TRUE(StepUntil([&] { return list.count == 1 && login.count == 1; }));
    EXPECT_FALSE(list.ok);
    EXPECT_FALSE(login.ok);
    StepFrames(20);
    // The one request is the keyed call made at the start; neither later call added to it.
    EXPECT_EQ(server.Requests().size(), 1u);
    // Two calls fail for want of a key, but the advice is logged once.
    int said = 0;
    for (auto& line : Lines()) said += line.find("no signing key configured") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(LoggedPart("Set key in the data folder's VorFWSettings.json"));
}

TEST_F(CredentialTest, GameInitNamesTheProgramsFolderNotItsPath) {
    server.On("/api/gameinit.php?init", "{'code':1}");
    net().GameInit();
    ASSERT_TRUE(Settle());
    auto seen = server.Requests("/api/gameinit.php?init");
    ASSERT_EQ(seen.size(), 1u);
    const std::string apkdir = seen[0].Param("apkdir");
    // The expected value is the last part of the folder that holds the running program: for
    // /opt/game/bin/prog it is "bin". The folders above it must not be sent.
    EXPECT_EQ(apkdir, std::filesystem::read_symlink("/proc/self/exe").parent_path().filename().string());
    EXPECT_EQ(apkdir.find('/'), std::string::npos);
    EXPECT_FALSE(apkdir.empty());
}

}  // namespace
