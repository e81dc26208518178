// The SQLite backend of Storage: one connection, one statement at a time.

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>
#include <string>

#include "server/Storage.h"

namespace server {
namespace {

// Each entry takes the schema from the version before it to its own (PRAGMA user_version).
constexpr const char* Migrations[] = {
    R"sql(
    CREATE TABLE scores (
        pmtype INTEGER NOT NULL, period_end INTEGER NOT NULL, grp INTEGER NOT NULL, sid TEXT NOT NULL,
        nickname TEXT NOT NULL, country TEXT NOT NULL, continent TEXT NOT NULL, icon TEXT NOT NULL,
        iconk TEXT NOT NULL, ext1 TEXT NOT NULL, ext2 TEXT NOT NULL, ceng INTEGER NOT NULL, time INTEGER NOT NULL,
        PRIMARY KEY (pmtype, period_end, grp, sid));
    CREATE INDEX scores_rank ON scores (pmtype, period_end, grp, ceng DESC, time, sid);
    CREATE TABLE feedback (
        id INTEGER PRIMARY KEY, time INTEGER NOT NULL, sid TEXT NOT NULL, nickname TEXT NOT NULL,
        country TEXT NOT NULL, continent TEXT NOT NULL, adid TEXT NOT NULL, msg TEXT NOT NULL,
        mail TEXT NOT NULL, pkg TEXT NOT NULL, ver TEXT NOT NULL, data1 TEXT NOT NULL, data2 TEXT NOT NULL);
    )sql",
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(std::int64_t value) {
        sqlite3_bind_int64(statement_, ++index_, value);
        return *this;
    }
    Statement& Bind(const std::string& value) {
        sqlite3_bind_text(statement_, ++index_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Step() {
        int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string{};
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int index_ = 0;
};

constexpr const char* EntryColumns =
    "pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, ext1, ext2, ceng, time";

ScoreEntry ReadEntry(const Statement& s) {
    ScoreEntry e;
    e.pmtype = static_cast<std::int32_t>(s.Int(0));
    e.periodEnd = s.Int(1);
    e.group = s.Int(2);
    e.sid = s.Text(3);
    e.nickname = s.Text(4);
    e.country = s.Text(5);
    e.continent = s.Text(6);
    e.icon = s.Text(7);
    e.iconk = s.Text(8);
    e.ext1 = s.Text(9);
    e.ext2 = s.Text(10);
    e.ceng = s.Int(11);
    e.time = s.Int(12);
    return e;
}

// The board's rows under the query's filters, with only the filters given, so that the
// rank index serves the board in order; BindFilter binds them in the same order.
std::string BoardFilter(const BoardQuery& q) {
    std::string where = " WHERE pmtype = ? AND period_end = ? AND grp = ?";
    if (!q.country.empty()) where += " AND country = ?";
    if (!q.continent.empty()) where += " AND continent = ?";
    return where;
}

void BindFilter(Statement& s, const BoardQuery& q) {
    s.Bind(q.pmtype).Bind(q.periodEnd).Bind(q.group);
    if (!q.country.empty()) s.Bind(q.country);
    if (!q.continent.empty()) s.Bind(q.continent);
}

class SqliteStorage final : public Storage {
public:
    explicit SqliteStorage(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("SQLite: cannot open " + file.string() + ": " + error);
        }
        try {
            sqlite3_busy_timeout(db_, 5000);
            Exec("PRAGMA journal_mode = WAL");
            Exec("PRAGMA synchronous = NORMAL");
            Migrate();
        } catch (...) {
            // No destructor runs for a constructor that throws: close the connection here.
            sqlite3_close(db_);
            throw;
        }
    }
    ~SqliteStorage() override { sqlite3_close(db_); }

    void SubmitScore(const ScoreEntry& e) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, R"sql(
            INSERT INTO scores (pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, ext1, ext2, ceng, time)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
            ON CONFLICT (pmtype, period_end, grp, sid) DO UPDATE SET
                nickname = excluded.nickname, country = excluded.country, continent = excluded.continent,
                icon = excluded.icon, iconk = excluded.iconk, ext1 = excluded.ext1, ext2 = excluded.ext2,
                time = CASE WHEN excluded.ceng > scores.ceng THEN excluded.time ELSE scores.time END,
                ceng = MAX(scores.ceng, excluded.ceng))sql");
        s.Bind(e.pmtype).Bind(e.periodEnd).Bind(e.group).Bind(e.sid).Bind(e.nickname).Bind(e.country)
            .Bind(e.continent).Bind(e.icon).Bind(e.iconk).Bind(e.ext1).Bind(e.ext2).Bind(e.ceng).Bind(e.time);
        s.Step();
    }

    BoardPage ReadBoard(const BoardQuery& q) override {
        std::lock_guard lock(mutex_);
        BoardPage page;
        {
            Statement s(db_, (std::string("SELECT ") + EntryColumns + " FROM scores" + BoardFilter(q) +
                              " ORDER BY ceng DESC, time ASC, sid ASC LIMIT ? OFFSET ?").c_str());
            BindFilter(s, q);
            s.Bind(q.count).Bind(q.start);
            std::int64_t rank = q.start;
            while (s.Step()) page.rows.push_back({ReadEntry(s), ++rank});
        }
        {
            Statement s(db_, (std::string("SELECT COUNT(*) FROM scores") + BoardFilter(q)).c_str());
            BindFilter(s, q);
            if (s.Step()) page.sum = s.Int(0);
        }
        if (!q.sid.empty()) {
            Statement own(db_, (std::string("SELECT ") + EntryColumns + " FROM scores" + BoardFilter(q) +
                                " AND sid = ?").c_str());
            BindFilter(own, q);
            own.Bind(q.sid);
            if (own.Step()) {
                auto entry = ReadEntry(own);
                Statement above(db_, (std::string("SELECT COUNT(*) FROM scores") + BoardFilter(q) +
                                      " AND (ceng > ? OR (ceng = ? AND (time < ? OR (time = ? AND sid < ?))))").c_str());
                BindFilter(above, q);
                above.Bind(entry.ceng).Bind(entry.ceng).Bind(entry.time).Bind(entry.time).Bind(entry.sid);
                std::int64_t ahead = above.Step() ? above.Int(0) : 0;
                page.own = RankedEntry{std::move(entry), ahead + 1};
            }
        }
        return page;
    }

    void AddFeedback(const FeedbackEntry& f) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "INSERT INTO feedback (time, sid, nickname, country, continent, adid, msg, mail, pkg, ver, "
                         "data1, data2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.Bind(f.time).Bind(f.sid).Bind(f.nickname).Bind(f.country).Bind(f.continent).Bind(f.adid).Bind(f.msg)
            .Bind(f.mail).Bind(f.pkg).Bind(f.ver).Bind(f.data1).Bind(f.data2);
        s.Step();
    }

    std::int64_t FeedbackCount() override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT COUNT(*) FROM feedback");
        return s.Step() ? s.Int(0) : 0;
    }

private:
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string text = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("SQLite: " + text);
        }
    }

    void Migrate() {
        std::int64_t version = 0;
        {
            Statement s(db_, "PRAGMA user_version");
            if (s.Step()) version = s.Int(0);
        }
        constexpr std::int64_t latest = std::size(Migrations);
        if (version > latest)
            throw std::runtime_error("SQLite: the database is of a newer schema (" + std::to_string(version) + ")");
        for (; version < latest; ++version) {
            Exec("BEGIN");
            try {
                Exec(Migrations[version]);
                Exec(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
                Exec("COMMIT");
            } catch (...) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
    }

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& file) {
    return std::make_unique<SqliteStorage>(file);
}

}  // namespace server
