#pragma once
// Loopback clients for the server benchmarks: each on its own kept-alive connection, the
// requests spread over them, every latency kept.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <httplib.h>
#include <pqxx/pqxx>

#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/SdkServer.h"

namespace bench {

inline std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A signed getpm2 of the SDK server's board: the top 100, the player's own row and the sum.
inline std::string BoardReadTarget(const char* key, int player) {
    return "/api/cfgpm.php?act=getpm2" +
           net::SignQuery({{"time", std::to_string(Now() + net::ProtocolTimeOffset)},
                           {"sid", "player" + std::to_string(player)},
                           {"pmtype", "1"},
                           {"count", "100"},
                           {"start", "0"},
                           {"needsum", "1"},
                           {"scode", ""},
                           {"pkg", "com.kelvra.morvanta"}},
                          key);
}

struct LoadRequest {
    LoadRequest(std::string target, std::string body = {}, std::string host = {})
        : target(std::move(target)), body(std::move(body)), host(std::move(host)) {}
    std::string target, body, host;  // host: the Host header's name, 127.0.0.1 when empty
};

// Kept: each client on one connection, as a real client's libcurl keeps it. PerRequest: a
// connection of its own for every request, the load on a server's accept queue.
enum class Connections { Kept, PerRequest };

inline std::unique_ptr<httplib::Client> LoadClient(int port, Connections connections) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(connections == Connections::Kept);
    // As libcurl does: else a body written after its headers waits for the server's delayed ACK.
    client->set_tcp_nodelay(true);
    client->set_url_encode(false);  // the queries are form-encoded already
    client->set_connection_timeout(std::chrono::seconds(5));
    client->set_read_timeout(std::chrono::seconds(30));
    return client;
}

// Runs `requests` requests spread over `clients` clients; the latencies in microseconds, each
// with its connect when it opens a connection.
template <class Make>
std::vector<double> Load(int port, int clients, int requests, Make make, std::atomic<int>& failures,
                         Connections connections = Connections::Kept) {
    std::vector<std::vector<double>> perClient(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            auto kept = connections == Connections::Kept ? LoadClient(port, connections) : nullptr;
            for (int i = c; i < requests; i += clients) {
                LoadRequest request = make(i);
                httplib::Headers headers;
                if (!request.host.empty()) headers.emplace("Host", request.host + ":" + std::to_string(port));
                auto started = std::chrono::steady_clock::now();
                auto fresh = kept ? nullptr : LoadClient(port, connections);
                auto answer = (kept ? *kept : *fresh)
                                  .Post(request.target.c_str(), headers, request.body, "application/x-www-form-urlencoded");
                auto took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
                if (!answer || answer->status != 200) {
                    if (failures++ == 0)
                        std::fprintf(stderr, "first failure: %s\n", answer ? (std::to_string(answer->status) + " " + answer->body).c_str()
                                                                        : httplib::to_string(answer.error()).c_str());
                }
                perClient[static_cast<std::size_t>(c)].push_back(took);
            }
        });
    }
    for (auto& t : threads) t.join();
    std::vector<double> all;
    for (auto& list : perClient) all.insert(all.end(), list.begin(), list.end());
    return all;
}

inline void Report(benchmark::State& state, std::vector<double> latencies, double seconds, int failures) {
    std::sort(latencies.begin(), latencies.end());
    state.counters["requests_per_second"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p50_us"] = latencies[latencies.size() / 2];
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
    state.counters["max_us"] = latencies.back();
    state.counters["failures"] = failures;
}

// Times one load and reports it.
template <class Make>
void TimedLoad(benchmark::State& state, int port, int clients, int requests, Make make,
               Connections connections = Connections::Kept) {
    std::atomic<int> failures = 0;
    auto started = std::chrono::steady_clock::now();
    auto latencies = Load(port, clients, requests, make, failures, connections);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(seconds);
    Report(state, std::move(latencies), seconds, failures);
}

// The database of a bench run: SQLite in the folder, or with MORVANTA_BENCH_PG_URL set a
// fresh schema of the run's own on that PostgreSQL cluster, dropped afterwards.
class BenchDatabase {
public:
    explicit BenchDatabase(const std::filesystem::path& file) : file_(file) {
        const char* url = std::getenv("MORVANTA_BENCH_PG_URL");
        if (!url) return;
        static int counter = 0;
        base_ = url;
        schema_ = "bench_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        Admin("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_);
    }
    ~BenchDatabase() {
        if (!schema_.empty()) Admin("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
    }
    std::unique_ptr<server::Storage> Open() const {
        if (schema_.empty()) return server::OpenSqliteStorage(file_);
        return server::OpenPostgresStorage(base_ + "&options=-csearch_path%3D" + schema_);
    }
    // PostgreSQL's statistics of the tables as they stand, as its autovacuum keeps them: a
    // table filled at once is read right after, before autovacuum's next look.
    void Analyze() const {
        if (!schema_.empty()) Admin("SET search_path = " + schema_ + "; ANALYZE");
    }

private:
    void Admin(const std::string& sql) const {
        pqxx::connection connection(base_);
        pqxx::work w(connection);
        w.exec(sql);
        w.commit();
    }

    std::filesystem::path file_;
    std::string base_, schema_;
};

// A reference server on a fresh database (BenchDatabase), serving on a free port.
class ServerFixture {
public:
    explicit ServerFixture(const std::function<void(server::ServerOptions&)>& configure, int threads = 32) {
        folder_ = std::filesystem::temp_directory_path() / ("morvanta-server-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        server::ServerOptions options;
        options.threads = threads;
        // Connections are kept for the whole run: a client racing the server's close of a
        // worn-out connection would count as a failure of the server.
        options.keepAliveRequests = 1000000;
        options.log = [](std::string_view) {};
        configure(options);
        database_ = std::make_unique<BenchDatabase>(folder_ / "bench.db");
        server_ = std::make_unique<server::SdkServer>(options, database_->Open());
        server_->Start();
    }
    ~ServerFixture() {
        server_.reset();
        database_.reset();
        std::filesystem::remove_all(folder_);
    }
    int Port() const { return server_->Port(); }
    server::Storage& Storage() { return server_->GetStorage(); }
    void Analyze() { database_->Analyze(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<BenchDatabase> database_;
    std::unique_ptr<server::SdkServer> server_;
};

}  // namespace bench
