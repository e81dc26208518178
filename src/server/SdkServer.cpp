/*
 * Answers signed form requests and file downloads over HTTP. A POST goes first to a quick handler,
 * which gives up when the request is large or needs the store; the full handler then runs Handle,
 * which starts the checks again. Respond hands the paths gameServer_ serves to it and, for the
 * rest, checks the signature, then the time, picks an operation by path and act, and signs the
 * JSON reply. GET requests are answered with files from the data folder or the web root. The
 * handlers capture the server, so the front must stop before the members they use go.
 */
#include "server/SdkServer.h"

#include <chrono>
#include <charconv>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "net/FormEncoding.h"
#include "net/Signing.h"
#include "server/Endpoints.h"
#include "server/GameServerApi.h"
#include "server/Periods.h"
#include "server/Request.h"

namespace server {
using nlohmann::json;

namespace {

// Larger requests are checked by a worker: hashing a save's body for its signature would hold
// up every other connection of the I/O thread.
constexpr std::size_t QuickCheckBytes = 16 * 1024;

HttpFrontOptions FrontOptions(const ServerOptions& options) {
    HttpFrontOptions front;
    front.address = options.address;
    front.port = options.port;
    front.backlog = options.backlog;
    // A thread count of 0 or less still gives one worker: max(1, 0) is 1.
    front.workers = std::max(1, options.threads);
    front.keepAliveRequests = options.keepAliveRequests;
    front.keepAliveSeconds = options.keepAliveSeconds;
    front.limits = options.http;
    return front;
}

}  // namespace

// Members are built in the order the class declares them, and the later ones use the earlier:
// gameServer_ takes options_ and *storage_, http_ takes options_. Changing that order in the class
// would pass on members not yet built. The parameters are moved from here, so the body reads
// options_.
SdkServer::SdkServer(ServerOptions options, std::unique_ptr<Storage> storage)
    : options_(std::move(options)),
      storage_(std::move(storage)),
      gameServer_(std::make_unique<GameServerApi>(options_, *storage_)),
      http_(std::make_unique<HttpFront>(FrontOptions(options_), [this](std::string_view line) { Log(line); })) {
    // What needs no store (the clock, a refusal) is answered on the I/O thread; the rest by a
    // worker, which checks it again as Handle does.
    auto quick = [this](const HttpRequest& request) -> std::optional<HttpReply> {
        // Query and body count together: 1024 and 15360 bytes make exactly 16384 and are still
        // tried here, while one byte more leaves the request to a worker.
        if (request.query.size() + request.body.size() > QuickCheckBytes) return std::nullopt;
        auto started = std::chrono::steady_clock::now();
        auto answer = Respond(request.path, request.query, request.body, request.host, request.peer, true);
        // Nothing is logged on this way out, since the worker that takes over writes the request's
        // line.
        if (!answer) return std::nullopt;
        return Logged(request.path, std::move(*answer), started);
    };
    http_->Route("POST", "/", Cors([this](const HttpRequest& request) {
        auto started = std::chrono::steady_clock::now();
        Answer answer;
        try {
            answer = Handle(request.path, request.query, request.body, request.host, request.peer);
        } catch (const std::exception& error) {
            // The client gets only this fixed text; what the exception says goes to the log.
            answer = {500, "storage error", "error"};
            Log(fmt::format("{} storage error: {}", request.path, error.what()));
        }
        return Logged(request.path, std::move(answer), started);
    }), CorsQuick(std::move(quick)));
    // The update files the game-server side announces, from the data folder; the front answers
    // HEAD and a resumable download's range.
    http_->Route("GET", "/uploadfiles/", Cors([this](const HttpRequest& request) {
        // "/uploadfiles/pkg/a.bin" leaves "pkg/a.bin", split at the first slash into "pkg" and
        // "a.bin". Without a second slash the path stays empty and ends as a 404; a further slash
        // stays in the name, which UpdateFile refuses.
        std::string_view rest = std::string_view(request.path).substr(std::string_view("/uploadfiles/").size());
        auto slash = rest.find('/');
        auto file = slash == std::string_view::npos
                        ? std::filesystem::path{}
                        : UpdateFile(std::string(rest.substr(0, slash)), std::string(rest.substr(slash + 1)));
        std::error_code error;
        // With an error_code a missing or unreadable file gives false rather than an exception, so
        // it too becomes a 404.
        if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
            Log(fmt::format("{} {} 404", request.method, request.path));
            return HttpReply{404, "no such file"};
        }
        Log(fmt::format("{} {} 200", request.method, request.path));
        HttpReply reply{200, {}, "application/octet-stream"};
        reply.file = file;
        return reply;
    }));
    if (!options_.webRoot.empty()) {
        std::error_code error;
        // A wrong folder fails the construction, instead of showing up later as a 404 for each
        // page.
        if (!std::filesystem::is_directory(options_.webRoot, error))
            throw std::runtime_error("the web root \"" + options_.webRoot + "\" is not a folder");
        http_->Route("GET", "/", Cors([this](const HttpRequest& request) { return WebFile(request); }));
    }
}

// The request's log line, with the time it took; the reply.
HttpReply SdkServer::Logged(std::string_view path, Answer answer, std::chrono::steady_clock::time_point started) const {
    // A refusal's short body names what was wrong.
    if (answer.note.empty() && answer.status != 200) answer.note = answer.body;
    // Dividing by 1000.0 below keeps the fraction: 1234 microseconds are logged as 1.23 ms.
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    Log(fmt::format("{} {} {} {:.2f} ms{}{}", path, answer.what, answer.status, micros / 1000.0,
                    answer.note.empty() ? "" : ": ", answer.note));
    return HttpReply{answer.status, std::move(answer.body)};
}

// With allowed origins, every answer names them for the browser: only a listed page reads it.
void SdkServer::AllowOrigin(const HttpRequest& request, HttpReply& reply) const {
    // Added before the early return, because a reply without the allow header also depends on the
    // origin, and a cache must not hand it to a listed page.
    reply.headers.emplace_back("Vary", "Origin");
    const auto& allowed = options_.corsOrigins;
    // The comparison is of whole strings, so a listed origin without a port does not match one
    // that names it.
    if (request.origin.empty() || std::find(allowed.begin(), allowed.end(), request.origin) == allowed.end()) return;
    reply.headers.emplace_back("Access-Control-Allow-Origin", request.origin);
    reply.headers.emplace_back("Access-Control-Expose-Headers", "Content-Length");
}

HttpHandler SdkServer::Cors(HttpHandler handler) const {
    if (options_.corsOrigins.empty()) return handler;
    return [this, handler = std::move(handler)](const HttpRequest& request) {
        HttpReply reply = handler(request);
        AllowOrigin(request, reply);
        return reply;
    };
}

HttpQuickHandler SdkServer::CorsQuick(HttpQuickHandler handler) const {
    if (options_.corsOrigins.empty()) return handler;
    return [this, handler = std::move(handler)](const HttpRequest& request) {
        auto reply = handler(request);
        // An empty result means a worker will answer, and Cors adds the headers to that reply.
        if (reply) AllowOrigin(request, *reply);
        return reply;
    };
}

// A file of the web root by its path: no step that is empty, "." or "..", a folder's index.html.
HttpReply SdkServer::WebFile(const HttpRequest& request) const {
    std::filesystem::path file = options_.webRoot;
    // The leading slash has to go: appending an absolute path would replace the web root instead
    // of extending it.
    std::string_view rest = std::string_view(request.path).substr(1);
    // The length is given because the set contains a NUL, at which a plain C string would end.
    bool plain = rest.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
    // "js/app.js" gives the steps "js" and "app.js"; "a//b" stops at its empty step. A path of "/"
    // alone has no steps, so the file stays the web root and gets index.html below. A single slash
    // at the end is accepted, as the loop is over by then.
    for (std::size_t at = 0; plain && at < rest.size();) {
        auto end = std::min(rest.find('/', at), rest.size());
        auto step = rest.substr(at, end - at);
        plain = !step.empty() && step != "." && step != "..";
        file /= std::string(step);
        at = end + 1;
    }
    std::error_code error;
    if (plain && std::filesystem::is_directory(file, error)) file /= "index.html";
    if (!plain || !std::filesystem::is_regular_file(file, error)) {
        Log(fmt::format("{} {} 404", request.method, request.path));
        return {404, "no such file"};
    }
    static const std::map<std::string, std::string, std::less<>> types = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"}, {".wasm", "application/wasm"},
        {".data", "application/octet-stream"}, {".css", "text/css"},        {".json", "application/json"},
        {".png", "image/png"},                 {".svg", "image/svg+xml"},  {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"}};
    // The lookup is case-sensitive: ".PNG" is sent as application/octet-stream.
    auto type = types.find(file.extension().string());
    HttpReply reply{200, {}, type == types.end() ? "application/octet-stream" : type->second};
    reply.file = file;
    return reply;
}

// Handlers use gameServer_ and storage_, so the front is stopped while both still exist.
SdkServer::~SdkServer() { Stop(); }

std::int64_t SdkServer::Now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SdkServer::Log(std::string_view line) const {
    if (options_.log) {
        options_.log(line);
    } else {
        // One write a line, unbuffered, so that a line is never lost nor split with another.
        std::string text;
        text.reserve(line.size() + 1);
        text.append(line).push_back('\n');
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

// Keeps the port actually bound, which differs from the option when that is 0; Port and Url report
// 0 until then.
int SdkServer::Bind() { return port_ = http_->Bind(); }

void SdkServer::Run() {
    Bind();
    http_->Run();
}

void SdkServer::Start() {
    Bind();
    http_->Start();
}

void SdkServer::Stop() { http_->Stop(); }

std::filesystem::path SdkServer::UpdateFile(const std::string& package, const std::string& name) const {
    // One plain name each: no separator, nothing hidden, no way up.
    auto plain = [](const std::string& part) {
        // Two dots are refused anywhere, so "a..b" fails as well. The set's length of 4 is
        // explicit because its third character is a NUL.
        return !part.empty() && part.size() <= 255 && part.front() != '.' && part.find("..") == std::string::npos &&
               part.find_first_of(std::string("/\\\0:", 4)) == std::string::npos;
    };
    if (options_.dataDir.empty() || !plain(package) || !plain(name)) return {};
    return options_.dataDir / "uploadfiles" / package / name;
}

std::string SdkServer::Url() const {
    // A colon marks an IPv6 address, which needs brackets to keep its colons apart from the
    // port's.
    bool v6 = options_.address.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options_.address + "]" : options_.address) + ":" + std::to_string(port_) + "/";
}

SdkServer::Answer SdkServer::Handle(std::string_view path, std::string_view query, std::string_view body,
                                    std::string_view host, std::string_view peer) {
    // The dereference relies on quick being false: the empty return in Respond is taken only with
    // quick set, and any new one must be too.
    return *Respond(path, query, body, host, peer, false);
}

std::optional<SdkServer::Answer> SdkServer::Respond(std::string_view path, std::string_view query, std::string_view body,
                                                    std::string_view host, std::string_view peer, bool quick) {
    // These paths leave before the SDK key's check below; gameServer_ gets the raw query and body.
    if (gameServer_->Serves(path))
        return quick ? gameServer_->Quick(path, query, body, host, peer, Now())
                     : gameServer_->Handle(path, query, body, host, peer, Now());
    auto fields = net::ParseForm(query);
    Request r;
    for (auto& [name, value] : fields) r.fields.emplace(name, value);
    std::string act = r.Text("act");
    Answer answer;
    answer.what = act.empty() ? "-" : act;
    // The signature comes before the time, so the time judged next is one the key holder signed.
    // These early refusals go out as plain, unsigned text.
    if (!net::VerifyFields(fields, options_.sdkKey)) return Answer{403, "bad signature", answer.what};
    auto time = r.Int("time");
    if (!time) return Answer{400, "no time", answer.what};
    const std::int64_t now = Now();
    if (!WithinWindow(*time, options_.timeOffset, options_.timeWindow, now)) return Answer{403, "stale time", answer.what};

    json reply;
    auto is = [&](std::string_view endpoint, std::string_view wanted) {
        return path == "/" + std::string(endpoint) && act == wanted;
    };
    // Checked so far without the store: the operations on it are a worker's.
    const bool stored = is(net::Paths::Leaderboard, net::Acts::UploadPM) || is(net::Paths::Leaderboard, net::Acts::GetPM) ||
                        is(net::Paths::Leaderboard, net::Acts::GetPMHist) || is(net::Paths::Feedback, net::Acts::Feedback);
    if (quick && stored) return std::nullopt;
    for (auto& [name, value] : net::ParseForm(body)) r.body.emplace(name, value);
    // Tested before the operations, so a field reported here reaches none of them. Unlike the
    // refusals above, this one is a signed JSON reply.
    if (auto bad = r.NotUtf8(); !bad.empty()) {
        reply = Refusal("field " + bad + " is not UTF-8");
    } else if (is(net::Paths::ServerTime, "")) {
        reply = ServerTimeReply(now);
    } else if (is(net::Paths::Leaderboard, net::Acts::UploadPM)) {
        reply = UploadScore(r, "", options_.limits.scores, now, *storage_);
    } else if (is(net::Paths::Leaderboard, net::Acts::GetPM) || is(net::Paths::Leaderboard, net::Acts::GetPMHist)) {
        reply = ReadScores(r, "", act == net::Acts::GetPMHist, now, *storage_);
    } else if (is(net::Paths::Feedback, net::Acts::Feedback)) {
        // The quota is asked first, and a refusal becomes the reply without anything being stored.
        auto refused = gameServer_->OverQuota(GameServerApi::LogKind::Feedback, r, r.Text("adid"), peer, now);
        reply = refused ? *refused : StoreFeedback(r, now, options_.limits.feedback.kept, *storage_);
    } else {
        return Answer{404, "no such operation", answer.what};
    }
    // Code 1 means success; a reply with no code counts as 0, so its message, if it has one, goes
    // to the log line.
    if (reply.value("code", 0) != 1) answer.note = reply.value("msg", "");
    answer.body = net::SignText(ReplyText(reply), *time, options_.sdkKey);
    return answer;
}

}  // namespace server
