// Board reads as the board grows: 2,000, 20,000 and 200,000 rows, on the backend of
// bench::BenchDatabase (SQLite, or PostgreSQL with MORVANTA_BENCH_PG_URL). BM_BoardRead calls
// the storage (a page of 100 from the top, the caller's own row and rank, the sum), on the
// whole board or one country's; BM_ServerBoardReadsAtRows the same through the SDK server's
// getpm2 from 32 loopback clients.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <thread>

#include "LoadRunner.h"
#include "net/Protocol.h"
#include "net/Signing.h"
#include "server/Periods.h"

namespace {

constexpr const char* Key = "bench-key";
constexpr int Countries = 20, Levels = 5000;

using bench::Now;

// The row of player p: scores as levels reached (ties by the hundred on the largest board),
// places of 20 countries on 5 continents.
server::ScoreEntry Row(int p, std::int64_t periodEnd) {
    server::ScoreEntry e;
    e.pmtype = 1;
    e.periodEnd = periodEnd;
    e.sid = "player" + std::to_string(p);
    e.nickname = "Player " + std::to_string(p);
    e.country = "C" + std::to_string(p % Countries);
    e.continent = "K" + std::to_string(p % Countries % 5);
    e.ceng = static_cast<std::int64_t>(p) * 7919 % Levels;
    e.time = p;
    return e;
}

// Uploads the rows from 8 threads, as that many clients would.
void Fill(server::Storage& storage, int rows, std::int64_t periodEnd) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int p = t; p < rows; p += 8) storage.SubmitScore(Row(p, periodEnd));
        });
    for (auto& thread : threads) thread.join();
}

// One board at a time, kept across the benchmarks of its size: filled once, let go when
// the next size begins or its last benchmark ends (not at exit, after the database
// library's own statics are gone).
struct Board {
    explicit Board(int rows)
        : folder(std::filesystem::temp_directory_path() /
                 ("morvanta-storage-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rows))),
          rows(rows) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        database = std::make_unique<bench::BenchDatabase>(folder / "bench.db");
        storage = database->Open();
        Fill(*storage, rows, 1000);
        database->Analyze();
    }
    ~Board() {
        storage.reset();
        database.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    int rows;
    std::unique_ptr<bench::BenchDatabase> database;
    std::unique_ptr<server::Storage> storage;
};
Board* board = nullptr;  // a board a filtered run left is let go with the process

void LetGo() {
    delete board;
    board = nullptr;
}

server::Storage& BoardOf(int rows) {
    if (!board || board->rows != rows) {
        LetGo();
        board = new Board(rows);
    }
    return *board->storage;
}

// Arguments: the board's rows; 1 to read one country's board.
void BM_BoardRead(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    auto& storage = BoardOf(rows);
    server::BoardQuery q{"", 1, 1000, 0, "", "", 0, 100, ""};
    if (state.range(1)) q.country = "C3";
    std::int64_t i = 0;
    for (auto _ : state) {
        q.sid = "player" + std::to_string(i++ * 104729 % rows);
        auto page = storage.ReadBoard(q);
        benchmark::DoNotOptimize(page);
    }
    state.SetItemsProcessed(state.iterations());
    if (state.range(1) == 1) LetGo();  // the size's last benchmark
}
BENCHMARK(BM_BoardRead)->Args({2000, 0})->Args({2000, 1})->Args({20000, 0})->Args({20000, 1})->Args({200000, 0})
    ->Args({200000, 1})->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

void BM_ServerBoardReadsAtRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench::ServerFixture fixture([](server::ServerOptions& options) { options.sdkKey = Key; });
        Fill(fixture.Storage(), rows, server::PeriodEnd(1, Now()));
        fixture.Analyze();
        bench::TimedLoad(state, fixture.Port(), 32, 10000,
                         [&](int i) { return bench::LoadRequest(bench::BoardReadTarget(Key, i * 104729 % rows)); });
    }
}
BENCHMARK(BM_ServerBoardReadsAtRows)->Arg(2000)->Arg(20000)->Arg(200000)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
