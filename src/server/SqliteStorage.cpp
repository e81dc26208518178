// The SQLite backend of the SQL layer. WAL lets readers go on beside a writer: reads run on
// connections of a small pool, one per thread at a time; writes on the one writer
// connection, one at a time, each multi-statement step in BEGIN IMMEDIATE. Another process's
// writer is waited for (busy time-out) rather than failing a request. Every connection keeps
// its statements prepared.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Passwords.h"
#include "server/Schema.h"
#include "server/SqlStorage.h"

namespace server {
namespace {

using sql::Backend;
using sql::Param;

// Long enough for another process's longest step; a request waits that long at most.
constexpr int BusyMilliseconds = 10000;
constexpr std::size_t MaxIdleReaders = 32;

// The database holds password hashes and digests: the file (created so) and its journals,
// which SQLite makes with the file's mode, are the owner's only.
void MakePrivate(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::chmod((file.string() + suffix).c_str(), 0600);
}

bool InMemory(const std::filesystem::path& file) { return file.empty() || file == ":memory:"; }

// sha256_hex(text): the migrations' digest of the tokens and secrets kept before.
void Sha256Hex(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    auto digest = Digest(text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))) : "");
    sqlite3_result_text(context, digest.c_str(), static_cast<int>(digest.size()), SQLITE_TRANSIENT);
}

class StepRow final : public sql::Row {
public:
    explicit StepRow(sqlite3_stmt* statement) : statement_(statement) {}
    bool IsNull(int column) const override { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const override { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const override {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string{};
    }

private:
    sqlite3_stmt* statement_;
};

class Connection final : public sql::Session {
public:
    Connection(const std::filesystem::path& file, bool writer) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (writer ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("SQLite: cannot open " + file.string() + ": " + error);
        }
        try {
            sqlite3_busy_timeout(db_, BusyMilliseconds);
            sqlite3_extended_result_codes(db_, 1);
            if (writer) {
                Exec("PRAGMA journal_mode = WAL");
                // An upload changes a score and its counts, some 15 pages: checkpoints (each with
                // its flush) every 8,000 pages of WAL rather than 1,000.
                Exec("PRAGMA wal_autocheckpoint = 8000");
                if (sqlite3_create_function(db_, "sha256_hex", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            Sha256Hex, nullptr, nullptr) != SQLITE_OK)
                    throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
            } else {
                Exec("PRAGMA query_only = ON");
            }
            Exec("PRAGMA synchronous = NORMAL");
            Exec("PRAGMA foreign_keys = ON");
        } catch (...) {
            // No destructor runs for a constructor that throws: close the connection here.
            sqlite3_close(db_);
            throw;
        }
    }
    ~Connection() {
        for (auto* statement : cache_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::int64_t Execute(const sql::Statement& statement, std::span<const Param> params,
                         const sql::RowHandler& onRow) override {
        sqlite3_stmt* s = Prepared(statement);
        // Whatever happens, the statement is left reset and unbound for its next use.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{s};
        for (std::size_t i = 0; i < params.size(); ++i) Bind(s, static_cast<int>(i + 1), params[i]);
        StepRow row(s);
        for (;;) {
            int result = sqlite3_step(s);
            if (result == SQLITE_ROW) {
                if (onRow) onRow(row);
                continue;
            }
            if (result == SQLITE_DONE) break;
            std::string error = std::string("SQLite: ") + sqlite3_errmsg(db_);
            if (result == SQLITE_CONSTRAINT_UNIQUE || result == SQLITE_CONSTRAINT_PRIMARYKEY)
                throw sql::ConstraintError(error);
            throw std::runtime_error(error);
        }
        return sqlite3_stmt_readonly(s) ? 0 : sqlite3_changes64(db_);
    }

    void Exec(const char* text) {
        char* error = nullptr;
        if (sqlite3_exec(db_, text, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("SQLite: " + message);
        }
    }
    void Rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3_stmt* Prepared(const sql::Statement& statement) {
        if (cache_.size() <= statement.Id()) cache_.resize(sql::Statement::Count(), nullptr);
        auto& cached = cache_[statement.Id()];
        if (!cached) {
            const auto& text = statement.Text(SqlDialect::Sqlite);
            if (sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &cached,
                                   nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
        }
        return cached;
    }

    static void Bind(sqlite3_stmt* s, int index, const Param& p) {
        switch (p.kind) {
        case Param::Kind::Null: sqlite3_bind_null(s, index); break;
        case Param::Kind::Int: sqlite3_bind_int64(s, index, p.number); break;
        case Param::Kind::Text:
            // The text outlives the statement's run, which unbinds it before returning.
            sqlite3_bind_text(s, index, p.text.data(), static_cast<int>(p.text.size()), SQLITE_STATIC);
            break;
        }
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> cache_;
};

class SqliteBackend final : public Backend {
public:
    explicit SqliteBackend(const std::filesystem::path& file) : file_(file) {
        if (!InMemory(file)) MakePrivate(file);
        writer_ = std::make_unique<Connection>(file, true);
        Migrate();
    }

    void Run(Mode mode, const std::function<void(sql::Session&)>& work) override {
        // A database in memory is the writer connection's alone.
        if (mode == Mode::Read && !InMemory(file_)) {
            auto reader = AcquireReader();
            work(*reader);
            ReleaseReader(std::move(reader));
            return;
        }
        std::lock_guard lock(writerMutex_);
        if (mode != Mode::Transaction) {
            work(*writer_);
            return;
        }
        // BEGIN IMMEDIATE takes the write lock at once, so that another process's writer waits
        // (busy time-out) instead of failing half-way; rolled back unless committed.
        writer_->Exec("BEGIN IMMEDIATE");
        try {
            work(*writer_);
            writer_->Exec("COMMIT");
        } catch (...) {
            writer_->Rollback();
            throw;
        }
    }

private:
    std::unique_ptr<Connection> AcquireReader() {
        {
            std::lock_guard lock(readersMutex_);
            if (!idleReaders_.empty()) {
                auto reader = std::move(idleReaders_.back());
                idleReaders_.pop_back();
                return reader;
            }
        }
        return std::make_unique<Connection>(file_, false);
    }

    void ReleaseReader(std::unique_ptr<Connection> reader) {
        std::lock_guard lock(readersMutex_);
        if (idleReaders_.size() < MaxIdleReaders) idleReaders_.push_back(std::move(reader));
    }

    void Migrate() {
        std::int64_t version = 0;
        static const sql::Statement userVersion("PRAGMA user_version");
        writer_->Run(userVersion, {}, [&](const sql::Row& r) { version = r.Int(0); });
        const auto migrations = SchemaMigrations(SqlDialect::Sqlite);
        const auto latest = static_cast<std::int64_t>(migrations.size());
        if (version > latest)
            throw std::runtime_error("SQLite: the database is of a newer schema (" + std::to_string(version) + ")");
        for (; version < latest; ++version) {
            writer_->Exec("BEGIN IMMEDIATE");
            try {
                writer_->Exec(migrations[static_cast<std::size_t>(version)].c_str());
                writer_->Exec(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
                writer_->Exec("COMMIT");
            } catch (...) {
                writer_->Rollback();
                throw;
            }
        }
    }

    const std::filesystem::path file_;
    std::mutex writerMutex_;
    std::unique_ptr<Connection> writer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& file) {
    return sql::MakeStorage(std::make_unique<SqliteBackend>(file));
}

}  // namespace server
