// The reference SDK server under load: 32 loopback clients sharing 10,000 signed server-time
// requests, 10,000 score uploads, then 10,000 board reads, each client on its own kept-alive
// connection; the server-time requests again beside 500 slow connections; and 64 clients
// opening a connection per upload, against listen backlogs of 5 and the default.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "LoadRunner.h"
#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/SdkServer.h"

namespace {

constexpr const char* Key = "bench-key";
constexpr int Clients = 32;
constexpr int Requests = 10000;

using bench::Now;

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

std::string TimeQuery() {
    return "/api/cfgdate.php?" + net::SignQuery({{"time", std::to_string(Now() + net::ProtocolTimeOffset)}}, Key);
}

void BM_ServerTime(benchmark::State& state) {
    for (auto _ : state) {
        bench::ServerFixture fixture([](server::ServerOptions& options) { options.sdkKey = Key; });
        bench::TimedLoad(state, fixture.Port(), Clients, Requests, [](int) { return bench::LoadRequest(TimeQuery()); });
    }
}
BENCHMARK(BM_ServerTime)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Connections that never finish their requests, from addresses 127.0.0.2 on (50 to each, below
// the per-address cap): silent ones, headers never ended, bodies short of their length.
std::vector<int> SlowConnections(int port, int count) {
    std::vector<int> sockets;
    const std::string kinds[] = {"", "POST /api/cfgdate.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ",
                                 "POST /api/cfgdate.php HTTP/1.1\r\nContent-Length: 4096\r\n\r\nabc"};
    for (int i = 0; i < count; ++i) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{}, remote{};
        local.sin_family = remote.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + static_cast<std::uint32_t>(i / 50));
        remote.sin_port = htons(static_cast<std::uint16_t>(port));
        remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local);
        if (::connect(s, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0) {
            const auto& bytes = kinds[i % 3];
            if (!bytes.empty()) ::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
        sockets.push_back(s);
    }
    return sockets;
}

// The argument is the number of slow connections held open throughout.
void BM_ServerTimeBesideSlowConnections(benchmark::State& state) {
    server::RaiseOpenFileLimit();
    for (auto _ : state) {
        bench::ServerFixture fixture([](server::ServerOptions& options) { options.sdkKey = Key; }, 8);
        auto slow = SlowConnections(fixture.Port(), static_cast<int>(state.range(0)));
        bench::TimedLoad(state, fixture.Port(), Clients, Requests, [](int) { return bench::LoadRequest(TimeQuery()); });
        for (int s : slow) ::close(s);
    }
}
BENCHMARK(BM_ServerTimeBesideSlowConnections)->Arg(500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ServerUploads(benchmark::State& state) {
    for (auto _ : state) {
        bench::ServerFixture fixture([](server::ServerOptions& options) { options.sdkKey = Key; });
        // 2,000 players, each uploading five times.
        bench::TimedLoad(state, fixture.Port(), Clients, Requests,
                         [](int i) { return bench::LoadRequest(UploadQuery(i % 2000, i * 7 % 100000)); });
    }
}
BENCHMARK(BM_ServerUploads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ServerBoardReads(benchmark::State& state) {
    for (auto _ : state) {
        bench::ServerFixture fixture([](server::ServerOptions& options) { options.sdkKey = Key; });
        std::atomic<int> failures = 0;
        bench::Load(fixture.Port(), Clients, Requests,
                    [](int i) { return bench::LoadRequest(UploadQuery(i % 2000, i * 7 % 100000)); }, failures);
        bench::TimedLoad(state, fixture.Port(), Clients, Requests,
                         [](int i) { return bench::LoadRequest(bench::BoardReadTarget(Key, i % 2000)); });
    }
}
BENCHMARK(BM_ServerBoardReads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// 64 clients at once, each request on a new connection: what a full accept queue costs.
// The argument is the listen backlog; 5 is cpp-httplib's own.
void BM_ServerUploadsNewConnections(benchmark::State& state) {
    for (auto _ : state) {
        bench::ServerFixture fixture([&](server::ServerOptions& options) {
            options.sdkKey = Key;
            options.backlog = static_cast<int>(state.range(0));
        }, 16);
        bench::TimedLoad(state, fixture.Port(), 64, 2000,
                         [](int i) { return bench::LoadRequest(UploadQuery(i % 2000, i * 7 % 100000)); },
                         bench::Connections::PerRequest);
    }
}
BENCHMARK(BM_ServerUploadsNewConnections)->Arg(5)->Arg(server::ServerOptions{}.backlog)->UseManualTime()
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
