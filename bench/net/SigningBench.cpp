#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "net/Signing.h"

namespace {

constexpr std::string_view Key = "bench-key";

// A leaderboard page of 100 rows, the largest reply the game reads often.
std::string BoardPayload() {
    std::string list = "{'code':1,'sum':100,'list':[";
    for (int i = 0; i < 100; ++i) {
        if (i) list += ',';
        list += "{'pm_sid':'player" + std::to_string(i) + "','pm_ceng':" + std::to_string(1000 - i) +
                ",'pm_paiming':" + std::to_string(i + 1) + ",'pm_nickname':'Player " + std::to_string(i) + "'}";
    }
    return list + "]}";
}

void BM_SignAndVerifyReplies(benchmark::State& state) {
    const std::string payload = state.range(0) ? BoardPayload() : std::string("{'code':1,'systime':1767000000}");
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            auto text = net::SignText(payload, 1767000000 + i, Key);
            auto opened = net::OpenSignedText(text, 1767000000 + i, Key);
            benchmark::DoNotOptimize(opened);
        }
    }
    state.counters["payload_bytes"] = static_cast<double>(payload.size());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SignAndVerifyReplies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SignQuery(benchmark::State& state) {
    net::SignedForm form{{"time", "1767000000"}, {"ceng", "1234"}, {"nickname", "Player One"}, {"pmtype", "1"},
                         {"scode", ""},          {"sid", "uid-1"}, {"country", "US"},          {"continent", "NA"},
                         {"pkg", "com.kelvra.morvanta"}};
    for (auto _ : state) benchmark::DoNotOptimize(net::SignQuery(form, Key));
}
BENCHMARK(BM_SignQuery);

}  // namespace
