#include "server/SdkServer.h"

#include <httplib.h>

#include <chrono>
#include <charconv>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "net/FormEncoding.h"
#include "net/Signing.h"
#include "server/Periods.h"

namespace server {
namespace {

using Fields = std::map<std::string, std::string, std::less<>>;
using nlohmann::json;

constexpr std::size_t MaxName = 64, MaxPlace = 16, MaxExtra = 256, MaxText = 4096;

std::optional<std::int64_t> ParseInt(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The request's fields; a field's value, or a fallback when absent.
struct Request {
    Fields fields;
    std::string Text(std::string_view name) const {
        auto found = fields.find(name);
        return found == fields.end() ? std::string{} : found->second;
    }
    std::optional<std::int64_t> Int(std::string_view name, std::optional<std::int64_t> fallback = std::nullopt) const {
        auto found = fields.find(name);
        if (found == fields.end() || found->second.empty()) return fallback;
        return ParseInt(found->second);
    }
};

json Refusal(std::string_view msg) { return {{"code", -1}, {"msg", msg}}; }

json Row(const RankedEntry& ranked) {
    const auto& e = ranked.entry;
    return {{"pm_sid", e.sid},       {"pm_ceng", e.ceng},           {"pm_paiming", ranked.rank},
            {"pm_group", e.group},   {"pm_icon", e.icon},           {"pm_iconk", e.iconk},
            {"pm_nickname", e.nickname}, {"pm_ext1", e.ext1},       {"pm_ext2", e.ext2},
            {"pm_time", e.time},     {"pm_type", e.pmtype},         {"pm_end", e.periodEnd},
            {"pm_country", e.country}, {"pm_continent", e.continent}};
}

bool TooLong(const Request& r, std::initializer_list<std::pair<std::string_view, std::size_t>> limits) {
    for (auto [name, limit] : limits)
        if (r.Text(name).size() > limit) return true;
    return false;
}

}  // namespace

SdkServer::SdkServer(ServerOptions options, std::unique_ptr<Storage> storage)
    : options_(std::move(options)), storage_(std::move(storage)), http_(std::make_unique<httplib::Server>()) {
    if (options_.threads < 1) options_.threads = 1;
    int threads = options_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // Answers go out at once: without it a small reply waits on the client's delayed ACK.
    http_->set_tcp_nodelay(true);
    http_->set_payload_max_length(64 * 1024);
    http_->set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, options_.keepAliveRequests)));
    http_->set_read_timeout(std::chrono::seconds(10));
    http_->set_write_timeout(std::chrono::seconds(10));
    http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        auto started = std::chrono::steady_clock::now();
        auto mark = request.target.find('?');
        std::string_view query = mark == std::string::npos ? std::string_view{} : std::string_view(request.target).substr(mark + 1);
        Answer answer;
        try {
            answer = Handle(request.path, query, request.body);
        } catch (const std::exception& error) {
            answer = {500, "storage error", "error"};
            Log(fmt::format("{} storage error: {}", request.path, error.what()));
        }
        response.status = answer.status;
        response.set_content(answer.body, "text/plain; charset=utf-8");
        auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
        Log(fmt::format("{} {} {} {:.2f} ms", request.path, answer.what, answer.status, micros / 1000.0));
    });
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

std::string SdkServer::Url() const {
    bool v6 = options_.address.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options_.address + "]" : options_.address) + ":" + std::to_string(port_) + "/";
}

SdkServer::Answer SdkServer::Handle(std::string_view path, std::string_view query, std::string_view body) {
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
    auto skew = *time - options_.timeOffset - now;
    if (skew > options_.timeWindow || skew < -options_.timeWindow) return {403, "stale time", answer.what};

    json reply;
    auto is = [&](std::string_view endpoint, std::string_view wanted) {
        return path == "/" + std::string(endpoint) && act == wanted;
    };
    if (is(net::Paths::ServerTime, "")) {
        auto periods = PeriodsAt(now);
        reply = {{"code", 1}, {"systime", now}, {"dend", periods.dayEnd}, {"wend", periods.weekEnd},
                 {"mend", periods.monthEnd}};
    } else if (is(net::Paths::Leaderboard, net::Acts::UploadPM)) {
        auto pmtype = r.Int("pmtype");
        auto ceng = r.Int("ceng");
        auto end = r.Int("end", std::numeric_limits<std::int64_t>::max());
        if (!pmtype || !ceng || !end || r.Text("sid").empty() || r.Text("nickname").empty()) {
            reply = Refusal("missing or malformed field");
        } else if (TooLong(r, {{"sid", MaxName}, {"nickname", MaxName}, {"country", MaxPlace}, {"continent", MaxPlace},
                               {"icon", MaxExtra}, {"iconk", MaxExtra}, {"ext1", MaxExtra}, {"ext2", MaxExtra}})) {
            reply = Refusal("field too long");
        } else if (*end < now) {
            reply = Refusal("period ended");
        } else {
            ScoreEntry e;
            e.pmtype = static_cast<std::int32_t>(*pmtype);
            e.periodEnd = PeriodEnd(e.pmtype, now);
            e.sid = r.Text("sid");
            e.nickname = r.Text("nickname");
            e.country = r.Text("country");
            e.continent = r.Text("continent");
            e.icon = r.Text("icon");
            e.iconk = r.Text("iconk");
            e.ext1 = r.Text("ext1");
            e.ext2 = r.Text("ext2");
            e.ceng = *ceng;
            e.time = now;
            storage_->SubmitScore(e);
            reply = {{"code", 1}};
        }
    } else if (is(net::Paths::Leaderboard, net::Acts::GetPM) || is(net::Paths::Leaderboard, net::Acts::GetPMHist)) {
        bool history = act == net::Acts::GetPMHist;
        auto pmtype = r.Int("pmtype");
        auto count = r.Int("count", 100);
        auto start = r.Int("start", 0);
        auto group = r.Int("group", 0);
        auto end = r.Int("end", 0);
        if (!pmtype || !count || !start || !group || !end || *start < 0) {
            reply = Refusal("missing or malformed field");
        } else {
            BoardQuery q;
            q.pmtype = static_cast<std::int32_t>(*pmtype);
            q.periodEnd = history ? (*end > 0 ? *end : PreviousPeriodEnd(q.pmtype, now)) : PeriodEnd(q.pmtype, now);
            q.group = *group;
            q.country = r.Text("country");
            q.continent = r.Text("continent");
            q.start = *start;
            q.count = std::clamp<std::int64_t>(*count, 1, 500);
            q.sid = r.Text("sid");
            auto page = storage_->ReadBoard(q);
            if (page.rows.empty() && !page.own) {
                reply = Refusal("no data");
            } else {
                json list = json::array();
                for (const auto& row : page.rows) list.push_back(Row(row));
                reply = {{"code", 1}, {"list", std::move(list)}};
                if (page.own) reply["data"] = Row(*page.own);
                if (r.Text("needsum") == "1") reply["sum"] = page.sum;
            }
        }
    } else if (is(net::Paths::Feedback, net::Acts::Feedback)) {
        FeedbackEntry f;
        for (auto& [name, value] : net::ParseForm(body)) {
            if (name == "data1") f.data1 = value;
            if (name == "data2") f.data2 = value;
        }
        if (r.Text("msg").size() > MaxText || r.Text("mail").size() > MaxExtra || f.data1.size() > MaxText ||
            f.data2.size() > MaxText || TooLong(r, {{"sid", MaxName}, {"nickname", MaxName}, {"adid", MaxExtra}})) {
            reply = Refusal("field too long");
        } else {
            f.time = now;
            f.sid = r.Text("sid");
            f.nickname = r.Text("nickname");
            f.country = r.Text("country");
            f.continent = r.Text("continent");
            f.adid = r.Text("adid");
            f.msg = r.Text("msg");
            f.mail = r.Text("mail");
            f.pkg = r.Text("pkg");
            f.ver = r.Text("ver");
            storage_->AddFeedback(f);
            reply = {{"code", 1}};
        }
    } else {
        return {404, "no such operation", answer.what};
    }
    answer.body = net::SignText(reply.dump(), *time, options_.sdkKey);
    return answer;
}

}  // namespace server
