/*
 * Runs the SDK server in the test process against a real database and a clock the test sets, and
 * checks its answers. Most tests build a signed query and hand it straight to the server's request
 * handler, then open the signed reply as a client would; those about files, headers, logs and the
 * listen queue go through real sockets. The fixture holds the time, the log lines, the temporary
 * folder and the database, and a test that needs other settings reopens the server on that same
 * database. Time moves when a test changes the fixture's clock value, so period ends and ties come
 * out the same on each run.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "net/LenientJson.h"
#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/Periods.h"
#include "server/SdkServer.h"
#include "../TempFolder.h"
#include "TestDatabase.h"

namespace {

constexpr const char* Key = "server-key";
// Wednesday 2026-12-30 04:45:00 UTC.
constexpr std::int64_t Wednesday = 1798605900;

class SdkServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Create comes before Skipped, which reports what Create found. On a skip SetUp returns
        // here with server_ still null, which the reset in TearDown accepts.
        db_.Create(folder_ / "sdk.db");
        if (db_.Skipped()) GTEST_SKIP() << "no PostgreSQL cluster: MORVANTA_TEST_PG_URL is not set";
        Open();
    }
    void TearDown() override {
        server_.reset();
    }
    // Closes the running server before opening storage on the same database, so a test can call
    // this again to change settings or to check what persists. The clock captures this and reads
    // now at each call, so changing now moves the server's time without a reopen. configure runs
    // last and can override the defaults.
    void Open(const std::function<void(server::ServerOptions&)>& configure = {}) {
        server_.reset();
        server::ServerOptions options;
        options.sdkKey = Key;
        options.clock = [this] { return now; };
        options.log = [this](std::string_view line) { logs.emplace_back(line); };
        if (configure) configure(options);
        server_ = std::make_unique<server::SdkServer>(options, db_.Open());
    }
    std::string TimeTarget() const {
        return "/api/cfgdate.php?" + net::SignQuery({{"time", std::to_string(now + net::ProtocolTimeOffset)}}, Key);
    }

    // A request as the client signs it, at the server's own time unless told.
    server::SdkServer::Answer Ask(const std::string& path, std::string act, std::map<std::string, std::string> fields,
                                  std::optional<std::int64_t> time = std::nullopt, const std::string& body = "") {
        fields["time"] = std::to_string(time.value_or(now + net::ProtocolTimeOffset));
        std::string query = act.empty() ? "" : "act=" + act;
        query += net::SignQuery(fields, Key);
        return server_->Handle(path, query, body);
    }
    // The reply's object, verified as the client verifies it.
    nlohmann::json Reply(const server::SdkServer::Answer& answer, std::optional<std::int64_t> time = std::nullopt) {
        EXPECT_EQ(answer.status, 200) << answer.body;
        // A reply opens only with the time its request carried, so a test that sent its own time
        // must pass the same one here. A reply that doesn't verify becomes a null json, and a
        // later check of its code then fails instead of crashing.
        auto payload = net::OpenSignedText(answer.body, time.value_or(now + net::ProtocolTimeOffset), Key);
        if (!payload) return nullptr;
        return net::ParseLenientObject(*payload).value_or(nullptr);
    }
    nlohmann::json Upload(const std::string& sid, std::int64_t ceng, const std::string& country = "US",
                          int pmtype = 1) {
        return Reply(Ask("/api/cfgpm.php", "uploadpm3",
                         {{"sid", sid}, {"nickname", "N" + sid}, {"ceng", std::to_string(ceng)},
                          {"pmtype", std::to_string(pmtype)}, {"country", country}, {"continent", "NA"},
                          {"scode", ""}, {"end", "9223372036854775807"}}));
    }
    nlohmann::json Board(const std::string& sid, std::map<std::string, std::string> extra = {},
                         const char* act = "getpm2") {
        // emplace leaves an existing key alone, so what the test passes wins over these defaults:
        // with needsum "0" in extra, the "1" below is dropped.
        extra.emplace("sid", sid);
        extra.emplace("pmtype", "1");
        extra.emplace("needsum", "1");
        return Reply(Ask("/api/cfgpm.php", act, extra));
    }
    // Flattens the rows to "sid:rank" so one comparison covers both order and rank. The board is
    // const, so "list" must exist: nlohmann's const operator[] doesn't insert a missing key.
    static std::vector<std::string> Order(const nlohmann::json& board) {
        std::vector<std::string> sids;
        for (auto& row : board["list"]) sids.push_back(row["pm_sid"].get<std::string>() + ":" + std::to_string(row["pm_paiming"].get<int>()));
        return sids;
    }

    std::int64_t now = Wednesday;
    std::vector<std::string> logs;
    testsupport::TempFolder temp_{"morvanta-server"};
    // Refers into temp_, which therefore has to be declared before it.
    const std::filesystem::path& folder_ = temp_.Path();
    servertest::TestDatabase db_;
    // Declared after db_ so that it is destroyed first: the server's connections close before the
    // database drops its schema.
    std::unique_ptr<server::SdkServer> server_;
};

TEST(Periods, DayWeekAndMonthEndByTheUtcCalendar) {
    auto p = server::PeriodsAt(Wednesday);
    EXPECT_EQ(p.dayEnd, 1798675200);    // Thursday 2026-12-31 00:00
    EXPECT_EQ(p.weekEnd, 1799020800);   // Monday 2027-01-04 00:00
    EXPECT_EQ(p.monthEnd, 1798761600);  // 2027-01-01 00:00
    // 1799020800 is itself a Monday's first second. A period's end is exclusive, so that instant
    // already belongs to the new week, which ends 604800 seconds later.
    EXPECT_EQ(server::PeriodsAt(1799020800).weekEnd, 1799020800 + 7 * 86400) << "a Monday's week ends next Monday";
    EXPECT_EQ(server::PeriodsAt(1798675199).dayEnd, 1798675200) << "the last second of a day";
    // Kind 1 is daily: the day before ended at 1798588800, the midnight that began this Wednesday.
    // Kind 30001 is weekly and steps back seven days, to Monday 2026-12-28.
    EXPECT_EQ(server::PreviousPeriodEnd(1, Wednesday), 1798675200 - 86400);
    EXPECT_EQ(server::PreviousPeriodEnd(30001, Wednesday), 1799020800 - 7 * 86400);
    // Kind 40001 is monthly and needs the calendar, since months differ in length: here the step
    // back from 1798761600 is 31 days, 2678400 seconds.
    EXPECT_EQ(server::PreviousPeriodEnd(40001, Wednesday), 1796083200);  // 2026-12-01
}

TEST_F(SdkServerTest, ServerTimeIsSignedWithTheRequestsTime) {
    // Thirty seconds ahead of the server, so the request's time and the server's differ and the
    // checks can tell which one the reply uses.
    auto time = now + net::ProtocolTimeOffset + 30;
    auto answer = Ask("/api/cfgdate.php", "", {{"uid", "u"}, {"pkg", "p"}}, time);
    auto reply = Reply(answer, time);
    // systime is the server's plain UTC time, without the protocol's offset.
    EXPECT_EQ(reply["systime"], now);
    EXPECT_EQ(reply["dend"], 1798675200);
    EXPECT_EQ(reply["wend"], 1799020800);
    EXPECT_EQ(reply["mend"], 1798761600);
    EXPECT_FALSE(net::OpenSignedText(answer.body, time + 1, Key));
}

TEST_F(SdkServerTest, ServesTheWebRootsFilesAndNothingOutsideIt) {
    auto root = folder_ / "site";
    std::filesystem::create_directories(root);
    { std::ofstream(root / "index.html") << "<!doctype html>page"; }
    { std::ofstream(root / "morvanta.wasm") << "wasm"; }
    { std::ofstream(folder_ / "secret.txt") << "not served"; }
    // The root is a subfolder of folder_, so secret.txt lies one level above it, just where a ".."
    // would lead.
    Open([&](server::ServerOptions& options) { options.webRoot = root.string(); });
    server_->Start();
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    auto page = client.Get("/");
    auto wasm = client.Get("/morvanta.wasm");
    auto outside = client.Get("/../secret.txt");
    auto encoded = client.Get("/%2e%2e/secret.txt");
    // A result is false when no response came, so all four are checked before they are
    // dereferenced.
    ASSERT_TRUE(page && wasm && outside && encoded);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<!doctype html>page");
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_NE(outside->status, 200);
    EXPECT_NE(encoded->status, 200);
    // The API beside it answers as before.
    auto time = std::to_string(now + net::ProtocolTimeOffset);
    auto api = client.Post(("/api/cfgdate.php?" + net::SignQuery({{"time", time}}, Key)).c_str(), "", "text/plain");
    ASSERT_TRUE(api);
    EXPECT_EQ(api->status, 200);
    server_->Stop();
}

TEST_F(SdkServerTest, LetsOnlyTheAllowedOriginsReadTheAnswers) {
    Open([](server::ServerOptions& options) { options.corsOrigins = {"https://play.example"}; });
    server_->Start();
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    const std::string target = "/api/cfgdate.php?" + net::SignQuery({{"time", std::to_string(now + net::ProtocolTimeOffset)}}, Key);
    // The refused origins each differ in one way: a longer host that starts with the allowed one,
    // another scheme, the literal "null" browsers send for opaque origins, and no header.
    struct Case {
        const char* origin;
        bool allowed;
    } cases[] = {{"https://play.example", true}, {"https://play.example.evil", false},
                 {"http://play.example", false}, {"null", false}, {"", false}};
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (*c.origin) headers.emplace("Origin", c.origin);
        auto answer = client.Post(target.c_str(), headers, "", "text/plain");
        ASSERT_TRUE(answer) << c.origin;
        // A foreign origin still gets its 200. CORS is enforced by the browser, which withholds
        // the answer from the page when the allow header is absent.
        EXPECT_EQ(answer->status, 200) << c.origin;
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "") << c.origin;
        EXPECT_EQ(answer->has_header("Access-Control-Expose-Headers"), c.allowed) << c.origin;
        // Expected on refused origins too, so that a cache doesn't give one origin's answer to
        // another.
        EXPECT_EQ(answer->get_header_value("Vary"), "Origin") << c.origin;
    }
    server_->Stop();
}

TEST_F(SdkServerTest, ServesOnLoopbackAndLogsOneLinePerRequestWithoutTheKey) {
    server_->Start();
    ASSERT_GT(server_->Port(), 0);
    EXPECT_EQ(server_->Url(), "http://127.0.0.1:" + std::to_string(server_->Port()) + "/");
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    auto time = std::to_string(now + net::ProtocolTimeOffset);
    auto good = client.Post(("/api/cfgdate.php?" + net::SignQuery({{"time", time}}, Key)).c_str(), "", "text/plain");
    auto bad = client.Post(("/api/cfgdate.php?&time=" + time + "&sign=0").c_str(), "", "text/plain");
    ASSERT_TRUE(good && bad);
    EXPECT_EQ(good->status, 200);
    EXPECT_EQ(bad->status, 403);
    // logs is a plain vector filled from the server's callback, so it is read after the server has
    // stopped.
    server_->Stop();
    for (auto& line : logs) EXPECT_EQ(line.find(Key), std::string::npos) << line;
    // The request lines; the front may also say at start how many connections the machine's
    // open-file limit leaves it (1,024 files for a user's shell, far more for root here).
    std::vector<std::string> requests;
    for (auto& line : logs)
        if (line.starts_with("/")) requests.push_back(line);
    ASSERT_EQ(requests.size(), 2u);
    // rfind with position 0 tests for a prefix. The space after 200 closes the status field, and
    // the rest of the line is left open.
    EXPECT_EQ(requests[0].rfind("/api/cfgdate.php - 200 ", 0), 0u) << requests[0];
    EXPECT_EQ(requests[1].rfind("/api/cfgdate.php - 403 ", 0), 0u) << requests[1];
}

// Connections the kernel completes on a socket nobody accepts from: as many as its backlog
// holds (and one more), the rest left waiting on their SYN.
int ConnectionsCompleted(int port, int attempts) {
    std::vector<int> sockets;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < attempts; ++i) {
        // Non-blocking, so connect returns at once and all attempts are under way before the first
        // wait.
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        sockets.push_back(s);
    }
    int completed = 0;
    // One deadline for all the sockets: attempts that never complete cost two seconds together,
    // not two seconds each.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int s : sockets) {
        pollfd wanted{s, POLLOUT, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        int error = 0;
        socklen_t size = sizeof error;
        // The wait is held at zero or more because poll takes a negative timeout as forever.
        // POLLOUT reports a failed connect as well as a finished one, and SO_ERROR tells them
        // apart.
        if (::poll(&wanted, 1, static_cast<int>(std::max<long>(0, left.count()))) == 1 &&
            ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            ++completed;
        ::close(s);
    }
    return completed;
}

TEST_F(SdkServerTest, TheListenBacklogIsTheSettingsNotTheLibrarysFive) {
    // Bound and not serving: nothing accepts, so the queue alone holds the connections.
    Open([](server::ServerOptions& options) { options.backlog = 40; });
    const int port = server_->Bind();
    // 32 fits a backlog of 40, while a backlog of 5 would complete about 6.
    EXPECT_EQ(ConnectionsCompleted(port, 32), 32);
}

TEST_F(SdkServerTest, BadSignaturesStaleTimesAndUnknownOperationsAreRefused) {
    auto good = "act=getpm2" + net::SignQuery({{"time", std::to_string(now + net::ProtocolTimeOffset)}, {"sid", "a"}}, Key);
    auto tampered = good;
    tampered.replace(tampered.find("sid=a"), 5, "sid=b");
    EXPECT_EQ(server_->Handle("/api/cfgpm.php", tampered, "").status, 403);
    EXPECT_EQ(server_->Handle("/api/cfgpm.php", good + "&sid=a", "").status, 403) << "a field twice";
    EXPECT_EQ(server_->Handle("/api/cfgpm.php", "act=getpm2", "").status, 403) << "unsigned";
    // The window is 300 seconds either way with the edge included: 301 is refused, and the request
    // 300 seconds behind passes below.
    for (std::int64_t skew : {-301, 301, -100000})
        EXPECT_EQ(Ask("/api/cfgdate.php", "", {}, now + net::ProtocolTimeOffset + skew).status, 403) << skew;
    EXPECT_EQ(Ask("/api/cfgdate.php", "", {}, now + net::ProtocolTimeOffset - 300).status, 200);
    // The signature is good here, so the unknown act gets 404 instead of 403.
    EXPECT_EQ(Ask("/api/cfgpm.php", "nosuch", {}).status, 404);
    EXPECT_EQ(Ask("/api/other.php", "", {}).status, 404);
}

TEST_F(SdkServerTest, BoardRanksPlayersAndFindsTheCallersOwnRow) {
    Upload("a", 50);
    Upload("b", 90, "DE");
    Upload("c", 70);
    Upload("a", 40);  // lower than a's best: kept at 50
    now += 10;
    Upload("d", 70);  // ties c, reached later
    auto board = Board("a");
    EXPECT_EQ(board["code"], 1);
    // By score: b 90, c and d 70, a 50. Of the tied pair the earlier one ranks first, and both get
    // ranks of their own.
    EXPECT_EQ(Order(board), (std::vector<std::string>{"b:1", "c:2", "d:3", "a:4"}));
    EXPECT_EQ(board["data"]["pm_paiming"], 4);
    EXPECT_EQ(board["data"]["pm_ceng"], 50);
    // Counts players, not uploads: five uploads came from four players.
    EXPECT_EQ(board["sum"], 4);

    auto page = Board("a", {{"start", "1"}, {"count", "2"}});
    // start is a zero-based offset, so 1 skips b. Ranks stay those of the whole board.
    EXPECT_EQ(Order(page), (std::vector<std::string>{"c:2", "d:3"}));
    EXPECT_EQ(page["data"]["pm_paiming"], 4) << "own row outside the page";

    auto us = Board("a", {{"country", "US"}});
    // The country filter drops b from DE, and ranks are counted anew among the rest.
    EXPECT_EQ(Order(us), (std::vector<std::string>{"c:1", "d:2", "a:3"}));
    EXPECT_EQ(Board("zz", {{"pmtype", "2"}})["code"], -1) << "an empty board";
    EXPECT_FALSE(Board("a", {{"needsum", "0"}}).contains("sum"));
}

TEST_F(SdkServerTest, HistoryIsThePreviousPeriodsBoard) {
    Upload("a", 10);
    Upload("b", 20);
    // Taken before the clock moves: it is the end of the day that becomes the previous period.
    auto today = server::PeriodsAt(now).dayEnd;
    now += 86400;
    Upload("c", 99);
    EXPECT_EQ(Order(Board("a")), (std::vector<std::string>{"c:1"}));
    EXPECT_EQ(Order(Board("a", {}, "getpmhist2")), (std::vector<std::string>{"b:1", "a:2"}));
    // Naming the period by its end gives the same board as leaving end out.
    EXPECT_EQ(Order(Board("a", {{"end", std::to_string(today)}}, "getpmhist2")), (std::vector<std::string>{"b:1", "a:2"}));
}

TEST_F(SdkServerTest, UploadsOutsideTheirPeriodOrMalformedAreRefused) {
    struct Case { const char* name; std::map<std::string, std::string> fields; };
    const Case cases[] = {
        {"ended", {{"sid", "a"}, {"nickname", "A"}, {"ceng", "1"}, {"pmtype", "1"}, {"end", std::to_string(now - 1)}}},
        {"no sid", {{"nickname", "A"}, {"ceng", "1"}, {"pmtype", "1"}}},
        {"score not a number", {{"sid", "a"}, {"nickname", "A"}, {"ceng", "1x"}, {"pmtype", "1"}}},
        {"long name", {{"sid", "a"}, {"nickname", std::string(65, 'n')}, {"ceng", "1"}, {"pmtype", "1"}}},
    };
    // These refusals are code -1 inside a signed reply with status 200, which Reply checks as
    // well.
    for (const auto& c : cases) EXPECT_EQ(Reply(Ask("/api/cfgpm.php", "uploadpm3", c.fields))["code"], -1) << c.name;
    EXPECT_EQ(Board("a")["code"], -1);
}

TEST_F(SdkServerTest, FeedbackIsStoredWithItsBodyAndSurvivesAReopen) {
    auto reply = Reply(Ask("/api/cfgfeedback.php", "feedback", {{"sid", "a"}, {"msg", "hello there"}, {"mail", "a@b.c"}},
                           std::nullopt, "data1=x+y&data2=%26"));
    EXPECT_EQ(reply["code"], 1);
    Upload("a", 5);
    // Reopens on the same database, so the count and the board below come from what was stored.
    Open();
    EXPECT_EQ(server_->GetStorage().FeedbackCount(), 1);
    EXPECT_EQ(Order(Board("a")), (std::vector<std::string>{"a:1"}));
}

TEST_F(SdkServerTest, TextThatIsNotUtf8NeitherEntersNorBreaksABoard) {
    EXPECT_EQ(Reply(Ask("/api/cfgpm.php", "uploadpm3", {{"sid", "a"}, {"nickname", "\xff"}, {"ceng", "1"}, {"pmtype", "1"}}))["code"], -1);
    // A row stored before this check (or by another tool) is sent with replacement characters.
    server::ScoreEntry stored;
    stored.pmtype = 1;
    stored.periodEnd = server::PeriodsAt(now).dayEnd;
    stored.sid = "b";
    // 0xC3 opens a two-byte UTF-8 sequence that never gets its second byte.
    stored.nickname = "B\xc3";
    if (db_.Postgres()) {
        // A UTF-8 database keeps no such row at all.
        EXPECT_THROW(server_->GetStorage().SubmitScore(stored), std::runtime_error);
        EXPECT_TRUE(Board("b")["list"].empty());
        return;
    }
    server_->GetStorage().SubmitScore(stored);
    auto board = Board("b");
    // EF BF BD is U+FFFD in UTF-8: one replacement character stands for the broken byte, and the B
    // is kept.
    EXPECT_EQ(board["list"][0]["pm_nickname"], "B\xef\xbf\xbd");
}

TEST_F(SdkServerTest, DatabaseOfANewerSchemaIsNotOpened) {
    // The running server is closed first, so the version changes while no server uses the
    // database.
    server_.reset();
    db_.SetSchemaVersion(99);
    EXPECT_THROW(db_.Open(), std::runtime_error);
}

}  // namespace
