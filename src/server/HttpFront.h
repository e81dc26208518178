#pragma once
// The reference server's HTTP front: event-driven connections on a few I/O threads, the
// endpoints' database work on a bounded pool of workers, and what needs no database (the
// clock, a refusal) answered on the I/O thread that read the request, without a hand-off.
// A client that is slow to send, slow to read or idle between requests holds a socket and a
// timer, never a worker; every stage of a request has a deadline, and the header and body
// limits are answered as soon as they are crossed, without waiting for bytes that may never
// come.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpLimits {
    // Threads reading and writing sockets, each with connections of its own; 0: one for each
    // core the process may run on, at most 4 (bench/server/wrk-run.sh).
    int ioThreads = 0;
    int headerSeconds = 10;           // for the request line and headers, from the first byte
    int bodyGraceSeconds = 10;        // a body's allowance before its minimum rate counts
    std::size_t minBodyRate = 1024;   // bytes a second a body must keep up on average
    int writeSeconds = 10;            // for a reply to be taken, with minBodyRate for the bytes beyond
    // The request line and headers together: an error report travels in the query, which
    // clients cut to fit 8 KiB, so the limit leaves room for the headers beside it.
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxBodyBytes = 1024 * 1024;  // saves travel in the body
    int connectionsPerAddress = 64;   // open connections one client address may hold
    int maxConnections = 10000;       // open connections in all; capped by the process's file limit
    int drainSeconds = 10;            // on Stop(), for the requests in hand to be answered
};

struct HttpRequest {
    std::string method;
    std::string path;
    std::string query;  // raw, after the '?'
    std::string body;
    std::string host;
    std::string peer;   // the client's address
    std::string origin;  // the page's origin a browser names, or empty
};

struct HttpReply {
    HttpReply() = default;
    HttpReply(int status, std::string body, std::string contentType = "text/plain; charset=utf-8")
        : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    // A file sent in place of the body, read as it goes out; a request's single byte range
    // ("Range: bytes=a-b") is answered 206 with that part, one past the end 416.
    std::filesystem::path file;
    std::vector<std::pair<std::string, std::string>> headers;  // added to the reply's
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;
// Run on the I/O thread before a request goes to the workers: the reply when it needs no
// database, or nothing to pass the request on. Every connection of that thread waits while it
// runs, so it never blocks: no database, no lock held for long, no large input hashed.
using HttpQuickHandler = std::function<std::optional<HttpReply>(const HttpRequest&)>;
using HttpLog = std::function<void(std::string_view)>;

struct HttpFrontOptions {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: any free port
    int backlog = 1024;
    int workers = 8;  // threads that run the handlers
    int keepAliveRequests = 100;
    int keepAliveSeconds = 5;  // how long an idle connection stays open
    HttpLimits limits;
};

class HttpFront {
public:
    // log gets one line per request the front refuses itself (the handlers log their own).
    HttpFront(HttpFrontOptions options, HttpLog log);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Requests of the method whose path starts with prefix; the longest prefix wins. HEAD is
    // answered by the GET route, without the body. Routes are registered before Start().
    // quick, when given, sees each request first (HttpQuickHandler).
    void Route(std::string method, std::string prefix, HttpHandler handler, HttpQuickHandler quick = {});

    // Binds and listens; returns the port. Throws std::runtime_error when it cannot.
    int Bind();
    void Start();  // Bind() if needed, then serves on threads of its own
    void Run();    // Start(), then waits for Stop() from another thread
    // Stops accepting, answers the requests in hand (for drainSeconds at most), closes the
    // rest and returns once every thread is done.
    void Stop();

    int Port() const;
    std::size_t OpenConnections() const;
    int IoThreads() const;  // as Start() runs them

    struct Impl;  // the front's state, HttpFront.cpp's own

private:
    std::unique_ptr<Impl> impl_;
};

// Raises the process's soft limit of open files to its hard limit, so that connections
// are bounded by the front's settings rather than by the default of 1024. Returns the limit.
std::size_t RaiseOpenFileLimit();

}  // namespace server
