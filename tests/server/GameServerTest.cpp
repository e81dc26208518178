// The game-server side of the reference server, driven over loopback HTTP with requests
// shaped as the game-server client sends them.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "net/LenientJson.h"
#include "net/Md5.h"
#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/GameServerApi.h"
#include "server/Periods.h"
#include "server/SdkServer.h"
#include "TestDatabase.h"

namespace {

using nlohmann::json;
using Form = std::map<std::string, std::string>;

constexpr const char* FrameworkKey = "fw-key";
constexpr const char* SdkKey = "sdk-key";
constexpr std::int64_t Wednesday = 1798605900;  // 2026-12-30 04:45:00 UTC

// How a request goes out besides its fields.
struct Sent {
    std::string host;  // the Host header's name; 127.0.0.1 when empty
    std::string sip;   // "&sip=" outside the signature, as the client adds for game servers
    std::optional<std::int64_t> time;
    Form body;
    std::set<std::string> exclude;  // signed but left out of the query
    std::string key = FrameworkKey;
    int port = 0;  // the test's server when 0
    std::string from = "127.0.0.1";  // the client's address
    std::string token;               // the player's "t", a signed body field; none when empty

    Sent& Port(int v) { port = v; return *this; }
    Sent& Host(std::string v) { host = std::move(v); return *this; }
    Sent& Sip(std::string v) { sip = std::move(v); return *this; }
    Sent& Time(std::int64_t v) { time = v; return *this; }
    Sent& Body(Form v) { body = std::move(v); return *this; }
    Sent& Exclude(std::set<std::string> v) { exclude = std::move(v); return *this; }
    Sent& Key(std::string v) { key = std::move(v); return *this; }
    Sent& From(std::string v) { from = std::move(v); return *this; }
    Sent& Token(std::string v) { token = std::move(v); return *this; }
};

// One HTTP/1.1 request from the given loopback address (a client of its own for the limits
// per address); the status and body, or status 0 when no answer came.
std::pair<int, std::string> Exchange(const std::string& from, int port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {0, {}};
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in local{}, remote{};
    local.sin_family = remote.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    std::string answer;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[16384];
        for (int reads = 0; reads < 10000; ++reads) {
            auto got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    auto headEnd = answer.find("\r\n\r\n");
    if (!answer.starts_with("HTTP/1.1 ") || headEnd == std::string::npos) return {0, {}};
    return {std::atoi(answer.c_str() + 9), answer.substr(headEnd + 4)};
}

struct Got {
    int status = 0;
    json reply;  // the verified reply object; null when it does not verify
};

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("morvanta-gameserver-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        db_.Create(folder_ / "server.db");
        if (db_.Skipped()) GTEST_SKIP() << "no PostgreSQL cluster: MORVANTA_TEST_PG_URL is not set";
        Open(FrameworkKey);
    }
    void TearDown() override {
        server_.reset();
        std::filesystem::remove_all(folder_);
    }
    void Open(std::string frameworkKey) {
        server_.reset();
        server_ = std::make_unique<server::SdkServer>(Options(std::move(frameworkKey)), db_.Open());
        server_->Start();
    }
    server::ServerOptions Options(std::string frameworkKey) {
        server::ServerOptions options;
        options.sdkKey = SdkKey;
        options.frameworkKey = std::move(frameworkKey);
        options.passwordCost = server::PasswordCost::Minimum();
        options.keepAliveRequests = 1;
        options.clock = [this] { return now.load(); };
        options.log = [this](std::string_view line) {
            std::lock_guard lock(logMutex_);
            logs.emplace_back(line);
        };
        return options;
    }
    server::Storage& Storage() { return server_->GetStorage(); }

    // A post to address (path and act, as the client's endpoint) with the signed fields.
    Got Post(const std::string& address, Form fields, const Sent& sent = {}) {
        std::int64_t time = sent.time.value_or(now + net::ProtocolTimeOffset);
        fields["time"] = std::to_string(time);
        std::string target = address + (sent.sip.empty() ? "" : "&sip=" + sent.sip);
        Form bodyFields = sent.body;
        auto exclude = sent.exclude;
        // The token rides as the save body does: signed, in the body, out of the query.
        if (!sent.token.empty()) {
            bodyFields["t"] = sent.token;
            exclude.insert("t");
        }
        for (const char* carried : {"gamedata_data", "t"})
            if (bodyFields.contains(carried) && exclude.contains(carried)) fields[carried] = bodyFields.at(carried);
        target += net::SignQuery(fields, sent.key, exclude);
        net::FormFields body(bodyFields.begin(), bodyFields.end());
        const int port = sent.port ? sent.port : server_->Port();
        const auto content = net::EncodeForm(body);
        const std::string host = (sent.host.empty() ? std::string("127.0.0.1") : sent.host) + ":" + std::to_string(port);
        auto [status, answer] = Exchange(sent.from, port,
                                         "POST " + target + " HTTP/1.1\r\nHost: " + host +
                                             "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                             std::to_string(content.size()) + "\r\nConnection: close\r\n\r\n" + content);
        Got got;
        got.status = status;
        if (auto payload = net::OpenSignedText(answer, time, sent.key)) got.reply = net::ParseLenientObject(*payload).value_or(nullptr);
        return got;
    }
    json Ask(const std::string& address, Form fields, const Sent& sent = {}) {
        auto got = Post(address, std::move(fields), sent);
        EXPECT_EQ(got.status, 200) << address;
        return got.reply;
    }

    json Register(const std::string& name, const std::string& pass = "secret pass", const std::string& from = "127.0.0.1") {
        return Ask("/user.html?act=reg", {{"mname", name}, {"pass", pass}, {"macode", name}, {"sdk", "2"}, {"sub", "123"},
                                          {"ver", "0.1"}, {"apkname", "com.kelvra.morvanta"}, {"gamecode", "mv"},
                                          {"token", ""}, {"openid", name}},
                   Sent().From(from));
    }
    json Login(const std::string& name, const std::string& pass = "secret pass", const std::string& from = "127.0.0.1") {
        return Ask("/user.html?act=login", {{"mname", name}, {"pass", pass}, {"macode", name}, {"lver", "x"}},
                   Sent().From(from));
    }
    // A server login as the client sends it: to the server's host, with its ip as "sip".
    json EnterServer(const std::string& name, const std::string& token, const std::string& code = "s1") {
        return Ask("/server.html?act=login", {{"mname", name}, {"apkname", "com.kelvra.morvanta"}, {"openid", "adid"}},
                   Sent().Host(code + ".morvanta.localhost").Sip(code).Token(token));
    }
    struct Device {
        std::string name, secret, uid, token;
    };
    Device NewPlayer(const std::string& name, const std::string& code = "s1") {
        Device d{name, "", "", Register(name).value("t", "")};
        auto entered = EnterServer(name, d.token, code);
        EXPECT_EQ(entered["code"], 1) << entered;
        d.secret = entered.value("secret", "");
        d.uid = code + entered.value("uid", "");
        return d;
    }
    // Another device of the player: a login of its own, then the game server.
    Device SecondDevice(const Device& d, const std::string& code = "s1") {
        Device other = d;
        other.token = Login(d.name).value("t", "");
        other.secret = EnterServer(d.name, other.token, code).value("secret", "");
        return other;
    }
    json Save(const Device& d, std::int64_t ver, const std::string& data, const std::string& code = "s1", int port = 0) {
        return Ask("/data.html?act=save4",
                   {{"secret", d.secret}, {"mname", d.name}, {"gamedata_skill", ""}, {"gamedata_mer", ""},
                    {"gamedata_bag", ""}, {"gamedata_bag2", ""}, {"gamedata_savever", std::to_string(ver)},
                    {"gamedata_pid", "1"}, {"gamedata_ver", "0.1"}, {"gamedata_pkg", "p"}, {"gamedata_pwd", ""}},
                   Sent().Host(code + ".morvanta.localhost").Body({{"gamedata_data", data}}).Exclude({"gamedata_data"})
                       .Port(port).Token(d.token));
    }
    json Load(const Device& d, const std::string& code = "s1") {
        return Ask("/data.html?act=load3", {{"secret", d.secret}, {"mname", d.name}, {"pwd", ""}},
                   Sent().Host(code + ".morvanta.localhost").Token(d.token));
    }
    json OnServer(const std::string& address, Form fields, const std::string& code = "s1", const std::string& token = {}) {
        return Ask(address, std::move(fields), Sent().Host(code + ".morvanta.localhost").Token(token));
    }
    static std::vector<std::string> Sids(const json& reply) {
        std::vector<std::string> sids;
        for (const auto& row : reply["list"]) sids.push_back(row["pm_sid"].get<std::string>());
        return sids;
    }

    std::atomic<std::int64_t> now{Wednesday};
    std::mutex logMutex_;
    std::vector<std::string> logs;
    std::filesystem::path folder_;
    servertest::TestDatabase db_;
    std::unique_ptr<server::SdkServer> server_;
};

TEST(Utf8, WellFormedTextOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},         {"K\xc3\xa4se", true},      {"\xf0\x9f\x8e\xb2", true},  {"", true},
        {"\xff", false},         {"\xc3", false},            {"\xc0\xaf", false},          {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false}, {"\xe2\x82", false},    {"a\x80" "b", false},
    };
    for (auto [text, valid] : cases) EXPECT_EQ(server::ValidUtf8(text), valid) << testing::PrintToString(std::string(text));
}

TEST_F(GameServerTest, AccountsRegisterOnceAndLogInWithTheirPasswordKeptOnlyAsAHash) {
    auto reg = Register("ann");
    EXPECT_EQ(reg["code"], 1);
    EXPECT_EQ(reg["t"].get<std::string>().size(), 32u);
    EXPECT_EQ(Register("ann", "other")["code"], -2) << "the name is taken";
    for (auto [name, pass] : std::vector<std::pair<std::string, std::string>>{{"", "p"}, {"bob", ""}, {std::string(65, 'b'), "p"}})
        EXPECT_EQ(Register(name, pass)["code"], -1) << name.size() << " " << pass;

    EXPECT_EQ(Login("nobody")["code"], -1) << "the client registers then";
    EXPECT_EQ(Login("ann", "wrong")["code"], -2);
    auto login = Login("ann");
    EXPECT_EQ(login["code"], 1);
    EXPECT_NE(login["t"], reg["t"]) << "a new token per login";
    EXPECT_EQ(login["scode"], "s1") << "a new account is sent to the first open server";
    EXPECT_EQ(login["sid"], "1");

    {
        std::lock_guard lock(logMutex_);
        for (const auto& line : logs) {
            EXPECT_EQ(line.find("secret pass"), std::string::npos) << line;
            EXPECT_EQ(line.find(FrameworkKey), std::string::npos) << line;
        }
        EXPECT_NE(std::find_if(logs.begin(), logs.end(), [](auto& l) { return l.ends_with(": wrong password"); }), logs.end())
            << "a refusal's log line says why";
    }
    auto account = Storage().FindAccount("ann");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->passHash.rfind("$argon2id$", 0), 0u) << account->passHash;
    EXPECT_EQ(account->passHash.find("secret pass"), std::string::npos);
}

TEST_F(GameServerTest, ServerLoginChoosesTheGameServerByHostOrSip) {
    auto list = Ask("/servers.html?act=serlist2", {{"macode", "ann"}, {"apkname", "p"}, {"gamecode", "mv"}});
    ASSERT_EQ(list["code"], 1);
    std::vector<std::string> codes;
    for (const auto& s : list["list"]) codes.push_back(s["code"]);
    EXPECT_EQ(codes, (std::vector<std::string>{"s1", "s2", "s4"}));
    EXPECT_EQ(list["list"][2]["id"], "4");

    const std::string ann = Register("ann")["t"];
    EXPECT_EQ(EnterServer("ann", ann, "s4")["code"], 1);
    EXPECT_EQ(Login("ann")["scode"], "s4") << "the server entered last";
    auto bySip = Ask("/server.html?act=login", {{"mname", "ann"}, {"apkname", "p"}, {"openid", "adid"}},
                     Sent().Sip("s2").Token(ann));
    EXPECT_EQ(bySip["code"], 1) << "no server label in 127.0.0.1: the sip names it";
    EXPECT_EQ(Ask("/server.html?act=login", {{"mname", "ann"}}, Sent().Host("s9.morvanta.localhost").Sip("s9").Token(ann))["code"], -4);
    EXPECT_EQ(EnterServer("nobody", ann, "s1")["code"], server::CredentialRefused) << "ann's token is not nobody's";
    Storage().PutGameServer({"s2", "2", "Server 2", "s2", false});
    EXPECT_EQ(EnterServer("ann", ann, "s2")["code"], -1) << "under maintenance: busy";
}

TEST_F(GameServerTest, SaveAndLoadAcrossDevicesWithTheVersionCheck) {
    auto a = NewPlayer("ann");
    auto empty = Load(a);
    EXPECT_EQ(empty["code"], -1);
    EXPECT_FALSE(empty["gamedata_pwd"].get<std::string>().empty());
    EXPECT_EQ(Save(a, 1, "H4sIAAAA+/save1==")["code"], 1);
    EXPECT_EQ(Save(a, 1, "H4sIAAAA+/save1==")["code"], 1) << "a repeated request is no conflict";
    auto stale = Save(a, 1, "other");
    EXPECT_EQ(stale["code"], -2);
    EXPECT_EQ(stale["ver"], "2");

    // The second device logs in: the first one's secret is void, its token still the player's.
    auto b = SecondDevice(a);
    auto loaded = Load(b);
    EXPECT_EQ(loaded["code"], 1);
    EXPECT_EQ(loaded["gamedata_data"], "H4sIAAAA+/save1==") << "stored and returned unchanged";
    EXPECT_EQ(loaded["gamedata_savever"], 1);
    EXPECT_EQ(loaded["gamedata_pwd"], empty["gamedata_pwd"]);
    auto other = Save(a, 2, "from a");
    EXPECT_EQ(other["code"], -2);
    EXPECT_EQ(other["ver"], "1") << "the client turns this into its other-device failure";
    EXPECT_EQ(Load(a)["code"], -2);
    EXPECT_EQ(Save(b, 2, "from b")["code"], 1);
    EXPECT_EQ(Load(b)["gamedata_data"], "from b");

    auto bare = Ask("/data.html?act=save4", {{"secret", b.secret}, {"mname", "ann"}, {"gamedata_savever", "3"}},
                    Sent().Host("s1.morvanta.localhost").Body({{"gamedata_data", "x"}}).Exclude({"gamedata_data"}).Token(b.token));
    EXPECT_EQ(bare["code"], 1) << "only the account, the version and the data are needed";
    auto noData = Post("/data.html?act=save4", {{"secret", b.secret}, {"mname", "ann"}, {"gamedata_savever", "3"}},
                       Sent().Host("s1.morvanta.localhost").Exclude({"gamedata_data"}).Token(b.token));
    EXPECT_EQ(noData.reply["code"], -1) << "no data";
    EXPECT_EQ(Save(b, 4, std::string(800 * 1024, 'A'))["code"], -1) << "too large";
    EXPECT_EQ(Save(b, 4, "\xff\xfe")["code"], -1) << "not UTF-8: a reply could not carry it back";
    const std::string big(100 * 1024, 'B');  // well over cpp-httplib's own cap of form bodies
    EXPECT_EQ(Save(b, 5, big)["code"], 1);
    EXPECT_EQ(Load(b)["gamedata_data"], big);
}

TEST_F(GameServerTest, SignedSaveBodyCannotBeSwapped) {
    auto a = NewPlayer("ann");
    Form fields = {{"secret", a.secret}, {"mname", "ann"}, {"gamedata_savever", "1"}, {"gamedata_data", "real"},
                   {"time", std::to_string(now + net::ProtocolTimeOffset)}};
    auto target = "/data.html?act=save4" + net::SignQuery(fields, FrameworkKey, {"gamedata_data"});
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_read_timeout(std::chrono::seconds(5));
    auto swapped = client.Post(target.c_str(), {{"Host", "s1.x.localhost"}}, "gamedata_data=forged",
                               "application/x-www-form-urlencoded");
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->status, 403);
    EXPECT_EQ(Load(a)["code"], -1) << "nothing stored";
}

TEST_F(GameServerTest, NicknamesAreUniqueOnAGameServer) {
    auto ann = NewPlayer("ann"), bob = NewPlayer("bob"), cid = NewPlayer("cid", "s2");
    const std::string unentered = Register("dan")["t"];
    auto set = [&](const std::string& uname, const std::string& token, const std::string& nickname,
                   const std::string& code = "s1") {
        return OnServer("/nickname.html?act=setnickname", {{"nickname", nickname}, {"uname", uname}}, code, token)["code"];
    };
    EXPECT_EQ(set("ann", ann.token, "Star"), 1);
    EXPECT_EQ(set("ann", ann.token, "Star"), 1) << "one's own name again";
    EXPECT_EQ(set("bob", bob.token, "Star"), -1) << "taken";
    EXPECT_EQ(set("cid", cid.token, "Star", "s2"), 1) << "another game server";
    EXPECT_EQ(set("dan", unentered, "Moon"), -2) << "not on this game server";
    EXPECT_EQ(set("bob", bob.token, ""), -3);
    EXPECT_EQ(set("bob", bob.token, "a\nb"), -3);
    EXPECT_EQ(set("bob", bob.token, "\xc0\xaf"), -1) << "not UTF-8: refused before the server looks";
    EXPECT_EQ(EnterServer("ann", ann.token)["nickname"], "Star");
    EXPECT_FALSE(EnterServer("bob", bob.token).contains("nickname"));
}

TEST_F(GameServerTest, GameServerBoardsRankTheirOwnPlayersAndFindMatches) {
    auto upload = [&](const Device& d, std::int64_t ceng, const std::string& code = "s1") {
        return OnServer("/zl.html?act=uploadpm2",
                        {{"ceng", std::to_string(ceng)}, {"nickname", d.name}, {"pmtype", "1"}, {"scode", code},
                         {"sid", d.uid}, {"country", "US"}, {"continent", "NA"}, {"ext1", ""}, {"ext2", ""},
                         {"icon", "0"}, {"iconk", "0"}, {"end", "9223372036854775807"}, {"pmlimit", "0"}},
                        code, d.token)["code"];
    };
    auto a = NewPlayer("ann"), b = NewPlayer("bob"), c = NewPlayer("cid"), d = NewPlayer("dan", "s2");
    EXPECT_EQ(upload(a, 30), 1);
    EXPECT_EQ(upload(b, 90), 1);
    EXPECT_EQ(upload(c, 60), 1);
    EXPECT_EQ(upload(d, 99, "s2"), 1);
    auto board = OnServer("/zl.html?act=getpm2", {{"pmtype", "1"}, {"sid", a.uid}, {"needsum", "1"}, {"count", "100"},
                                                   {"start", "0"}, {"country", ""}, {"continent", ""}});
    EXPECT_EQ(Sids(board), (std::vector<std::string>{b.uid, c.uid, a.uid}));
    EXPECT_EQ(board["data"]["pm_paiming"], 3);
    EXPECT_EQ(board["sum"], 3) << "s2's player is on s2's board only";

    auto match = OnServer("/zl.html?act=getmatch", {{"pmtype", "1"}, {"ceng", "55"}, {"count", "2"}, {"sid", c.uid}});
    EXPECT_EQ(Sids(match), (std::vector<std::string>{b.uid, a.uid})) << "nearest to 55 but the caller, by rank";
    EXPECT_EQ(match["list"][1]["pm_paiming"], 3);

    now += 86400;
    auto history = OnServer("/zl.html?act=getpmhist2", {{"pmtype", "1"}, {"sid", a.uid}, {"end", "0"}});
    EXPECT_EQ(Sids(history), (std::vector<std::string>{b.uid, c.uid, a.uid}));
    EXPECT_EQ(OnServer("/zl.html?act=getpm2", {{"pmtype", "1"}, {"sid", a.uid}})["code"], -1) << "a new day";
}

TEST_F(GameServerTest, MailAndNoticesByLanguageAfterTheTimeCursor) {
    auto ann = NewPlayer("ann"), bob = NewPlayer("bob");
    Storage().AddMail({0, "mail", "all", "all", "", "everyone", "c", "{}", now - 100});
    Storage().AddMail({0, "mail", "s1", ann.uid, "de", "german", "c", R"({"coins":5})", now - 50});
    Storage().AddMail({0, "mail", "s1", bob.uid, "", "someone else", "c", "{}", now - 40});
    Storage().AddMail({0, "mail", "s2", "all", "", "another server", "c", "{}", now - 30});
    Storage().AddMail({0, "notice", "all", "all", "en", "notice", "c", "{}", now - 20});
    auto mail = [&](std::int64_t lasttime, const std::string& lang) {
        return Ask("/api/mail.php?act=check", {{"scode", "s1"}, {"userid", ann.uid}, {"amount", "0"}, {"v", "0"},
                                               {"lasttime", std::to_string(lasttime)}, {"lang", lang}},
                   Sent().Token(ann.token));
    };
    auto titles = [](const json& reply) {
        std::vector<std::string> out;
        for (const auto& m : reply["list"]) out.push_back(m["title"]);
        return out;
    };
    auto de = mail(0, "de");
    EXPECT_EQ(titles(de), (std::vector<std::string>{"everyone", "german"}));
    EXPECT_EQ(de["list"][1]["attach"]["coins"], 5);
    EXPECT_EQ(de["lasttime"], now - 50);
    EXPECT_EQ(titles(mail(0, "en")), (std::vector<std::string>{"everyone"}));
    auto later = mail(de["lasttime"], "de");
    EXPECT_EQ(later["code"], -1) << "nothing after the cursor";
    EXPECT_EQ(later["lasttime"], now - 50);

    auto notices = Ask("/api/mail.php?act=gonggao", {{"scode", "all"}, {"userid", "all"}, {"lasttime", "0"}, {"lang", "en"}});
    EXPECT_EQ(titles(notices), (std::vector<std::string>{"notice"}));
    EXPECT_EQ(Ask("/api/mail.php?act=check", {{"userid", ann.uid}, {"lasttime", "soon"}}, Sent().Token(ann.token))["code"], -1);
}

TEST_F(GameServerTest, GiftCardsAreUsableOncePerAccount) {
    Storage().PutGiftCard({"GIFT", R"({"coins":500})", 0});
    Storage().PutGiftCard({"OLD", "{}", now - 1});
    std::map<std::string, Device> players{{"ann", NewPlayer("ann")}, {"bob", NewPlayer("bob")}};
    auto use = [&](const std::string& code, const std::string& account) {
        const auto& d = players.at(account);
        return Ask("/api/ddl_card.php?act=use3", {{"scode", "s1"}, {"userid", d.uid}, {"mac", account},
                                                  {"code", code}, {"pid", "1"}, {"cid", std::to_string(now++)}},
                   Sent().Token(d.token));
    };
    const auto cid = std::to_string(now.load());
    auto used = use("GIFT", "ann");
    EXPECT_EQ(used["code"], 1);
    EXPECT_EQ(used["cid"], cid) << "echoed for the client's check";
    EXPECT_EQ(used["reward"]["coins"], 500);
    EXPECT_EQ(use("GIFT", "ann")["code"], -2);
    EXPECT_EQ(use("GIFT", "bob")["code"], 1);
    EXPECT_EQ(use("NOPE", "ann")["code"], -4);
    EXPECT_EQ(use("OLD", "ann")["code"], -4) << "expired";
    EXPECT_EQ(use("", "ann")["code"], -1);
}

TEST_F(GameServerTest, AGiftCardRedeemedAtOnceFromManyConnectionsCountsOnce) {
    Storage().PutGiftCard({"RACE", "{}", 0});
    const std::string ann = Register("ann")["t"];
    std::atomic<int> ok{0}, refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            auto code = Ask("/api/ddl_card.php?act=use3", {{"mac", "ann"}, {"code", "RACE"}, {"cid", std::to_string(i + 1)}},
                            Sent().Token(ann))["code"];
            (code == 1 ? ok : refused)++;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::GiftCardUses), 1);
}

TEST_F(GameServerTest, TwoServerProcessesOnOneDatabaseLeaveTheDecisionsToIt) {
    auto ann = NewPlayer("ann");
    const std::string bob = Register("bob")["t"];
    Storage().PutGiftCard({"RACE", "{}", 0});
    server::SdkServer second(Options(FrameworkKey), db_.Open());
    second.Start();
    const int ports[] = {server_->Port(), second.Port()};
    std::atomic<int> cards{0}, saves{0}, orders{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            int port = ports[i % 2];
            if (Ask("/api/ddl_card.php?act=use3", {{"mac", "bob"}, {"code", "RACE"}, {"cid", std::to_string(i + 1)}},
                    Sent().Port(port).Token(bob))["code"] == 1)
                ++cards;
            if (Save(ann, 1, "device " + std::to_string(i), "s1", port)["code"] == 1) ++saves;
            if (Ask("/order.html?act=add", {{"ext", "2||s1||ann||0||c||1||SAME||||0||p"}}, Sent().Port(port).Token(ann.token))["code"] == 1) ++orders;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(saves, 1) << "one version 1; the others are older than what is stored";
    EXPECT_EQ(orders, 1);
}

TEST_F(GameServerTest, ARepeatedOrderIsRefused) {
    const std::string ann = Register("ann")["t"];
    auto order = [&](const std::string& ext) {
        return Ask("/order.html?act=add", {{"ext", ext}, {"pkg", "p"}, {"ver", "0.1"}, {"pid", "Android"}},
                   Sent().Token(ann))["code"];
    };
    const std::string ext = "2||s1||ann||0||channel||1.0.0||A-1001||||0||coins100";
    EXPECT_EQ(order(ext), 1);
    EXPECT_EQ(order(ext), -1);
    EXPECT_EQ(order("2||s1||ann||0||channel||1.0.0||A-1002||||0||coins100"), 1);
    for (const char* bad : {"", "a||b", "2||s1||ann||x||c||1||A-1||||0||p", "2||s1||ann||0||c||1||||||0||p"})
        EXPECT_EQ(order(bad), -3) << bad;
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::Orders), 2);
}

TEST_F(GameServerTest, LogsFeedbackEventsAndGameInitAreKept) {
    auto init = Ask("/api/gameinit.php?act=init", {{"pid", "1"}, {"sdk", "2"}, {"ver", "0.1"}, {"pkg", "p"},
                                                   {"apkdir", ""}, {"locale", "en"}, {"os", "Linux"}, {"device", "pc"}});
    EXPECT_EQ(init["code"], 1);
    EXPECT_EQ(init["update"], 0);
    EXPECT_EQ(init["otpion1"], 0);
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::Installs), 1);

    EXPECT_EQ(Ask("/api/zsly.php?act=log", {{"log", "Exception: boom"}, {"sid", "s17"}, {"scode", "s1"}})["code"], 1);
    EXPECT_EQ(Ask("/api/zsly.php?act=log", {{"log", ""}})["code"], -1);
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::ErrorLogs), 1);

    auto actions = [&](const std::string& data) {
        return Ask("/api/zsly.php?act=uploadlog", {{"sid", "s17"}, {"channel", "c"}}, Sent().Body({{"data", data}}));
    };
    EXPECT_EQ(actions(R"({"target":[{"actionType":"level","time":5,"action":"win","data":"1"},{"actionType":"shop"}]})")["count"], 2);
    for (const char* bad : {"", "{", R"({"target":5})", R"({"target":[1]})"}) EXPECT_EQ(actions(bad)["code"], -1) << bad;
    EXPECT_EQ(Storage().RowCount(server::Storage::Table::ActionLogs), 2);

    EXPECT_EQ(Ask("/api/feedback.php?act=feedback", {{"sid", "s17"}, {"msg", "hi"}, {"mail", "a@b.c"}})["code"], 1);
    EXPECT_EQ(Storage().FeedbackCount(), 1);

    Storage().AddEvent({0, "all", "race", R"({"x":1})", now - 10, now + 10, now - 5});
    Storage().AddEvent({0, "s2", "elsewhere", "{}", now - 10, now + 10, now - 4});
    Storage().AddEvent({0, "all", "over", "{}", now - 10, now - 1, now - 3});
    auto events = Ask("/servers.html?act=huodongv3", {{"scode", "s1"}, {"userid", "s17"}, {"last", "0"}});
    ASSERT_EQ(events["list"].size(), 1u);
    EXPECT_EQ(events["list"][0]["data"]["x"], 1);
    EXPECT_EQ(Ask("/servers.html?act=huodongv3", {{"scode", "s1"}, {"last", std::to_string(now - 5)}})["code"], -1);
}

TEST_F(GameServerTest, CachedRoutesTakeTimeZeroAndOnlyThey) {
    Storage().PutContent({"excel", "updates", R"([{"ver":2,"abname":"bundle"}])", 500});
    Storage().PutContent({"pass", "lp", R"({"levels":[1]})", 700});
    auto excel = Ask("/servers.html?act=gameexcel", {{"code", "updates"}, {"updtime", "0"}}, Sent().Time(0));
    EXPECT_EQ(excel["code"], 1) << "signed with 0, as the cached route verifies";
    EXPECT_EQ(excel["updtime"], 500);
    EXPECT_EQ(excel["data"][0]["abname"], "bundle");
    EXPECT_EQ(Ask("/servers.html?act=gameexcel", {{"code", "updates"}, {"updtime", "500"}}, Sent().Time(0))["code"], -1);
    EXPECT_EQ(Ask("/api/level.php?act=getpass", {{"code", "lp"}, {"updtime", "0"}}, Sent().Time(0))["updtime"], 700);
    EXPECT_EQ(Ask("/api/level.php?act=getpass", {{"code", "none"}}, Sent().Time(0))["code"], -1);

    EXPECT_EQ(Post("/user.html?act=login", {{"mname", "a"}}, Sent().Time(0)).status, 403) << "time 0 is for cached routes";
    for (std::int64_t skew : {-301, 301})
        EXPECT_EQ(Post("/api/date.php?", {}, Sent().Time(now + net::ProtocolTimeOffset + skew)).status, 403) << skew;
    auto date = Ask("/api/date.php?", {{"sid", "1"}, {"uid", "s11"}});
    EXPECT_EQ(date["systime"], now.load());
    EXPECT_EQ(date["dend"], server::PeriodsAt(now).dayEnd);

    EXPECT_EQ(Post("/api/date.php?", {}, Sent().Key(SdkKey)).status, 403) << "the SDK key signs only the SDK's five";
    EXPECT_EQ(Post("/api/cfgdate.php?", {}, Sent().Key(FrameworkKey)).status, 403);
    EXPECT_EQ(Post("/api/cfgdate.php?", {}, Sent().Key(SdkKey)).status, 200);
    EXPECT_EQ(Post("/zl.html?act=nosuch", {}).status, 404);
    {
        std::lock_guard lock(logMutex_);
        EXPECT_TRUE(logs.back().starts_with("/zl.html nosuch 404 ") && logs.back().ends_with(": no such operation"))
            << logs.back();
    }
    Open("");
    EXPECT_EQ(Post("/api/date.php?", {}, Sent().Key("")).status, 403) << "no framework key: nothing is served";
}

TEST_F(GameServerTest, LevelConfigSendsWhatTheClientLacksAndUserLevelsRoundTrip) {
    for (int level = 1; level <= 40; ++level) Storage().PutLevel({"normal", 0, level, "{\"n\":" + std::to_string(level) + "}", 100});
    Storage().PutLevel({"normal", 0, 25, R"({"n":25,"new":true})", 200});
    auto levels = [&](Form extra) {
        extra.merge(Form{{"mode", "normal"}, {"start", "20"}, {"limit", "10"}, {"group", "0"}});
        std::vector<std::int64_t> nums;
        auto reply = Ask("/api/level.php?act=getlevel", extra);
        for (const auto& l : reply["list"]) nums.push_back(l["levelnum"]);
        if (nums.empty()) ADD_FAILURE() << reply;
        return nums;
    };
    EXPECT_EQ(levels({}).size(), 10u) << "nothing held: 20 to 29";
    EXPECT_EQ(levels({{"lastend", "29"}, {"laststart", "18"}, {"updtime", "100"}}), (std::vector<std::int64_t>{25}));
    EXPECT_EQ(levels({{"lastend", "24"}, {"laststart", "18"}, {"updtime", "200"}}),
              (std::vector<std::int64_t>{25, 26, 27, 28, 29}));

    const std::string ann = Register("ann")["t"];
    EXPECT_EQ(Ask("/api/level.php?act=savelevel", {{"id", "my1"}, {"pkg", "p"}, {"author", "ann"}},
                  Sent().Body({{"ldata", "tiles=1&2"}}).Token(ann))["code"], 1);
    auto loaded = Ask("/api/level.php?act=loadlevel", {{"id", "my1"}}, Sent().Token(ann));
    EXPECT_EQ(loaded["ldata"], "tiles=1&2");
    EXPECT_EQ(Ask("/api/level.php?act=loadlevel", {{"id", "none"}}, Sent().Token(ann))["code"], -1);
    EXPECT_EQ(Ask("/api/level.php?act=savelevel", {{"id", "my2"}}, Sent().Token(ann))["code"], -1) << "no level data";
}

TEST_F(GameServerTest, AnOlderDatabaseKeepsItsScoresOnTheSdkBoard) {
    server_.reset();
    db_.Reset();
    const char* old = R"sql(
        CREATE TABLE scores (pmtype INTEGER NOT NULL, period_end INTEGER NOT NULL, grp INTEGER NOT NULL, sid TEXT NOT NULL,
            nickname TEXT NOT NULL, country TEXT NOT NULL, continent TEXT NOT NULL, icon TEXT NOT NULL,
            iconk TEXT NOT NULL, ext1 TEXT NOT NULL, ext2 TEXT NOT NULL, ceng INTEGER NOT NULL, time INTEGER NOT NULL,
            PRIMARY KEY (pmtype, period_end, grp, sid));
        CREATE TABLE feedback (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, sid TEXT NOT NULL, nickname TEXT NOT NULL,
            country TEXT NOT NULL, continent TEXT NOT NULL, adid TEXT NOT NULL, msg TEXT NOT NULL, mail TEXT NOT NULL,
            pkg TEXT NOT NULL, ver TEXT NOT NULL, data1 TEXT NOT NULL, data2 TEXT NOT NULL);
        INSERT INTO scores VALUES (1, 1798675200, 0, 'old', 'Old', 'US', 'NA', '', '', '', '', 42, 1);)sql";
    db_.Execute(old);
    db_.SetSchemaVersion(1);
    Open(FrameworkKey);
    server::BoardQuery q;
    q.pmtype = 1;
    q.periodEnd = 1798675200;
    auto page = Storage().ReadBoard(q);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].entry.ceng, 42);
    q.board = "s1";
    EXPECT_TRUE(Storage().ReadBoard(q).rows.empty());
}

}  // namespace
