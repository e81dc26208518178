#pragma once
// What the SDK server keeps: leaderboard scores and feedback. The endpoints see only this
// interface; SQLite is the default backend, and another database (PostgreSQL) can stand
// behind it. Every method may be called from several threads at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ScoreEntry {
    std::int32_t pmtype = 0;
    std::int64_t periodEnd = 0;  // the board's period, by the end of it
    std::int64_t group = 0;
    std::string sid, nickname, country, continent, icon, iconk, ext1, ext2;
    std::int64_t ceng = 0;  // the score
    std::int64_t time = 0;  // when the kept score was reached (server clock)
};

struct RankedEntry {
    ScoreEntry entry;
    std::int64_t rank = 0;  // from 1
};

struct BoardQuery {
    std::int32_t pmtype = 0;
    std::int64_t periodEnd = 0;
    std::int64_t group = 0;
    std::string country, continent;  // empty: every row
    std::int64_t start = 0, count = 100;
    std::string sid;  // whose own row and rank to find
};

struct BoardPage {
    std::vector<RankedEntry> rows;  // highest score first; ties by who reached it first
    std::optional<RankedEntry> own;
    std::int64_t sum = 0;  // rows on the whole board under the query's filters
};

struct FeedbackEntry {
    std::int64_t time = 0;
    std::string sid, nickname, country, continent, adid, msg, mail, pkg, ver, data1, data2;
};

class Storage {
public:
    virtual ~Storage() = default;
    // Keeps the player's best score on the board; name, flag and extras follow the latest upload.
    virtual void SubmitScore(const ScoreEntry& entry) = 0;
    virtual BoardPage ReadBoard(const BoardQuery& query) = 0;
    virtual void AddFeedback(const FeedbackEntry& entry) = 0;
    virtual std::int64_t FeedbackCount() = 0;
};

// Opens (creating and migrating) the SQLite database file; throws std::runtime_error.
std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& file);

}  // namespace server
