// Boards read through the storage on both backends against a straight count over the same
// rows kept in the test: pages, ranks, the caller's own row, sums and matches under every
// filter, as uploads improve, fail to improve and move rows between counted bands and places.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <thread>

#include "../TempFolder.h"
#include "TestDatabase.h"
#include "server/Schema.h"

namespace {

using server::BoardQuery;
using server::ScoreEntry;

// What the database should answer, kept the plain way.
class Reference {
public:
    // A later upload replaces the nickname and place even when its score is no better, while score
    // and time change only as a pair. With 300 at time 100 kept, an upload of 300 at 102 from FR
    // leaves 300 at 100 and moves the row to FR.
    void Submit(const ScoreEntry& e) {
        auto [it, added] = rows_.try_emplace(e.sid, e);
        if (added) return;
        auto& kept = it->second;
        auto ceng = kept.ceng, time = kept.time;
        kept = e;
        // An equal score counts as no improvement, so the earlier time stays and the row keeps its
        // place among ties.
        if (e.ceng <= ceng) kept.ceng = ceng, kept.time = time;
    }
    // The rows under the query's filters, by rank.
    std::vector<ScoreEntry> Board(const BoardQuery& q) const {
        // An empty filter lets every row through; a row whose own country is empty therefore shows
        // only when no country is asked for.
        std::vector<ScoreEntry> out;
        for (const auto& [sid, e] : rows_)
            if ((q.country.empty() || e.country == q.country) && (q.continent.empty() || e.continent == q.continent))
                out.push_back(e);
        // The sid as last key makes the order total, so each row has one definite rank even when
        // score and time tie.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            if (a.ceng != b.ceng) return a.ceng > b.ceng;
            return std::tie(a.time, a.sid) < std::tie(b.time, b.sid);
        });
        return out;
    }
    const std::map<std::string, ScoreEntry>& Rows() const { return rows_; }

private:
    std::map<std::string, ScoreEntry> rows_;
};

class BoardTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipped must be asked before Open. GTEST_SKIP returns from SetUp, and the test body then
        // does not run, so storage_ staying null does no harm.
        db_.Create(folder_ / "server.db");
        if (db_.Skipped()) GTEST_SKIP() << "no PostgreSQL cluster (MORVANTA_TEST_PG_URL)";
        storage_ = db_.Open();
    }

    static ScoreEntry Entry(const std::string& sid, std::int64_t ceng, std::int64_t time, const std::string& country,
                            const std::string& continent) {
        ScoreEntry e;
        e.board = "s1";
        e.pmtype = 1;
        e.periodEnd = 1000;
        e.sid = sid;
        e.nickname = "n" + sid;
        e.country = country;
        e.continent = continent;
        e.ceng = ceng;
        e.time = time;
        return e;
    }

    // Tests upload through here so that both sides see the same rows in the same order; a row sent
    // to storage_ alone must not belong to the compared board.
    void Submit(const ScoreEntry& e) {
        storage_->SubmitScore(e);
        reference_.Submit(e);
    }

    // Every filter, several pages and callers, against the reference.
    void ExpectBoardsAgree(const std::string& when) {
        const auto& rows = reference_.Rows();
        // One caller has no row, the others have the lowest and highest sid. At least one row must
        // have been submitted, since begin() of an empty map is dereferenced here.
        std::vector<std::string> callers = {"nobody", rows.begin()->first, std::prev(rows.end())->first};
        // The filters are crossed, so they also apply together. The pages are one larger than the
        // boards, the top, one starting mid-board, one past the last row and one past the largest
        // start allowed.
        for (const auto& country : {"", "US", "FR"})
            for (const auto& continent : {"", "NA", "EU"})
                for (auto [start, count] : {std::pair<std::int64_t, std::int64_t>{0, 500}, {0, 5}, {7, 9}, {400, 10},
                                            {server::MaxBoardStart + 1, 10}})
                    for (const auto& sid : callers) ExpectBoardAgrees(country, continent, start, count, sid, when);
    }

    void ExpectBoardAgrees(const std::string& country, const std::string& continent, std::int64_t start,
                           std::int64_t count, const std::string& sid, const std::string& when) {
        BoardQuery q{"s1", 1, 1000, 0, country, continent, start, count, sid};
        const auto expected = reference_.Board(q);
        const auto page = storage_->ReadBoard(q);
        const std::string what = when + ": country '" + country + "' continent '" + continent + "' start " +
                                 std::to_string(start) + " caller " + sid;
        // The sum counts all rows under the filters, whatever page was asked for, so it is
        // expected even where the page is empty.
        EXPECT_EQ(page.sum, static_cast<std::int64_t>(expected.size())) << what;
        std::vector<std::pair<std::string, std::int64_t>> want, got;
        // Past MaxBoardStart only the page is empty; sum and own row are still checked. Ranks are
        // index plus one: start 7 and count 9 give ranks 8 to 16 on a board long enough, and the
        // min cuts the page at the last row.
        if (start <= server::MaxBoardStart)
            for (auto i = start; i < std::min<std::int64_t>(start + count, expected.size()); ++i)
                want.emplace_back(expected[static_cast<std::size_t>(i)].sid, i + 1);
        for (const auto& row : page.rows) got.emplace_back(row.entry.sid, row.rank);
        EXPECT_EQ(got, want) << what;
        auto own = std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.sid == sid; });
        // The own row is missing both for a caller without a score and for one whom the filters
        // leave out. The assertion stops here on a mismatch, because the lines below dereference
        // both sides.
        ASSERT_EQ(page.own.has_value(), own != expected.end()) << what;
        if (!page.own) return;
        // The rank is the place on the filtered board, and it is due even when the caller is not
        // on the page.
        EXPECT_EQ(page.own->rank, own - expected.begin() + 1) << what;
        EXPECT_EQ(page.own->entry.ceng, own->ceng) << what;
        EXPECT_EQ(page.own->entry.country, own->country) << what;
    }

    // Members are destroyed in reverse order, so the storage goes first, then the database, then
    // the folder holding its file. Keep this order of declaration.
    testsupport::TempFolder folder_{"morvanta-board"};
    servertest::TestDatabase db_;
    std::unique_ptr<server::Storage> storage_;
    Reference reference_;
};

// Scores on both sides of every counted band's edge, times that tie, places that overlap.
// Scores below 0 were stored before scores were bounded.
constexpr std::int64_t Scores[] = {0, 1, 5, 255, 256, 257, 65535, 65536, 70000, (1 << 24) - 1, 1 << 24,
                                   (1 << 24) + 3, 1000000000, 5000000000, -1, -300};
const char* const Countries[] = {"US", "FR", ""};
const char* const Continents[] = {"NA", "EU", ""};

TEST_F(BoardTest, RanksPagesAndSumsEqualAStraightCountAsScoresMove) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(29);
    auto pick = [&](auto& table) { return table[random() % std::size(table)]; };
    // Another board of the same table, whose rows must not count on this one.
    for (int i = 0; i < 5; ++i) {
        // A score of 300 would land amid the board under test, so a leak would shift its sums and
        // ranks. These rows bypass the reference.
        auto other = Entry("o" + std::to_string(i), 300, 1, "US", "NA");
        other.group = 1;
        storage_->SubmitScore(other);
    }
    for (int round = 0; round < 3; ++round) {
        // Each player uploads again: higher, lower or the same score, perhaps from another place.
        for (int p = 0; p < 40; ++p) {
            // The rounds use times 100 to 101, 102 to 103 and 104 to 105. Many rows tie within a
            // round, and no later upload has an earlier time.
            auto time = 100 + round * 2 + static_cast<std::int64_t>(random() % 2);
            // The order in which the arguments draw their random numbers is up to the compiler,
            // but both sides receive the one finished entry.
            Submit(Entry("p" + std::to_string(p), pick(Scores), time, pick(Countries), pick(Continents)));
        }
        ExpectBoardsAgree("round " + std::to_string(round));
    }
}

TEST_F(BoardTest, MatchesAreTheNearestRowsWithTheirRanks) {
    std::mt19937 random(7);
    // Country and time both follow p % 3, so all US rows share time 100 and equal distances among
    // them fall to the sid. p3, the caller below, is a US row and so stands on both boards asked
    // for.
    for (int p = 0; p < 30; ++p)
        Submit(Entry("p" + std::to_string(p), Scores[random() % std::size(Scores)], 100 + p % 3,
                     Countries[p % 3], Continents[p % 2]));
    // The last target lies above the highest score, so all its neighbours are on one side.
    for (auto ceng : {std::int64_t{0}, std::int64_t{256}, std::int64_t{70000}, std::int64_t{6000000000}})
        for (const auto& country : {"", "US"}) {
            BoardQuery q{"s1", 1, 1000, 0, country, "", 0, 0, "p3"};
            auto board = reference_.Board(q);
            std::vector<std::pair<ScoreEntry, std::int64_t>> candidates;
            // Ranks are taken before the caller is dropped, so they keep the gap: with the caller
            // at rank 5, its neighbours stay 4 and 6.
            for (std::size_t i = 0; i < board.size(); ++i)
                if (board[i].sid != "p3") candidates.emplace_back(board[i], static_cast<std::int64_t>(i) + 1);
            // Distance comes first, then time, then sid. For 256, the scores 255 and 257 are
            // equally near, and the earlier time wins.
            std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
                auto da = std::abs(a.first.ceng - ceng), db = std::abs(b.first.ceng - ceng);
                return std::tie(da, a.first.time, a.first.sid) < std::tie(db, b.first.time, b.first.sid);
            });
            candidates.resize(std::min<std::size_t>(candidates.size(), 4));
            // Nearness only chooses the rows; the answer lists them by rank.
            std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
            std::vector<std::pair<std::string, std::int64_t>> want, got;
            for (const auto& [e, rank] : candidates) want.emplace_back(e.sid, rank);
            for (const auto& row : storage_->ReadMatches(q, ceng, 4)) got.emplace_back(row.entry.sid, row.rank);
            EXPECT_EQ(got, want) << "near " << ceng << " in '" << country << "'";
        }
}

// A database of the schema before the counts: opened, its boards are counted as they stand.
TEST_F(BoardTest, TheMigrationCountsTheRowsThereAre) {
    storage_.reset();
    db_.Reset();
    const auto migrations = server::SchemaMigrations(db_.Postgres() ? server::SqlDialect::Postgres
                                                                   : server::SqlDialect::Sqlite);
    // A further migration fails here on purpose of the count, so whoever adds one must recheck
    // which scripts the lines below should run.
    ASSERT_EQ(migrations.size(), 4u);
    // Only the first two scripts run and the version is set to match, which leaves the later ones
    // to be applied when the storage opens.
    db_.Execute(migrations[0]);
    db_.Execute(migrations[1]);
    db_.SetSchemaVersion(2);
    std::string rows;
    for (int p = 0; p < 25; ++p) {
        // There are 16 scores for 25 rows, so p16 repeats p0's score, and its time too as 16 is
        // even. Such pairs are ranked by sid alone.
        auto e = Entry("p" + std::to_string(p), Scores[p % std::size(Scores)], 100 + p % 2, Countries[p % 3],
                       Continents[p % 2]);
        reference_.Submit(e);
        // The nickname is left empty, unlike the reference's; the comparison does not look at it.
        rows += std::string(rows.empty() ? "" : ", ") + "('s1', 1, 1000, 0, '" + e.sid + "', '', '" + e.country +
                "', '" + e.continent + "', '', '', '', '', " + std::to_string(e.ceng) + ", " + std::to_string(e.time) + ")";
    }
    db_.Execute("INSERT INTO scores (board, pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, "
                "ext1, ext2, ceng, time) VALUES " + rows);
    storage_ = db_.Open();
    ExpectBoardsAgree("migrated");
    // p0 goes from score 0 in US and NA to 33554432 in FR and EU, so the migrated counts must drop
    // it in one place and add it in another.
    Submit(Entry("p0", 1 << 25, 200, "FR", "EU"));
    ExpectBoardsAgree("after an upload");
}

// Readers beside writers, also another connection's (as another process has), until each
// thread has made its calls: none fails with the database busy.
TEST_F(BoardTest, ReadsBesideWritesNeverFailBusy) {
    auto second = db_.Open();
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    // An exception leaving a thread's function would end the whole process, so it is turned into a
    // test failure here. The body is captured by copy because the parameter is gone once guarded
    // returns.
    auto guarded = [&](auto body) {
        return [&, body] {
            try {
                body();
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
                ++failures;
            }
        };
    };
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(guarded([&, t] {
            for (int i = 0; i < 150; ++i)
                storage_->ReadBoard({"s1", 1, 1000, 0, "", "", 0, 100, "w" + std::to_string((t + i) % 50)});
        }));
    for (int t = 0; t < 2; ++t)
        threads.emplace_back(guarded([&, t] {
            // One writer shares its storage with the readers, the other has the second one, so
            // both kinds of contention occur.
            auto& storage = t == 0 ? *storage_ : *second;
            for (int i = 0; i < 150; ++i) {
                // Both writers upload for the same 50 sids with rising scores: the first gives w0
                // 0, then 1850, then 3700. Most uploads thus rewrite an existing row.
                storage.SubmitScore(Entry("w" + std::to_string(i % 50), i * 37 + t, i, "US", "NA"));
                storage.AddFeedback({i, "w", "", "", "", "", "msg", "", "", "", "", ""}, 100);
            }
        }));
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    // The 300 uploads must leave one row for each of the 50 sids.
    EXPECT_EQ(storage_->ReadBoard({"s1", 1, 1000, 0, "", "", 0, 100, ""}).sum, 50);
}

}  // namespace
