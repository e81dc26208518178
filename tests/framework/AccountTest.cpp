/*
 * Drives the client's account calls against a local fake game server and checks both the requests
 * that arrive and the state left in net(). A test usually sets a canned reply with server.On,
 * makes the call with a Calls recorder as its callback, and steps frames until the recorder's
 * count moves. Calls refused before anything is sent answer inside the call itself, so their count
 * is read without stepping. Settings, token, user data and server list are shared between calls,
 * so settings are changed before the call that reads them, and a server login needs the server
 * list first.
 */
#include "FrameworkTestSupport.h"

#include "../TestCertificates.h"
#include "framework/Config.h"
#include "framework/ServerConfig.h"
#include "net/Md5.h"

namespace {

using fwtest::Calls;
using VoreloFW::Config;
using VoreloFW::ServerConfig;
using VoreloFW::VorFWSettings;

class AccountTest : public fwtest::FrameworkTest {};

// Unload drops the settings in use, so the next Instance() holds the defaults that the addresses
// below are built from.
TEST_F(AccountTest, AddressesFollowTheSettingsAndNothingIsSentWithoutADomain) {
    VorFWSettings::Unload();
    EXPECT_EQ(VorFWSettings::Instance().网络模块默认超时秒数, 8);
    EXPECT_EQ(Config::onlineUrl(), "http://api.morvanta.vorelo.invalid/");
    EXPECT_EQ(Config::orderUrl(), "http://morvanta.vorelo.invalid/");
    EXPECT_EQ(Config::staticUrl(), "http://morvanta.vorelo.invalid/uploadfiles/com.kelvra.morvanta/");
    EXPECT_EQ(Config::Chatroom(), "ws://morvanta.vorelo.invalid:9948/?");
    EXPECT_TRUE(Config::Key().empty()) << "the key is deployment data";

    Calls first, second;
    net().GetServerList(first.Json());
    net().Register("ann", "pw", second.Json());
    EXPECT_EQ(first.count, 1);
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.ErrorCode(), -1);
    EXPECT_EQ(second.count, 1);
    // Both calls above run into the missing domain, yet at most one line may say so. Zero passes
    // too, since the message is said once a run and an earlier test may already have caused it.
    int said = 0;
    for (auto& line : Lines()) said += line.find("no game server domain configured") != std::string::npos;
    EXPECT_LE(said, 1) << "said once a run";
    EXPECT_TRUE(server.Requests().empty());

    VorFWSettings::Instance().scheme = "https";
    VorFWSettings::Instance().正式服服务器域名 = "example.org";
    EXPECT_EQ(Config::getdate(), "https://api.morvanta.example.org/api/date.php?");
    EXPECT_TRUE(Config::HasDomain());
}

// The deployment's https: the game servers' certificates must come from the CA of the
// settings' caFile, or nothing is sent.
TEST_F(AccountTest, OverHttpsTheServersCertificateMustComeFromTheCaFile) {
    const auto folder = Folder().string() + "-tls";
    testcerts::TestCertificates certificates(folder);
    // A second server with its own certificate. Its request list is separate from that of the
    // fixture's server, so the counts below cover the https traffic alone.
    fwtest::FakeGameServer secure(certificates.trusted.cert.string(), certificates.trusted.key.string());
    secure.On("/servers.html?serlist2", "{'code':1,'list':[{'code':'s1','ip':'10.0.0.9','id':'9'}]}");
    auto& settings = VorFWSettings::Instance();
    settings.scheme = "https";
    settings.正式服服务器域名 = "localhost:" + secure.Port();

    settings.caFile = certificates.ca.string();
    Calls trusted;
    net().GetServerList(trusted.Json());
    ASSERT_TRUE(StepUntil([&] { return trusted.count == 1; }));
    EXPECT_TRUE(trusted.ok);
    ASSERT_EQ(secure.Requests("/servers.html?serlist2").size(), 1u);
    EXPECT_EQ(secure.Requests()[0].host, "member.morvanta.localhost:" + secure.Port()) << "by name, under .localhost";

    settings.caFile = "";  // the system's store, which does not hold the test CA
    // Empty until the callback runs, which keeps "not answered yet" apart from "answered with
    // false". A plain bool could not tell the wait below when to stop.
    std::optional<bool> refused;
    net().Post(Config::onlineUrl() + "servers.html?act=serlist2", std::nullopt,
               [&](bool ok, const std::string&) { refused = ok; });
    ASSERT_TRUE(StepUntil([&] { return refused.has_value(); }));
    EXPECT_FALSE(*refused);
    EXPECT_TRUE(LoggedPart("SSL certificate problem: unable to get local issuer certificate"));
    // Still the one request from the trusted call: the refused connection ended before any HTTP
    // request reached the server.
    EXPECT_EQ(secure.Requests().size(), 1u);
}

// The caller hears of it (it used to wait for ever), with nothing sent.
TEST_F(AccountTest, LoginWithAnEmptyPasswordSendsNothingAndFailsAtOnce) {
    Calls calls;
    net().Login("ann", "", calls.Json());
    EXPECT_EQ(calls.count, 1);
    EXPECT_FALSE(calls.ok);
    EXPECT_EQ(calls.ErrorCode(), -4);
    // The failure already came inside Login. The extra frames would let a second, late callback
    // show up in the count.
    StepFrames(20);
    EXPECT_EQ(calls.count, 1);
    EXPECT_TRUE(Logged("密码不能为空"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AccountTest, LoginSignsItsFieldsAndFillsTheAccount) {
    // The text must be set before Login, which sends its MD5 as lver.
    VorFWSettings::Instance().clientText = "abcdefghi";
    server.On("/user.html?login", "{'code':1,'t':'tok','sid':'5','scode':'s2','country':'DE','continent':'EU','qq':'kf1'}");
    Calls calls;
    net().Login("ann", "secret pw", calls.Json());
    ASSERT_TRUE(StepUntil([&] { return calls.count == 1; }));
    EXPECT_TRUE(calls.ok);
    auto seen = server.Requests("/user.html?login");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].signedOk);
    EXPECT_EQ(seen[0].host, "member.morvanta.localhost:" + server.Port());
    EXPECT_EQ(seen[0].Param("pass"), "secret pw");
    EXPECT_EQ(seen[0].Param("lver"), net::Md5Hex("abcdefghi"));
    // Present but empty, as no token is held at the first login. A parameter that was not sent
    // would read "<absent>" instead.
    EXPECT_EQ(seen[0].Param("token"), "");
    EXPECT_EQ(net().token, "tok");
    EXPECT_EQ(net().userdata.scode, "s2");
    EXPECT_EQ(net().userdata.kf, "kf1");
    EXPECT_EQ(net().userdata.pwd, "secret pw");
}

TEST_F(AccountTest, RegisterAnswersEveryCodeAndStoresTheAccountOnlyOnSuccess) {
    struct Case {
        const char* payload;
        const char* line;
        bool stored;
    };
    for (const Case& c : {Case{"{'code':-2}", "帐号已存在", false}, Case{"{'code':-1}", "数据错误，注册失败", false},
                          Case{"{'code':1,'t':'T','country':'US'}", nullptr, true}}) {
        // Clears the account between cases, so a username found below can only come from this
        // case's reply.
        net().Reset();
        server.On("/user.html?reg", c.payload);
        Calls calls;
        net().Register("bob", "pw", calls.Json());
        ASSERT_TRUE(StepUntil([&] { return calls.count == 1; })) << c.payload;
        // Here ok means that a readable reply came, not that the account was created: codes -2 and
        // -1 arrive with ok true as well. Whether registration worked shows in the code and in the
        // stored username.
        EXPECT_TRUE(calls.ok) << c.payload;
        if (c.line) {
            EXPECT_TRUE(Logged(c.line)) << c.payload;
        }
        EXPECT_EQ(net().userdata.username == "bob", c.stored) << c.payload;
    }
    EXPECT_EQ(server.Requests("/user.html?reg")[0].Param("lver"), "<absent>");
}

// Server login looks the server up in the list fetched earlier. With no list it answers -4 inside
// the call and sends nothing.
TEST_F(AccountTest, ServerLoginBeforeTheServerListFailsAtOnceWithEmpty) {
    Calls calls;
    net().Login_Server("s1", calls.Json());
    EXPECT_EQ(calls.count, 1);
    EXPECT_FALSE(calls.ok);
    EXPECT_EQ(calls.ErrorCode(), -4);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AccountTest, ServerLoginReplacesOnlyTheFirstS1AndKeepsTheServerAddressOutOfTheSignature) {
    // The name itself contains "s1", so the test can tell one replacement from several: logging in
    // to s4 must give "s4.s1game", whereas replacing each "s1" would give "s4.s4game".
    VorFWSettings::Instance().正式服服务器名称 = "s1game";
    server.On("/servers.html?serlist2", "{'code':1,'list':[{'code':'s1','ip':'10.0.0.1','id':'1'},"
                                        "{'code':'s4','ip':'10.0.0.4','id':'4'}]}");
    server.On("/server.html?login", "{'code':1,'uid':'77','secret':'sec','nickname':'Ann'}");
    net().userdata.username = "ann";
    Calls list, login;
    net().GetServerList(list.Json());
    // The list has to arrive before Login_Server, because the ip sent as sip and the id stored as
    // sid are taken from the entry for s4.
    ASSERT_TRUE(StepUntil([&] { return list.count == 1; }));
    net().Login_Server("s4", login.Json());
    ASSERT_TRUE(StepUntil([&] { return login.count == 1; }));
    EXPECT_EQ(ServerConfig::cur_serverurl(), "http://s4.s1game.localhost:" + server.Port() + "/");
    auto seen = server.Requests("/server.html?login");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].host, "s4.s1game.localhost:" + server.Port());
    EXPECT_EQ(seen[0].Param("sip"), "10.0.0.4");
    EXPECT_TRUE(seen[0].signedOk);
    EXPECT_TRUE(login.ok);
    // The stored uid is the server's code followed by the uid of the reply: "s4" and "77" give
    // "s477".
    EXPECT_EQ(net().userdata.uid, "s477");
    EXPECT_EQ(net().userdata.sid, "4");
    EXPECT_EQ(net().userdata.secret, "sec");
    EXPECT_EQ(net().userdata.scode, "s4");
}

TEST_F(AccountTest, ServerLoginRefusalsMapToTheirErrorCodes) {
    LogIn();
    // Each refusal maps to the server's code less 4, so -1 becomes -5 and -4 becomes -8. Only the
    // first pair is spelled out, since the list's element type is deduced from it.
    for (auto [code, expected] : {std::pair{-1, -5}, {-2, -6}, {-3, -7}, {-4, -8}}) {
        server.On("/server.html?login", "{'code':" + std::to_string(code) + "}");
        Calls calls;
        net().Login_Server("s1", calls.Json());
        ASSERT_TRUE(StepUntil([&] { return calls.count == 1; }));
        EXPECT_FALSE(calls.ok);
        EXPECT_EQ(calls.ErrorCode(), expected) << code;
    }
}

TEST_F(AccountTest, GameInitAnswersOnlyTheLastWaitingCallbackAndLaterOnesAtOnce) {
    // The flag's key is spelled otpion1 in the reply, and state.options1 is filled from it, so the
    // two spellings must stay as they are.
    server.On("/api/gameinit.php?init", "{'code':1,'update':1,'storeid':'com.kelvra.next','level':3,'otpion1':1}");
    int first = 0, second = 0;
    VoreloFW::Network::GameInitState state;
    // Both callbacks are registered before GameInit sends anything. There is one waiting place, so
    // the second registration displaces the first, which then never runs.
    net().GetGameInitState([&](const auto&) { ++first; });
    net().GetGameInitState([&](const auto& s) {
        ++second;
        state = s;
    });
    net().GameInit();
    ASSERT_TRUE(StepUntil([&] { return second == 1; }));
    Settle();
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(state.needUpdate && state.options1);
    EXPECT_EQ(state.storeid, "com.kelvra.next");
    EXPECT_EQ(state.updatelevel, 3);
    EXPECT_EQ(net().storeid, "com.kelvra.next");
    // The state is known by now, so the callback runs inside GetGameInitState and no frames are
    // stepped before the check.
    int later = 0;
    net().GetGameInitState([&](const auto&) { ++later; });
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(server.Requests("/api/gameinit.php?init")[0].signedOk);
}

TEST_F(AccountTest, ServerTimeSetsTheClockAndSaysWhichPeriodsReset) {
    // dend and wend are exactly one day and one week in seconds, so the last ends of 0 expected
    // below are each end less one period. mend lies one second before systime.
    server.On("/api/date.php?", "{'code':1,'systime':1000,'dend':86400,'wend':604800,'mend':999}");
    Calls calls;
    net().GetServerTime(calls.Json());
    ASSERT_TRUE(StepUntil([&] { return calls.count == 1; }));
    EXPECT_EQ(net().cursertime, 1000);
    EXPECT_EQ(net().day_end_last, 0);
    EXPECT_EQ(net().week_end_last, 0);
    EXPECT_EQ((*calls.reply)["isDayReset"], true);
    EXPECT_EQ((*calls.reply)["isMonthReset"], true);
    // The same reply a second time reports no day or week reset, so a reset is announced once and
    // the client has to remember the period it last saw.
    Calls again;
    net().GetServerTime(again.Json());
    ASSERT_TRUE(StepUntil([&] { return again.count == 1; }));
    EXPECT_EQ((*again.reply)["isDayReset"], false);
    EXPECT_EQ((*again.reply)["isWeekReset"], false);
}

TEST_F(AccountTest, NicknameTakenOrUnknownAccountFail) {
    // LogIn supplies the nickname "Ann" that a refused change must leave alone. Only code 1
    // replaces it, and the new name is then taken from the request, as the reply holds none.
    LogIn();
    for (auto [code, expected] : {std::pair{-1, -9}, {-2, -8}}) {
        server.On("/nickname.html?setnickname", "{'code':" + std::to_string(code) + "}");
        Calls calls;
        net().SetNickname("Zed", calls.Json());
        ASSERT_TRUE(StepUntil([&] { return calls.count == 1; }));
        EXPECT_EQ(calls.ErrorCode(), expected);
        EXPECT_EQ(net().userdata.nickname, "Ann");
    }
    server.On("/nickname.html?setnickname", "{'code':1}");
    Calls calls;
    net().SetNickname("Zed", calls.Json());
    ASSERT_TRUE(StepUntil([&] { return calls.count == 1; }));
    EXPECT_EQ(net().userdata.nickname, "Zed");
}

TEST_F(AccountTest, StorePagesOpenAsHttpsThroughTheUrlOpener) {
    engine::Application::SetHeadless(true);  // the opener says what it would open
    net().JumpToAppStore();
    EXPECT_TRUE(LoggedPart("https://play.google.com/store/apps/details?id=com.kelvra.morvanta"));
    // Quotes, spaces and slashes cannot occur in a package identifier, so the call is turned down
    // with a log line instead of being made into an address.
    net().RateToOther("x\"; rm -rf /", "com.android.vending");
    EXPECT_TRUE(LoggedPart("is not a package identifier"));
    net().JumpToUpdate();  // no store id yet: nothing
    // The headless switch is static and outlives this test. The checks above are EXPECTs, which do
    // not return on failure, so this line is still reached.
    engine::Application::SetHeadless(false);
}

}  // namespace
