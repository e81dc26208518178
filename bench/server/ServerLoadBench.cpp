// The reference SDK server under load: 32 loopback clients sharing 10,000 score uploads,
// then 10,000 board reads, each client on its own kept-alive connection.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <httplib.h>

#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/SdkServer.h"

namespace {

constexpr const char* Key = "bench-key";
constexpr int Clients = 32;
constexpr int Requests = 10000;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string UploadQuery(int player, int score) {
    return "/api/cfgpm.php?act=uploadpm3" +
           net::SignQuery({{"time", std::to_string(Now() + net::ProtocolTimeOffset)},
                           {"sid", "player" + std::to_string(player)},
                           {"nickname", "Player " + std::to_string(player)},
                           {"ceng", std::to_string(score)},
                           {"pmtype", "1"},
                           {"country", player % 2 ? "US" : "DE"},
                           {"continent", "NA"},
                           {"scode", ""},
                           {"end", "9223372036854775807"},
                           {"pkg", "com.kelvra.morvanta"}},
                          Key);
}

std::string BoardQuery(int player) {
    return "/api/cfgpm.php?act=getpm2" +
           net::SignQuery({{"time", std::to_string(Now() + net::ProtocolTimeOffset)},
                           {"sid", "player" + std::to_string(player)},
                           {"pmtype", "1"},
                           {"count", "100"},
                           {"start", "0"},
                           {"needsum", "1"},
                           {"scode", ""},
                           {"pkg", "com.kelvra.morvanta"}},
                          Key);
}

// Runs `Requests` requests spread over the clients; the latencies in microseconds.
template <class Make>
std::vector<double> Load(int port, Make make, std::atomic<int>& failures) {
    std::vector<std::vector<double>> perClient(Clients);
    std::vector<std::thread> threads;
    for (int c = 0; c < Clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_url_encode(false);  // the queries are form-encoded already
            client.set_connection_timeout(std::chrono::seconds(5));
            client.set_read_timeout(std::chrono::seconds(5));
            for (int i = c; i < Requests; i += Clients) {
                auto started = std::chrono::steady_clock::now();
                auto answer = client.Post(make(i).c_str(), "", "application/x-www-form-urlencoded");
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

void Report(benchmark::State& state, std::vector<double> latencies, double seconds, int failures) {
    std::sort(latencies.begin(), latencies.end());
    state.counters["requests_per_second"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p50_us"] = latencies[latencies.size() / 2];
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
    state.counters["failures"] = failures;
}

class ServerFixture {
public:
    ServerFixture() {
        folder_ = std::filesystem::temp_directory_path() / ("morvanta-server-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        server::ServerOptions options;
        options.sdkKey = Key;
        options.threads = Clients;
        options.log = [](std::string_view) {};
        server_ = std::make_unique<server::SdkServer>(options, server::OpenSqliteStorage(folder_ / "bench.db"));
        server_->Start();
    }
    ~ServerFixture() {
        server_.reset();
        std::filesystem::remove_all(folder_);
    }
    int Port() const { return server_->Port(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<server::SdkServer> server_;
};

void BM_ServerUploads(benchmark::State& state) {
    for (auto _ : state) {
        ServerFixture fixture;
        std::atomic<int> failures = 0;
        auto started = std::chrono::steady_clock::now();
        // 2,000 players, each uploading five times.
        auto latencies = Load(fixture.Port(), [](int i) { return UploadQuery(i % 2000, i * 7 % 100000); }, failures);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(seconds);
        Report(state, std::move(latencies), seconds, failures);
    }
}
BENCHMARK(BM_ServerUploads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ServerBoardReads(benchmark::State& state) {
    for (auto _ : state) {
        ServerFixture fixture;
        std::atomic<int> failures = 0;
        Load(fixture.Port(), [](int i) { return UploadQuery(i % 2000, i * 7 % 100000); }, failures);
        failures = 0;
        auto started = std::chrono::steady_clock::now();
        auto latencies = Load(fixture.Port(), [](int i) { return BoardQuery(i % 2000); }, failures);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(seconds);
        Report(state, std::move(latencies), seconds, failures);
    }
}
BENCHMARK(BM_ServerBoardReads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
