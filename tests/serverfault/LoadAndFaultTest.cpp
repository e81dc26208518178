// Two morvanta-server processes on one database under 64 simulated players, with one process
// killed and started again half-way and (on PostgreSQL) the database restarted: whatever
// the clients were told must hold afterwards. Every client retries a failed request a
// bounded number of times, the whole run is bounded in time, and everything is loopback.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "../server/TestDatabase.h"
#include "net/LenientJson.h"
#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/Passwords.h"
#include "server/Storage.h"

extern char** environ;

namespace {

using nlohmann::json;
using Form = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

constexpr const char* SdkKey = "load-sdk-key";
constexpr const char* FrameworkKey = "load-fw-key";
constexpr int Players = 64;
constexpr int Rounds = 6;
constexpr int Cards = 32;  // each redeemed twice at once, from both processes
constexpr int Attempts = 80;  // per request, 100 ms apart at most
constexpr auto RunLimit = std::chrono::seconds(240);

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One morvanta-server process, its output in a file of its own.
class ServerProcess {
public:
    ServerProcess(std::vector<std::string> args, std::filesystem::path log) : args_(std::move(args)), log_(std::move(log)) {}
    ~ServerProcess() { Stop(SIGTERM); }

    // Starts the process and waits (bounded) for the port it listens on; 0 when it did not start.
    int Start() {
        std::filesystem::remove(log_);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (auto& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            pid_ = 0;
            return 0;
        }
        const std::regex listening(R"(listening on http://[^:]+:(\d+))");
        for (int i = 0; i < 300; ++i) {
            std::ifstream in(log_);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::smatch m;
            if (std::regex_search(text, m, listening)) return std::stoi(m[1]);
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "the server did not start within 15 s";
        return 0;
    }
    // The status it ended with at start, if it did.
    std::optional<int> ExitStatus() const { return exitStatus_; }
    std::string Output() const {
        std::ifstream in(log_);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Stop(int signal) {
        if (!pid_) return;
        kill(pid_, signal);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    std::vector<std::string> args_;
    std::filesystem::path log_;
    pid_t pid_ = 0;
    std::optional<int> exitStatus_;
};

// What a request got: the verified reply, or nothing after every attempt failed.
struct Outcome {
    json reply;
    bool ok = false;
};

class LoadAndFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_.Create(folder_ / "server.db");
        if (db_.Skipped()) GTEST_SKIP() << "no PostgreSQL cluster: MORVANTA_TEST_PG_URL is not set";
        std::ofstream(folder_ / "sdk.key") << SdkKey;
        std::ofstream(folder_ / "fw.key") << FrameworkKey;
    }

    std::unique_ptr<ServerProcess> Server(const std::string& name) {
        const auto binary = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvanta-server";
        return std::make_unique<ServerProcess>(
            std::vector<std::string>{binary.string(), "--port", "0", "--data-dir", (folder_ / "data").string(), "--db",
                                     db_.Postgres() ? db_.Url() : (folder_ / "server.db").string(), "--sdk-key-file",
                                     (folder_ / "sdk.key").string(), "--framework-key-file", (folder_ / "fw.key").string(),
                                     "--password-cost", "minimum", "--threads", "16",
                                     // 64 players register from one address in a few seconds,
                                     // each worker may wait for the password threads.
                                     "--registrations-per-address", "0", "--password-queue", "16"},
            folder_ / (name + ".log"));
    }

    // The calling thread's connection to a process, kept alive across its requests as a
    // player's libcurl keeps it; one that broke is opened again by the next request.
    static httplib::Client& Connection(int port) {
        thread_local std::map<int, std::unique_ptr<httplib::Client>> connections;
        auto& client = connections[port];
        if (!client) {
            client = std::make_unique<httplib::Client>("127.0.0.1", port);
            client->set_keep_alive(true);
            client->set_tcp_nodelay(true);
            client->set_connection_timeout(std::chrono::seconds(2));
            client->set_read_timeout(std::chrono::seconds(10));
            client->set_url_encode(false);
        }
        return *client;
    }

    // One signed request, retried on a failure to reach a server or a server error; each
    // retry goes to the other process. ok once a reply verified.
    Outcome Post(int first, const std::string& address, Form fields, const std::string& key, bool onGameServer,
                 Form body = {}, const std::string& token = {}) {
        // The player's token rides in the body, signed as the save's data is.
        if (!token.empty()) body["t"] = token;
        for (int attempt = 0; attempt < Attempts && Clock::now() < deadline_; ++attempt) {
            const int port = ports_[static_cast<std::size_t>((first + attempt) % 2)].load();
            const std::int64_t time = Now() + net::ProtocolTimeOffset;
            Form signedFields = fields;
            signedFields["time"] = std::to_string(time);
            std::set<std::string> exclude;
            for (const char* carried : {"gamedata_data", "t"})
                if (body.contains(carried)) {
                    signedFields[carried] = body.at(carried);
                    exclude.insert(carried);
                }
            std::string target = address + (onGameServer ? "&sip=s1" : "") + net::SignQuery(signedFields, key, exclude);
            httplib::Client& client = Connection(port);
            httplib::Headers headers;
            if (onGameServer) headers.emplace("Host", "s1.morvanta.localhost:" + std::to_string(port));
            net::FormFields form(body.begin(), body.end());
            const auto started = Clock::now();
            auto result = client.Post(target.c_str(), headers, net::EncodeForm(form), "application/x-www-form-urlencoded");
            const double micros = std::chrono::duration<double, std::micro>(Clock::now() - started).count();
            if (result && result->status == 200) {
                auto payload = net::OpenSignedText(result->body, time, key);
                Outcome outcome{payload ? net::ParseLenientObject(*payload).value_or(nullptr) : json(nullptr), true};
                std::lock_guard lock(mutex_);
                latencies_.push_back(micros);
                return outcome;
            }
            ++errors_;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }
    Outcome Game(int first, const std::string& address, Form fields, Form body = {}, const std::string& token = {}) {
        return Post(first, address, std::move(fields), FrameworkKey, address.starts_with("/server.html") ||
                                                                         address.starts_with("/data.html"),
                    std::move(body), token);
    }
    Outcome Sdk(int first, const std::string& act, Form fields) {
        return Post(first, "/api/cfgpm.php?act=" + act, std::move(fields), SdkKey, false);
    }

    static std::string Name(int player) { return "player" + std::to_string(player); }
    static std::int64_t Score(int player, int round) { return (player * 37 + round * 101) % 1000 + 1; }

    // A player's whole run; failures of what it was told go to problems.
    void Play(int p) {
        const std::string name = Name(p);
        auto registered = Game(p, "/user.html?act=reg",
                               {{"mname", name}, {"pass", "pass"}, {"macode", name}, {"sdk", "2"}, {"ver", "0.1"},
                                {"apkname", "p"}, {"gamecode", "mv"}, {"token", ""}, {"openid", name}});
        // A retried registration may meet its own first attempt's account.
        if (!registered.ok || (registered.reply["code"] != 1 && registered.reply["code"] != -2))
            return Problem(name + ": not registered");
        auto login = Game(p + 1, "/user.html?act=login", {{"mname", name}, {"pass", "pass"}, {"macode", name}, {"lver", "x"}});
        if (!login.ok || login.reply["code"] != 1) return Problem(name + ": no login");
        const std::string token = login.reply.value("t", "");
        std::string secret;
        auto enter = [&] {
            auto entered = Game(p, "/server.html?act=login", {{"mname", name}, {"apkname", "p"}, {"openid", name}}, {}, token);
            secret = entered.ok ? entered.reply.value("secret", "") : "";
            return !secret.empty();
        };
        if (!enter()) return Problem(name + ": cannot enter the game server");
        for (int round = 1; round <= Rounds; ++round) {
            const std::string data = name + " round " + std::to_string(round);
            bool saved = false;
            for (int tries = 0; tries < 5 && !saved; ++tries) {
                auto s = Game(p + round, "/data.html?act=save4",
                              {{"secret", secret}, {"mname", name}, {"gamedata_skill", ""}, {"gamedata_mer", ""},
                               {"gamedata_bag", ""}, {"gamedata_bag2", ""}, {"gamedata_savever", std::to_string(round)},
                               {"gamedata_pid", "1"}, {"gamedata_ver", "0.1"}, {"gamedata_pkg", "p"}, {"gamedata_pwd", ""}},
                              {{"gamedata_data", data}}, token);
                if (!s.ok) break;
                saved = s.reply["code"] == 1;
                // A server login whose answer was lost left another secret in force.
                if (!saved && s.reply.value("ver", "") == "1" && !enter()) break;
                if (!saved && s.reply.value("ver", "") != "1") {
                    Problem(name + ": save " + std::to_string(round) + " refused: " + s.reply.dump());
                    break;
                }
            }
            if (!saved) return Problem(name + ": save " + std::to_string(round) + " not stored");
            auto loaded = Game(p + round + 1, "/data.html?act=load3", {{"secret", secret}, {"mname", name}, {"pwd", ""}}, {}, token);
            if (!loaded.ok || loaded.reply.value("gamedata_data", "") != data)
                Problem(name + ": loaded " + (loaded.ok ? loaded.reply.dump() : "nothing") + " after saving " + data);

            auto up = Sdk(p + round, "uploadpm3",
                          {{"sid", name}, {"nickname", name}, {"ceng", std::to_string(Score(p, round))}, {"pmtype", "1"},
                           {"country", "US"}, {"continent", "NA"}, {"scode", ""}, {"end", "9223372036854775807"}});
            if (!up.ok || up.reply["code"] != 1) Problem(name + ": upload " + std::to_string(round) + " failed");
            auto board = Sdk(p + round + 1, "getpm2",
                             {{"sid", name}, {"pmtype", "1"}, {"count", "100"}, {"start", "0"}, {"needsum", "1"}, {"scode", ""}});
            if (!board.ok || board.reply["code"] != 1) Problem(name + ": no board");
            else if (!Ordered(board.reply["list"])) Problem(name + ": a board out of order: " + board.reply.dump());
            ++progress_;
            if (round == Rounds / 2) RedeemTwice(p, token);
        }
        std::lock_guard lock(mutex_);
        secrets_[name] = secret;
    }

    // Two requests at once for one card and account, one to each process, with one cid (as a
    // retry is): both get the use's answer. Another cid is a redemption of its own: refused.
    void RedeemTwice(int p, const std::string& token) {
        if (p >= Cards) return;
        Form fields{{"mac", Name(p)}, {"code", "CARD" + std::to_string(p)}, {"cid", "1"}};
        Outcome a, b;
        std::thread other([&] { b = Game(1, "/api/ddl_card.php?act=use3", fields, {}, token); });
        a = Game(0, "/api/ddl_card.php?act=use3", fields, {}, token);
        other.join();
        for (const auto* o : {&a, &b})
            if (!o->ok || o->reply["code"] != 1 || o->reply["reward"]["coins"] != 10)
                Problem(Name(p) + ": a use with its cid answered " + (o->ok ? o->reply.dump() : "nothing"));
        fields["cid"] = "2";
        auto again = Game(p, "/api/ddl_card.php?act=use3", fields, {}, token);
        if (!again.ok || again.reply["code"] != -2) Problem(Name(p) + ": one card used twice");
    }

    static bool Ordered(const json& list) {
        for (std::size_t i = 1; i < list.size(); ++i)
            if (list[i - 1]["pm_ceng"].get<std::int64_t>() < list[i]["pm_ceng"].get<std::int64_t>() ||
                list[i]["pm_paiming"].get<std::int64_t>() != static_cast<std::int64_t>(i + 1))
                return false;
        return true;
    }

    void Problem(const std::string& what) {
        std::lock_guard lock(mutex_);
        problems_.push_back(what);
    }

    testsupport::TempFolder temp_{"morvanta-fault"};
    const std::filesystem::path& folder_ = temp_.Path();
    servertest::TestDatabase db_;
    std::array<std::atomic<int>, 2> ports_{};
    Clock::time_point deadline_ = Clock::now() + RunLimit;
    std::atomic<int> progress_{0}, errors_{0};
    std::mutex mutex_;
    std::vector<double> latencies_;
    std::vector<std::string> problems_;
    std::map<std::string, std::string> secrets_;
};

TEST_F(LoadAndFaultTest, TwoProcessesUnderLoadThroughAKillAndADatabaseRestartKeepWhatTheyAnswered) {
    auto first = Server("first"), second = Server("second");
    ports_[0] = first->Start();
    ports_[1] = second->Start();
    ASSERT_TRUE(ports_[0] && ports_[1]) << first->Output() << second->Output();
    {
        auto seed = db_.Open();
        for (int c = 0; c < Cards; ++c) seed->PutGiftCard({"CARD" + std::to_string(c), R"({"coins":10})", 0});
    }
    const char* restart = std::getenv("MORVANTA_TEST_PG_RESTART");
    const bool restartDatabase = db_.Postgres() && restart;
    if (db_.Postgres() && !restart) ADD_FAILURE() << "MORVANTA_TEST_PG_RESTART is not set: the database is not restarted";

    const auto started = Clock::now();
    std::vector<std::thread> players;
    for (int p = 0; p < Players; ++p) players.emplace_back([this, p] { Play(p); });
    // The faults, at a third and two thirds of the rounds: the second process killed outright
    // and started again (on a new port), then the database restarted under both.
    const int total = Players * Rounds;
    while (progress_ < total / 3 && Clock::now() < deadline_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    second->Stop(SIGKILL);
    ports_[1] = ports_[0].load();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ports_[1] = second->Start();
    EXPECT_TRUE(ports_[1]) << second->Output();
    while (progress_ < total * 2 / 3 && Clock::now() < deadline_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (restartDatabase) {
        EXPECT_EQ(std::system(restart), 0) << restart;
    }
    for (auto& t : players) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    for (const auto& problem : problems_) ADD_FAILURE() << problem;
    ASSERT_TRUE(problems_.empty());

    // What the database holds, read past both processes.
    auto storage = db_.Open();
    for (int p = 0; p < Players; ++p) {
        auto loaded = storage->LoadSave(server::Digest(secrets_[Name(p)]), Name(p));
        ASSERT_EQ(loaded.kind, server::LoadResult::Kind::Loaded) << Name(p);
        EXPECT_EQ(loaded.save.ver, Rounds) << Name(p);
        EXPECT_EQ(loaded.save.data, Name(p) + " round " + std::to_string(Rounds));
    }
    EXPECT_EQ(storage->RowCount(server::Storage::Table::GiftCardUses), Cards) << "each card used once, by its account";

    auto board = Sdk(0, "getpm2", {{"sid", Name(0)}, {"pmtype", "1"}, {"count", "100"}, {"start", "0"}, {"needsum", "1"}, {"scode", ""}});
    ASSERT_TRUE(board.ok);
    const auto& list = board.reply["list"];
    ASSERT_EQ(list.size(), static_cast<std::size_t>(Players));
    EXPECT_TRUE(Ordered(list));
    for (const auto& row : list) {
        const int p = std::stoi(row["pm_sid"].get<std::string>().substr(6));
        std::int64_t best = 0;
        for (int round = 1; round <= Rounds; ++round) best = std::max(best, Score(p, round));
        EXPECT_EQ(row["pm_ceng"], best) << row;
    }

    std::sort(latencies_.begin(), latencies_.end());
    std::printf("load and faults on %s: %zu requests in %.1f s (%.0f requests/s), median %.1f ms, 99th percentile "
                "%.1f ms, %d failed attempts seen by clients (retried)\n",
                db_.Postgres() ? "PostgreSQL" : "SQLite", latencies_.size(), seconds,
                static_cast<double>(latencies_.size()) / seconds, latencies_[latencies_.size() / 2] / 1000.0,
                latencies_[latencies_.size() * 99 / 100] / 1000.0, errors_.load());
}

TEST_F(LoadAndFaultTest, AfterADatabaseRestartTheNextCallSucceedsOnANewConnection) {
    const char* restart = std::getenv("MORVANTA_TEST_PG_RESTART");
    if (!db_.Postgres() || !restart) GTEST_SKIP() << "needs a PostgreSQL cluster this test may restart";
    auto storage = db_.Open();
    // Several idle connections, all of which the restart leaves dead.
    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i) callers.emplace_back([&] { storage->FeedbackCount(); });
    for (auto& t : callers) t.join();
    ASSERT_EQ(std::system(restart), 0) << restart;
    EXPECT_TRUE(storage->AddAccount({"ann", "hash", "US", "NA", "", false, 0}, server::Digest("token"), 0));
    EXPECT_TRUE(storage->FindAccount("ann"));
}

TEST_F(LoadAndFaultTest, AServerRefusesToRunOnADatabaseOfANewerSchema) {
    db_.Open();
    db_.SetSchemaVersion(99);
    auto server = Server("newer");
    EXPECT_EQ(server->Start(), 0);
    EXPECT_EQ(server->ExitStatus(), 1);
    EXPECT_NE(server->Output().find("newer schema (99)"), std::string::npos) << server->Output();
}

TEST_F(LoadAndFaultTest, TheDataFolderAndItsDatabaseAreTheOwnersOnlyAndHelpShowsTheLimits) {
    const auto binary = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvanta-server";
    const auto data = folder_ / "data";
    std::filesystem::permissions(folder_ / "sdk.key", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    ServerProcess server({binary.string(), "--port", "0", "--data-dir", data.string(), "--sdk-key-file",
                          (folder_ / "sdk.key").string()},
                         folder_ / "data.log");
    ASSERT_NE(server.Start(), 0) << server.Output();
    EXPECT_EQ(std::filesystem::status(data).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(data / "sdkserver.db").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_NE(server.Output().find("is open to other users"), std::string::npos) << "the key file is 0644";
    server.Stop(SIGTERM);

    ServerProcess help({binary.string(), "--help"}, folder_ / "help.log");
    help.Start();
    help.Stop(SIGTERM);
    const auto text = help.Output();
    for (const char* shown : {"--registrations-per-address", "--login-failures-per-account", "--error-log-bytes",
                              "--action-log-kept", "--password-threads", "--max-score-week"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_NE(text.find("--registrations-per-address INT=10"), std::string::npos) << "the defaults are shown";
}

}  // namespace
