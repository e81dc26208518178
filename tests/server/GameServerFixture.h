#pragma once
// The game-server side's fixture: a reference server on the test's own database, driven over
// loopback HTTP with requests shaped as the game-server client sends them, each from a
// loopback address of the test's choosing.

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
#include "../TempFolder.h"
#include "TestDatabase.h"

namespace gameservertest {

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
inline std::pair<int, std::string> Exchange(const std::string& from, int port, const std::string& request) {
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
public:
    // A reply's code, for tables of cases.
    static int CodeOf(const json& reply) { return reply.is_object() && reply.contains("code") ? reply["code"].get<int>() : 0; }


protected:
    void SetUp() override {
        db_.Create(folder_ / "server.db");
        if (db_.Skipped()) GTEST_SKIP() << "no PostgreSQL cluster: MORVANTA_TEST_PG_URL is not set";
        Open(FrameworkKey);
    }
    void TearDown() override {
        server_.reset();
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
        if (configure) configure(options);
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

    std::function<void(server::ServerOptions&)> configure;  // a test's own settings, before Open
    std::atomic<std::int64_t> now{Wednesday};
    std::mutex logMutex_;
    std::vector<std::string> logs;
    testsupport::TempFolder temp_{"morvanta-gameserver"};
    const std::filesystem::path& folder_ = temp_.Path();
    servertest::TestDatabase db_;
    std::unique_ptr<server::SdkServer> server_;
};

}  // namespace gameservertest
