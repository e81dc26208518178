// The HTTP front against hostile clients: slow, idle and oversized ones beside honest ones,
// over raw loopback sockets so that the bytes on the wire are the test's own. Every wait is
// bounded; the deadlines under test are set far beyond those bounds unless a test is about
// the deadline itself, so that "answered at once" means before any deadline could fire.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/HttpFront.h"
#include "server/SdkServer.h"
#include "../TempFolder.h"
#include "TestDatabase.h"

namespace {

constexpr const char* Key = "front-key";
constexpr std::int64_t Now = 1798605900;
constexpr int WaitMs = 10000;  // the bound on any single wait: far beyond an honest answer

// A loopback client speaking raw bytes, from a local address of its choosing (127.0.0.2,
// ...), so that the per-address cap can tell clients apart.
class RawClient {
public:
    RawClient(int port, const char* from = "127.0.0.1") : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<std::uint16_t>(port));
        remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // The next reply's status line and body (none after HEAD); nullopt when the connection
    // closed or nothing came.
    std::optional<std::pair<std::string, std::string>> Reply(bool head = false) {
        for (;;) {
            auto end = input_.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                auto field = input_.find("Content-Length: ");
                if (field != std::string::npos && field < end && !head) length = std::stoul(input_.substr(field + 16));
                if (input_.size() >= end + 4 + length) {
                    std::pair<std::string, std::string> reply{input_.substr(0, input_.find("\r\n")),
                                                              input_.substr(end + 4, length)};
                    headers_ = input_.substr(0, end);
                    input_.erase(0, end + 4 + length);
                    return reply;
                }
            }
            if (!Receive()) return std::nullopt;
        }
    }
    // Whether the server closed the connection (within the bound), what it sent before aside.
    bool Closed() {
        while (Receive()) {
        }
        return eof_;
    }
    const std::string& LastHeaders() const { return headers_; }

private:
    bool Receive() {
        pollfd wanted{fd_, POLLIN, 0};
        if (::poll(&wanted, 1, WaitMs) != 1) return false;
        char chunk[4096];
        auto got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) {
            eof_ = true;
            return false;
        }
        input_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_;
    bool connected_ = false;
    bool eof_ = false;
    std::string input_, headers_;
};

std::string Post(const std::string& target, bool close, std::size_t bodyLength) {
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(bodyLength) +
           "\r\n" + (close ? "Connection: close\r\n" : "") + "\r\n";
}

// A signed server-time request with a body of the given length: answered without the store.
std::string TimeRequest(bool close = false, std::size_t bodyLength = 0) {
    return Post("/api/cfgdate.php?" + net::SignQuery({{"time", std::to_string(Now + net::ProtocolTimeOffset)}}, Key),
                close, bodyLength);
}

// A signed board read: answered by a worker, from the store.
std::string BoardRequest(bool close = false) {
    return Post("/api/cfgpm.php?act=getpm2" +
                    net::SignQuery({{"time", std::to_string(Now + net::ProtocolTimeOffset)}, {"sid", "p"}, {"pmtype", "1"}},
                                   Key),
                close, 0);
}

class HttpFrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_.Create(folder_ / "sdk.db");
        if (db_.Skipped()) GTEST_SKIP() << "no PostgreSQL cluster: MORVANTA_TEST_PG_URL is not set";
    }
    void TearDown() override {
        server_.reset();
    }
    // A server whose deadlines lie beyond every wait of the test unless configure sets them.
    int Open(const std::function<void(server::ServerOptions&)>& configure = {}) {
        server::ServerOptions options;
        options.sdkKey = Key;
        options.clock = [] { return Now; };
        options.log = [](std::string_view) {};
        options.threads = 2;
        options.keepAliveSeconds = 600;
        options.keepAliveRequests = 1000;
        options.http.headerSeconds = 600;
        options.http.bodyGraceSeconds = 600;
        options.http.writeSeconds = 600;
        options.http.drainSeconds = 1;
        if (configure) configure(options);
        server_ = std::make_unique<server::SdkServer>(options, db_.Open());
        server_->Start();
        return server_->Port();
    }
    // n honest requests for the workers, each on a connection of its own, all answered 200.
    void ExpectHonestAnswers(int port, int n) {
        for (int i = 0; i < n; ++i) {
            RawClient honest(port);
            ASSERT_TRUE(honest.Send(BoardRequest(true)));
            auto reply = honest.Reply();
            ASSERT_TRUE(reply) << "honest request " << i << " unanswered";
            EXPECT_EQ(reply->first, "HTTP/1.1 200 OK");
        }
    }

    testsupport::TempFolder temp_{"morvanta-front"};
    const std::filesystem::path& folder_ = temp_.Path();
    servertest::TestDatabase db_;
    std::unique_ptr<server::SdkServer> server_;
};

TEST_F(HttpFrontTest, MoreSlowClientsThanWorkersLeaveHonestClientsAnswered) {
    int port = Open();
    // Five times as many as the workers, of every slow kind: silent after connecting, a
    // header never finished, a body a few bytes short of its length.
    std::vector<std::unique_ptr<RawClient>> slow;
    const char* addresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};
    for (int i = 0; i < 10; ++i) {
        for (const char* from : addresses) slow.push_back(std::make_unique<RawClient>(port, from));
        ASSERT_TRUE(slow[slow.size() - 3]->Connected());
        slow[slow.size() - 2]->Send("POST /api/cfgdate.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        slow[slow.size() - 1]->Send(TimeRequest(false, 90) + "a=1");
    }
    ExpectHonestAnswers(port, 12);
    // Kept alive through it all, the slow ones are still there to be answered.
    ASSERT_TRUE(slow.back()->Send(std::string(87, 'x')));
    auto late = slow.back()->Reply();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->first, "HTTP/1.1 200 OK");
}

TEST_F(HttpFrontTest, LimitsAreAnsweredAtOnceWithoutWaitingForTheRest) {
    int port = Open([](server::ServerOptions& options) { options.http.maxBodyBytes = 64 * 1024; });
    struct Case {
        const char* name;
        std::string bytes;  // sent, and the connection then left open
        const char* status;
    };
    const std::string post = "POST /api/cfgdate.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const Case cases[] = {
        {"header over the limit, unfinished", post + "X-Big: " + std::string(20000, 'a'), "431"},
        {"no Content-Length", post + "\r\n", "411"},
        {"negative Content-Length", post + "Content-Length: -5\r\n\r\n", "400"},
        {"Content-Length over the limit", post + "Content-Length: 1000000\r\n\r\n", "413"},
        {"chunk over the limit", post + "Transfer-Encoding: chunked\r\n\r\n100000\r\nabc", "413"},
        {"chunks adding up over the limit",
         post + "Transfer-Encoding: chunked\r\n\r\n8000\r\n" + std::string(0x8000, 'a') + "\r\n8000\r\n" +
             std::string(0x8000, 'a') + "\r\n10\r\n",
         "413"},
        {"not HTTP", "HELLO\r\n\r\n", "400"},
    };
    for (const auto& c : cases) {
        RawClient client(port);
        ASSERT_TRUE(client.Send(c.bytes)) << c.name;
        auto reply = client.Reply();
        ASSERT_TRUE(reply) << c.name << ": no answer";
        EXPECT_EQ(reply->first.substr(9, 3), c.status) << c.name << ": " << reply->first;
        EXPECT_TRUE(client.Closed()) << c.name << ": a refused connection stays open";
    }
    ExpectHonestAnswers(port, 1);
}

TEST_F(HttpFrontTest, KeptAliveIdlersHoldNoWorker) {
    int port = Open([](server::ServerOptions& options) { options.threads = 1; });
    std::vector<std::unique_ptr<RawClient>> idlers;
    for (int i = 0; i < 16; ++i) {
        idlers.push_back(std::make_unique<RawClient>(port, i % 2 ? "127.0.0.5" : "127.0.0.6"));
        ASSERT_TRUE(idlers.back()->Send(BoardRequest()));
        auto reply = idlers.back()->Reply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->first, "HTTP/1.1 200 OK");
        EXPECT_EQ(idlers.back()->LastHeaders().find("Connection: close"), std::string::npos);
    }
    ExpectHonestAnswers(port, 8);
    // Each idler's connection is still its own, and carries two pipelined requests at once.
    for (auto& idler : idlers) {
        ASSERT_TRUE(idler->Send(BoardRequest() + TimeRequest()));
        for (int i = 0; i < 2; ++i) {
            auto reply = idler->Reply();
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->first, "HTTP/1.1 200 OK");
        }
    }
}

TEST_F(HttpFrontTest, AnAddressHoldsNoMoreConnectionsThanItsCap) {
    int port = Open([](server::ServerOptions& options) { options.http.connectionsPerAddress = 3; });
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawClient>(port, "127.0.0.7"));
        ASSERT_TRUE(held.back()->Send(TimeRequest()));
        ASSERT_TRUE(held.back()->Reply());
    }
    RawClient beyond(port, "127.0.0.7");
    beyond.Send(TimeRequest());
    EXPECT_FALSE(beyond.Reply());
    EXPECT_TRUE(beyond.Closed());
    ExpectHonestAnswers(port, 1);  // another address is served
    held.pop_back();               // and a closed connection makes room again
    bool answered = false;
    for (int attempt = 0; attempt < 50 && !answered; ++attempt) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        RawClient retry(port, "127.0.0.7");
        retry.Send(TimeRequest(true));
        answered = retry.Reply().has_value();
    }
    EXPECT_TRUE(answered);
}

TEST_F(HttpFrontTest, ClientsTooSlowForTheirDeadlinesAreClosed) {
    int port = Open([](server::ServerOptions& options) {
        options.http.headerSeconds = 1;
        options.http.bodyGraceSeconds = 1;
        options.http.minBodyRate = 1024;
        options.keepAliveSeconds = 1;
    });
    RawClient header(port), body(port), idle(port), silent(port);
    header.Send("POST /api/cfgdate.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    body.Send("POST /api/cfgdate.php HTTP/1.1\r\nContent-Length: 100000\r\n\r\nabc");
    idle.Send(TimeRequest());
    ASSERT_TRUE(idle.Reply());
    for (auto* client : {&header, &body, &idle, &silent}) EXPECT_TRUE(client->Closed());
}

// A handler the test holds until it lets go, so that requests stay in hand.
class HeldHandler {
public:
    server::HttpReply operator()(const server::HttpRequest& request) {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::milliseconds(WaitMs), [&] { return released_; });
        return {200, "done " + request.body};
    }
    bool AwaitEntered(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(WaitMs), [&] { return entered_ >= n; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool released_ = false;
};

// The front alone: Stop() answers the requests in hand, on every I/O thread (connections are
// dealt to them in turn), and closes the idle connections.
TEST(HttpFront, StopAnswersTheRequestsInHandThenCloses) {
    for (int ioThreads : {1, 3}) {
        SCOPED_TRACE(std::to_string(ioThreads) + " I/O threads");
        HeldHandler held;
        server::HttpFrontOptions options;
        options.workers = 3;
        options.limits.ioThreads = ioThreads;
        server::HttpFront front(options, {});
        ASSERT_EQ(front.IoThreads(), ioThreads);
        front.Route("POST", "/", [&](const server::HttpRequest& request) { return held(request); });
        front.Start();
        int port = front.Port();
        std::vector<std::unique_ptr<RawClient>> idle, busy;
        for (int i = 0; i < 3; ++i) {
            idle.push_back(std::make_unique<RawClient>(port));
            busy.push_back(std::make_unique<RawClient>(port));
            ASSERT_TRUE(idle.back()->Connected());
            ASSERT_TRUE(busy.back()->Send("POST /x HTTP/1.1\r\nContent-Length: 2\r\n\r\nab"));
        }
        ASSERT_TRUE(held.AwaitEntered(3));
        std::thread stopper([&] { front.Stop(); });
        for (auto& client : idle) EXPECT_TRUE(client->Closed()) << "an idle connection outlived the stop";
        held.Release();
        for (auto& client : busy) {
            auto reply = client->Reply();
            ASSERT_TRUE(reply) << "a request in hand was dropped";
            EXPECT_EQ(reply->second, "done ab");
            EXPECT_NE(client->LastHeaders().find("Connection: close"), std::string::npos);
        }
        stopper.join();
        EXPECT_FALSE(RawClient(port).Connected()) << "still accepting after the stop";
    }
}

// A handler slower than every deadline of the connection still has its answer sent: while it
// runs the connection has no deadline, whatever its timer was last set to.
TEST(HttpFront, AHandlerOutlastingTheDeadlinesIsStillAnswered) {
    server::HttpFrontOptions options;
    options.workers = 1;
    options.keepAliveSeconds = 1;
    options.limits.headerSeconds = 1;
    options.limits.writeSeconds = 1;
    server::HttpFront front(options, {});
    front.Route("POST", "/", [](const server::HttpRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return server::HttpReply{200, "late"};
    });
    front.Start();
    RawClient client(front.Port());
    // The second request comes while the first is in hand: its bytes wait in the buffer.
    ASSERT_TRUE(client.Send("POST /a HTTP/1.1\r\nContent-Length: 0\r\n\r\nPOST /b HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
    for (int i = 0; i < 2; ++i) {
        auto reply = client.Reply();
        ASSERT_TRUE(reply) << "request " << i << " unanswered";
        EXPECT_EQ(reply->second, "late");
    }
    EXPECT_TRUE(client.Closed()) << "the idle deadline no longer closes the connection";
    front.Stop();
}

// A route's quick handler answers on the I/O thread while every worker is held, after the
// front's limits; what it passes on, or what throws, is still answered.
TEST(HttpFront, QuickAnswersNeedNoWorkerAndKeepTheLimits) {
    HeldHandler held;
    server::HttpFrontOptions options;
    options.workers = 1;
    options.limits.maxBodyBytes = 100;
    server::HttpFront front(options, {});
    front.Route("POST", "/", [&](const server::HttpRequest& request) { return held(request); },
                [](const server::HttpRequest& request) -> std::optional<server::HttpReply> {
                    if (request.path == "/throw") throw std::runtime_error("broken");
                    if (request.path == "/quick") return server::HttpReply{200, "quick " + request.body};
                    return std::nullopt;
                });
    front.Start();
    RawClient holder(front.Port()), passed(front.Port()), quick(front.Port());
    ASSERT_TRUE(holder.Send("POST /slow HTTP/1.1\r\nContent-Length: 1\r\n\r\na"));
    ASSERT_TRUE(held.AwaitEntered(1));
    // Kept alive and pipelined, in order, while the only worker is taken.
    ASSERT_TRUE(quick.Send("POST /quick HTTP/1.1\r\nContent-Length: 1\r\n\r\nb"
                           "POST /throw HTTP/1.1\r\nContent-Length: 0\r\n\r\n"
                           "POST /quick HTTP/1.1\r\nContent-Length: 1\r\n\r\nc"));
    for (const char* expected : {"200 quick b", "500 server error", "200 quick c"}) {
        auto reply = quick.Reply();
        ASSERT_TRUE(reply) << expected;
        EXPECT_EQ(reply->first.substr(9, 3) + " " + reply->second, expected);
    }
    ASSERT_TRUE(quick.Send("POST /quick HTTP/1.1\r\nContent-Length: 101\r\n\r\n"));
    auto refused = quick.Reply();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->first.substr(9, 3), "413");
    // Passed on, it waits for the worker, then is answered by it.
    ASSERT_TRUE(passed.Send("POST /other HTTP/1.1\r\nContent-Length: 1\r\n\r\nd"));
    held.Release();
    for (auto* client : {&holder, &passed}) {
        auto reply = client->Reply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->first, "HTTP/1.1 200 OK");
    }
    front.Stop();
}

}  // namespace

namespace {

// A file reply: HEAD announces it, one byte range is answered 206 (a suffix, one running past
// the end, one starting past it 416), several ranges give the whole file.
TEST(HttpFront, FileRepliesAnswerHeadAndOneByteRange) {
    testsupport::TempFolder folder("morvanta-front-file");
    std::string content;
    for (int i = 0; i < 70000; ++i) content += static_cast<char>('a' + i % 26);
    folder.Write("f", content);
    server::HttpFront front({}, {});
    front.Route("GET", "/f", [&](const server::HttpRequest&) {
        server::HttpReply reply{200, {}, "application/octet-stream"};
        reply.file = folder / "f";
        return reply;
    });
    front.Start();
    RawClient client(front.Port());
    auto ask = [&](const std::string& method, const std::string& range) {
        client.Send(method + " /f HTTP/1.1\r\nHost: x\r\n" + (range.empty() ? "" : "Range: " + range + "\r\n") + "\r\n");
        return client.Reply(method == "HEAD");
    };
    auto head = ask("HEAD", "");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->first, "HTTP/1.1 200 OK");
    EXPECT_NE(client.LastHeaders().find("Content-Length: 70000"), std::string::npos);
    struct Case {
        const char* range;
        const char* status;
        std::string body;
    };
    const Case cases[] = {
        {"", "200", content},
        {"bytes=40000-70000", "206", content.substr(40000)},
        {"bytes=10-19", "206", content.substr(10, 10)},
        {"bytes=-5", "206", content.substr(69995)},
        {"bytes=0-1,5-6", "200", content},
        {"bytes=70000-", "416", ""},
    };
    for (const auto& c : cases) {
        auto reply = ask("GET", c.range);
        ASSERT_TRUE(reply) << c.range;
        EXPECT_EQ(reply->first.substr(9, 3), c.status) << c.range;
        EXPECT_EQ(reply->second, c.body) << c.range;
    }
    EXPECT_NE(client.LastHeaders().find("Content-Range: bytes */70000"), std::string::npos);
    front.Stop();
}

}  // namespace
