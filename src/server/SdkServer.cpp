#include "server/SdkServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <charconv>
#include <cstdio>
#include <fstream>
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

constexpr std::size_t MaxBody = 1024 * 1024;

namespace {

// cpp-httplib comes compiled, listening with a backlog of 5 that no define reaches; listening
// again on the bound socket resizes the queue.
class Listener : public httplib::Server {
public:
    bool SetBacklog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
};

// cpp-httplib's pool, counting the connections that wait for a worker.
class WorkerPool : public httplib::ThreadPool {
public:
    WorkerPool(std::size_t threads, std::atomic<int>& waiting) : ThreadPool(threads), waiting_(waiting) {}
    void enqueue(std::function<void()> job) override {
        ++waiting_;
        ThreadPool::enqueue([this, job = std::move(job)] {
            --waiting_;
            job();
        });
    }

private:
    std::atomic<int>& waiting_;
};

}  // namespace

SdkServer::SdkServer(ServerOptions options, std::unique_ptr<Storage> storage)
    : options_(std::move(options)),
      storage_(std::move(storage)),
      gameServer_(std::make_unique<GameServerApi>(options_, *storage_)),
      http_(std::make_unique<Listener>()) {
    if (options_.threads < 1) options_.threads = 1;
    int threads = options_.threads;
    http_->new_task_queue = [this, threads] { return new WorkerPool(static_cast<std::size_t>(threads), waiting_); };
    // Answers go out at once: without it a small reply waits on the client's delayed ACK.
    http_->set_tcp_nodelay(true);
    // Saves travel in the body.
    http_->set_payload_max_length(MaxBody);
    http_->set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, options_.keepAliveRequests)));
    http_->set_keep_alive_timeout(std::max(1, options_.keepAliveSeconds));
    http_->set_read_timeout(std::chrono::seconds(10));
    http_->set_write_timeout(std::chrono::seconds(10));
    // The handler reads the body itself: cpp-httplib caps a form-encoded body it reads at 8 KiB,
    // below a save's size.
    http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
        auto started = std::chrono::steady_clock::now();
        auto mark = request.target.find('?');
        std::string_view query = mark == std::string::npos ? std::string_view{} : std::string_view(request.target).substr(mark + 1);
        std::string body;
        bool whole = reader([&body](const char* data, std::size_t length) {
            body.append(data, length);
            return body.size() <= MaxBody;
        });
        Answer answer;
        try {
            answer = whole ? Handle(request.path, query, body, request.get_header_value("Host"), request.remote_addr)
                           : Answer{413, "body too large", "-"};
        } catch (const std::exception& error) {
            answer = {500, "storage error", "error"};
            Log(fmt::format("{} storage error: {}", request.path, error.what()));
        }
        // A refusal's short body names what was wrong.
        if (answer.note.empty() && answer.status != 200) answer.note = answer.body;
        response.status = answer.status;
        // A kept-alive connection holds its worker between requests: while others wait for
        // one, it is let go after its answer, so that clients take turns instead of the
        // first ones keeping every worker.
        if (waiting_ > 0) response.set_header("Connection", "close");
        response.set_content(answer.body, "text/plain; charset=utf-8");
        auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
        Log(fmt::format("{} {} {} {:.2f} ms{}{}", request.path, answer.what, answer.status, micros / 1000.0,
                        answer.note.empty() ? "" : ": ", answer.note));
    });
    // The update files the game-server side announces, from the data folder (HEAD and ranged
    // GET as a resumable download asks); cpp-httplib answers HEAD through this handler too.
    http_->Get("/uploadfiles/([^/]+)/([^/]+)", [this](const httplib::Request& request, httplib::Response& response) {
        auto file = UpdateFile(request.matches[1], request.matches[2]);
        std::error_code error;
        auto size = file.empty() ? 0 : std::filesystem::file_size(file, error);
        if (file.empty() || error || !std::filesystem::is_regular_file(file, error)) {
            response.status = 404;
            response.set_content("no such file", "text/plain; charset=utf-8");
            Log(fmt::format("{} {} 404", request.method, request.path));
            return;
        }
        // The client asks "bytes=done-total", one past the last byte: the end is the file's.
        // cpp-httplib applies the request's ranges to the answer, and cuts none itself.
        for (auto& range : const_cast<httplib::Request&>(request).ranges)
            if (range.second >= static_cast<ssize_t>(size)) range.second = static_cast<ssize_t>(size) - 1;
        auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
        response.set_content_provider(
            static_cast<std::size_t>(size), "application/octet-stream",
            [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                char buffer[64 * 1024];
                in->clear();
                in->seekg(static_cast<std::streamoff>(offset));
                while (length > 0) {
                    in->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
                    auto got = static_cast<std::size_t>(in->gcount());
                    if (got == 0 || !sink.write(buffer, got)) return false;
                    length -= got;
                }
                return true;
            });
        Log(fmt::format("{} {} 200", request.method, request.path));
    });
    if (!options_.webRoot.empty()) {
        http_->set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
        http_->set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
        if (!http_->set_mount_point("/", options_.webRoot))
            throw std::runtime_error("the web root \"" + options_.webRoot + "\" is not a folder");
    }
    if (!options_.corsOrigins.empty()) {
        // Form posts, HEAD and GET with a byte range need no preflight: the answer's headers
        // alone let the allowed page read it.
        http_->set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            const std::string origin = request.get_header_value("Origin");
            const auto& allowed = options_.corsOrigins;
            response.set_header("Vary", "Origin");
            if (origin.empty() || std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) return;
            response.set_header("Access-Control-Allow-Origin", origin);
            response.set_header("Access-Control-Expose-Headers", "Content-Length");
        });
    }
    http_->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        // Requests our handler answered are logged there, with their time.
        if (response.body.empty()) Log(fmt::format("{} {} {}", request.method, request.path, response.status));
    });
}

SdkServer::~SdkServer() { Stop(); }

std::int64_t SdkServer::Now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SdkServer::Log(std::string_view line) const {
    if (options_.log) {
        options_.log(line);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

int SdkServer::Bind() {
    if (port_) return port_;
    port_ = options_.port ? (http_->bind_to_port(options_.address, options_.port) ? options_.port : -1)
                          : http_->bind_to_any_port(options_.address);
    if (port_ <= 0) {
        port_ = 0;
        throw std::runtime_error("cannot listen on " + options_.address + ":" + std::to_string(options_.port));
    }
    if (!static_cast<Listener&>(*http_).SetBacklog(std::max(1, options_.backlog)))
        Log(fmt::format("cannot set the listen backlog to {}: cpp-httplib's 5 stays", options_.backlog));
    return port_;
}

void SdkServer::Run() {
    Bind();
    http_->listen_after_bind();
}

void SdkServer::Start() {
    Bind();
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // Bounded wait for the listening loop, so that a request right after Start() is answered.
    for (int i = 0; i < 1000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SdkServer::Stop() {
    http_->stop();
    if (thread_.joinable()) thread_.join();
}

std::filesystem::path SdkServer::UpdateFile(const std::string& package, const std::string& name) const {
    // One plain name each: no separator, nothing hidden, no way up.
    auto plain = [](const std::string& part) {
        return !part.empty() && part.size() <= 255 && part.front() != '.' && part.find("..") == std::string::npos &&
               part.find_first_of(std::string("/\\\0:", 4)) == std::string::npos;
    };
    if (options_.dataDir.empty() || !plain(package) || !plain(name)) return {};
    return options_.dataDir / "uploadfiles" / package / name;
}

std::string SdkServer::Url() const {
    bool v6 = options_.address.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options_.address + "]" : options_.address) + ":" + std::to_string(port_) + "/";
}

SdkServer::Answer SdkServer::Handle(std::string_view path, std::string_view query, std::string_view body,
                                    std::string_view host, std::string_view peer) {
    if (gameServer_->Serves(path)) return gameServer_->Handle(path, query, body, host, peer, Now());
    auto fields = net::ParseForm(query);
    Request r;
    for (auto& [name, value] : fields) r.fields.emplace(name, value);
    std::string act = r.Text("act");
    Answer answer;
    answer.what = act.empty() ? "-" : act;
    if (!net::VerifyFields(fields, options_.sdkKey)) return {403, "bad signature", answer.what};
    auto time = r.Int("time");
    if (!time) return {400, "no time", answer.what};
    const std::int64_t now = Now();
    if (!WithinWindow(*time, options_.timeOffset, options_.timeWindow, now)) return {403, "stale time", answer.what};

    json reply;
    auto is = [&](std::string_view endpoint, std::string_view wanted) {
        return path == "/" + std::string(endpoint) && act == wanted;
    };
    for (auto& [name, value] : net::ParseForm(body)) r.body.emplace(name, value);
    if (auto bad = r.NotUtf8(); !bad.empty()) {
        reply = Refusal("field " + bad + " is not UTF-8");
    } else if (is(net::Paths::ServerTime, "")) {
        reply = ServerTimeReply(now);
    } else if (is(net::Paths::Leaderboard, net::Acts::UploadPM)) {
        reply = UploadScore(r, "", options_.limits.scores, now, *storage_);
    } else if (is(net::Paths::Leaderboard, net::Acts::GetPM) || is(net::Paths::Leaderboard, net::Acts::GetPMHist)) {
        reply = ReadScores(r, "", act == net::Acts::GetPMHist, now, *storage_);
    } else if (is(net::Paths::Feedback, net::Acts::Feedback)) {
        auto refused = gameServer_->OverQuota(GameServerApi::LogKind::Feedback, r, r.Text("adid"), peer, now);
        reply = refused ? *refused : StoreFeedback(r, now, options_.limits.feedback.kept, *storage_);
    } else {
        return {404, "no such operation", answer.what};
    }
    if (reply.value("code", 0) != 1) answer.note = reply.value("msg", "");
    answer.body = net::SignText(ReplyText(reply), *time, options_.sdkKey);
    return answer;
}

}  // namespace server
