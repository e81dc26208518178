// The game-server side under load from 32 loopback clients: saves of 4 KiB and their loads
// by 500 players on one game server, game-server board reads, and logins, whose password
// check is the slow hash by design.

#include <benchmark/benchmark.h>

#include <atomic>

#include "LoadRunner.h"
#include "net/FormEncoding.h"
#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/Passwords.h"

namespace {

constexpr const char* Key = "bench-framework-key";
constexpr int Clients = 32, Players = 500, Requests = 5000;
const std::string Host = "s1.morvanta.localhost";

std::string Signed(const std::string& address, net::SignedForm form, const std::set<std::string>& exclude = {}) {
    form["time"] = std::to_string(bench::Now() + net::ProtocolTimeOffset);
    return address + net::SignQuery(form, Key, exclude);
}

struct Roster {
    std::vector<std::string> secrets, tokens, uids;
};

// Accounts entered on s1 straight through the storage, passwords at the cheapest cost.
Roster AddPlayers(server::Storage& storage, int count) {
    Roster players;
    auto hash = server::HashPassword("pass", server::PasswordCost::Minimum());
    for (int p = 0; p < count; ++p) {
        auto name = "player" + std::to_string(p);
        auto token = server::RandomHex(16), secret = server::RandomHex(16);
        storage.AddAccount({name, hash, "US", "NA", "", false, 0}, server::Digest(token), 0);
        auto player = storage.EnterGameServer("s1", name, server::Digest(secret), "", 0);
        players.secrets.push_back(secret);
        players.tokens.push_back(token);
        players.uids.push_back("s1" + std::to_string(player.uid));
    }
    return players;
}

bench::LoadRequest SaveRequest(const Roster& players, int i) {
    static const std::string data(4096, 'S');
    int p = i % Players;
    auto target = Signed("/data.html?act=save4",
                         {{"secret", players.secrets[static_cast<std::size_t>(p)]}, {"mname", "player" + std::to_string(p)},
                          {"gamedata_savever", std::to_string(i / Players + 1)}, {"gamedata_data", data},
                          {"t", players.tokens[static_cast<std::size_t>(p)]}},
                         {"gamedata_data", "t"});
    return {target, net::EncodeForm({{"gamedata_data", data}, {"t", players.tokens[static_cast<std::size_t>(p)]}}), Host};
}

void Configure(server::ServerOptions& options) {
    options.sdkKey = "bench-sdk-key";
    options.frameworkKey = Key;
}

void BM_GameServerSaves(benchmark::State& state) {
    for (auto _ : state) {
        bench::ServerFixture fixture(Configure);
        auto players = AddPlayers(fixture.Storage(), Players);
        bench::TimedLoad(state, fixture.Port(), Clients, Requests, [&](int i) { return SaveRequest(players, i); });
    }
}
BENCHMARK(BM_GameServerSaves)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GameServerLoads(benchmark::State& state) {
    for (auto _ : state) {
        bench::ServerFixture fixture(Configure);
        auto players = AddPlayers(fixture.Storage(), Players);
        std::atomic<int> failures = 0;
        bench::Load(fixture.Port(), Clients, Players, [&](int i) { return SaveRequest(players, i); }, failures);
        bench::TimedLoad(state, fixture.Port(), Clients, Requests, [&](int i) {
            int p = i % Players;
            const auto& token = players.tokens[static_cast<std::size_t>(p)];
            return bench::LoadRequest(Signed("/data.html?act=load3",
                                             {{"secret", players.secrets[static_cast<std::size_t>(p)]},
                                              {"mname", "player" + std::to_string(p)}, {"pwd", ""}, {"t", token}},
                                             {"t"}),
                                      net::EncodeForm({{"t", token}}), Host);
        });
    }
}
BENCHMARK(BM_GameServerLoads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GameServerBoardReads(benchmark::State& state) {
    for (auto _ : state) {
        bench::ServerFixture fixture(Configure);
        auto players = AddPlayers(fixture.Storage(), Players);
        auto sid = [&](int i) { return players.uids[static_cast<std::size_t>(i % Players)]; };
        std::atomic<int> failures = 0;
        bench::Load(fixture.Port(), Clients, Players, [&](int i) {
            const auto& token = players.tokens[static_cast<std::size_t>(i % Players)];
            return bench::LoadRequest(Signed("/zl.html?act=uploadpm2", {{"sid", sid(i)}, {"nickname", "P"}, {"pmtype", "1"},
                                                                       {"ceng", std::to_string(i * 7 % 1000)}, {"t", token}},
                                             {"t"}),
                                      net::EncodeForm({{"t", token}}), Host);
        }, failures);
        bench::TimedLoad(state, fixture.Port(), Clients, Requests, [&](int i) {
            return bench::LoadRequest(Signed("/zl.html?act=getpm2", {{"sid", sid(i)}, {"pmtype", "1"}, {"count", "100"},
                                                                    {"start", "0"}, {"needsum", "1"}}),
                                      "", Host);
        });
    }
}
BENCHMARK(BM_GameServerBoardReads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Logins at libsodium's interactive cost (64 MiB a hash): 8 workers, so at most 512 MiB.
void BM_GameServerLogins(benchmark::State& state) {
    for (auto _ : state) {
        bench::ServerFixture fixture(Configure, 8);
        auto hash = server::HashPassword("pass", {});
        for (int p = 0; p < 8; ++p)
            fixture.Storage().AddAccount({"player" + std::to_string(p), hash, "", "", "", false, 0},
                                         server::Digest(server::RandomHex(16)), 0);
        bench::TimedLoad(state, fixture.Port(), 8, 200, [](int i) {
            return bench::LoadRequest(Signed("/user.html?act=login", {{"mname", "player" + std::to_string(i % 8)}, {"pass", "pass"}}));
        });
    }
}
BENCHMARK(BM_GameServerLogins)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
