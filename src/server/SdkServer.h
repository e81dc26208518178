#pragma once
// The reference server: the SDK server's clock, leaderboards and feedback, and the game
// servers' side (GameServerApi) over HTTP, every request's signature and time checked, every
// reply signed with the request's time.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/Protocol.h"
#include "server/HttpFront.h"
#include "server/Endpoints.h"
#include "server/Limits.h"
#include "server/Passwords.h"
#include "server/Request.h"
#include "server/Storage.h"

namespace server {

class GameServerApi;

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::string sdkKey;        // the SDK server's signing key
    std::string frameworkKey;  // the game-server framework's key: its endpoints are off while empty
    std::int64_t timeOffset = net::ProtocolTimeOffset;
    std::int64_t timeWindow = 300;  // seconds a request's time may differ from the clock
    // Workers run the endpoints and their database work; a connection holds one only while
    // its request is being answered.
    int threads = 8;
    // Connections waiting to be accepted. A full queue drops a client's SYN, which it sends
    // again only after a second.
    int backlog = 1024;
    int keepAliveRequests = 100;  // requests one connection may carry
    int keepAliveSeconds = 5;     // how long an idle connection stays open
    HttpLimits http;              // the front's deadlines and limits
    // The game-server side's settings.
    std::string clientText;     // when set, a login's "lver" must be its MD5 digest
    PasswordCost passwordCost;  // libsodium's interactive limits by default
    struct GameInit {
        bool update = false;  // ask the app to update from the store
        std::string storeid;
        int level = 0;
        bool option1 = false;
    } gameInit;
    // What bounds each client (per client address, device or account, per minute; 0 leaves a
    // measure unlimited). Logs keep their newest rows only.
    struct Limits {
        std::int64_t registrationsPerAddress = 10;
        std::int64_t loginFailuresPerAccount = 5;  // then refused, right password or not, until the minute ends
        std::int64_t loginFailuresPerAddress = 20;
        struct Log {
            Quota quota;       // per address and per device
            std::int64_t kept;  // rows kept
        };
        Log errorLogs{{30, 256 * 1024}, 100000};
        Log installs{{10, 16 * 1024}, 1000000};
        Log feedback{{5, 64 * 1024}, 100000};
        Log actionLogs{{30, 1024 * 1024}, 1000000};
        // Password hashes run on threads of their own; a login or registration finding them
        // all busy and passwordQueue waiting is answered busy at once.
        int passwordThreads = 2;
        int passwordQueue = 2;
        ScoreLimits scores;
    } limits;
    // The folder whose "uploadfiles" the update files are served from; none when empty.
    std::filesystem::path dataDir;
    // A folder served as static files on GET (the browser build's page), so that a deployment's
    // page and API share one origin; empty: none. Only files under it are ever read.
    std::string webRoot;
    // Origins whose pages may read the answers (CORS: a browser build served elsewhere), each as
    // "https://host[:port]"; exactly these, never a pattern. Content-Length is exposed to them.
    std::vector<std::string> corsOrigins;
    std::function<std::int64_t()> clock;          // Unix seconds; the system clock when empty
    std::function<void(std::string_view)> log;    // one line per request; stderr when empty
};

class SdkServer {
public:
    SdkServer(ServerOptions options, std::unique_ptr<Storage> storage);
    ~SdkServer();
    SdkServer(const SdkServer&) = delete;
    SdkServer& operator=(const SdkServer&) = delete;

    // Binds the address; returns the port. Throws std::runtime_error when it cannot.
    int Bind();
    void Run();    // serves until Stop() from another thread
    void Start();  // Bind() if needed, then serves on threads of its own
    // Stops accepting, answers the requests in hand, then closes every connection.
    void Stop();
    int Port() const { return port_; }
    std::string Url() const;  // "http://address:port/"

    using Answer = server::Answer;
    // One request: its path, its raw query, its form body, the Host it was sent to and the
    // client's address.
    Answer Handle(std::string_view path, std::string_view query, std::string_view body, std::string_view host = {},
                  std::string_view peer = {});

    Storage& GetStorage() { return *storage_; }

private:
    // Handle, or with quick only as far as no store is needed (nothing when a worker must go on).
    std::optional<Answer> Respond(std::string_view path, std::string_view query, std::string_view body,
                                  std::string_view host, std::string_view peer, bool quick);
    std::int64_t Now() const;
    void Log(std::string_view line) const;
    HttpReply Logged(std::string_view path, Answer answer, std::chrono::steady_clock::time_point started) const;
    void AllowOrigin(const HttpRequest& request, HttpReply& reply) const;
    HttpHandler Cors(HttpHandler handler) const;
    HttpQuickHandler CorsQuick(HttpQuickHandler handler) const;
    HttpReply WebFile(const HttpRequest& request) const;
    // The update file of the package by that name; empty when a name is not a plain one.
    std::filesystem::path UpdateFile(const std::string& package, const std::string& name) const;

    ServerOptions options_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<GameServerApi> gameServer_;
    std::unique_ptr<HttpFront> http_;
    int port_ = 0;
};

}  // namespace server
