// The PostgreSQL backend of the SQL layer, for several server processes on one database.
// Calls run on pooled connections, each keeping the statements it used prepared; one
// statement runs on its own (autocommit: one round trip), several in one transaction. What
// must hold across processes is left to the database: keys and unique constraints,
// INSERT ... ON CONFLICT, row locks taken by the statements and the counts' triggers. A
// deadlock or serialization failure runs the call again; a connection the database dropped
// (a restart) is thrown away, the call fails and the next one connects afresh.

#include <pqxx/pqxx>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Schema.h"
#include "server/SqlStorage.h"

namespace server {
namespace {

using sql::Backend;
using sql::Param;

constexpr int Attempts = 5;
constexpr std::size_t MaxIdle = 32;

class ResultRow final : public sql::Row {
public:
    explicit ResultRow(const pqxx::row& row) : row_(row) {}
    bool IsNull(int column) const override { return row_[column].is_null(); }
    std::int64_t Int(int column) const override { return row_[column].as<std::int64_t>(); }
    std::string Text(int column) const override {
        return row_[column].is_null() ? std::string{} : row_[column].as<std::string>();
    }

private:
    const pqxx::row& row_;
};

// A pooled connection with the statements prepared on it so far.
struct Connection {
    std::unique_ptr<pqxx::connection> link;
    std::vector<bool> prepared;
};

class Session final : public sql::Session {
public:
    Session(Connection& connection, pqxx::transaction_base& transaction)
        : connection_(connection), transaction_(transaction) {}

    std::int64_t Execute(const sql::Statement& statement, std::span<const Param> params,
                         const sql::RowHandler& onRow) override {
        const auto name = "s" + std::to_string(statement.Id());
        if (connection_.prepared.size() <= statement.Id()) connection_.prepared.resize(sql::Statement::Count());
        if (!connection_.prepared[statement.Id()]) {
            connection_.link->prepare(name, statement.Text(SqlDialect::Postgres));
            connection_.prepared[statement.Id()] = true;
        }
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const auto& p = params[i];
            if (p.kind == Param::Kind::Null) continue;
            texts[i] = p.kind == Param::Kind::Int ? std::to_string(p.number) : std::string(p.text);
            values[i] = texts[i].c_str();
        }
        try {
            auto result = transaction_.exec_prepared(name, pqxx::prepare::make_dynamic_params(values));
            if (onRow)
                for (const auto& row : result) onRow(ResultRow(row));
            return static_cast<std::int64_t>(result.affected_rows());
        } catch (const pqxx::unique_violation& error) {
            throw sql::ConstraintError(std::string("PostgreSQL: ") + error.what());
        }
    }

private:
    Connection& connection_;
    pqxx::transaction_base& transaction_;
};

class PostgresBackend final : public Backend {
public:
    explicit PostgresBackend(std::string url) : url_(std::move(url)) {
        bool pooled = false;
        auto connection = Acquire(pooled);
        pqxx::work w(*connection.link);
        Migrate(w);
        w.commit();
        Release(std::move(connection));
    }

    void Run(Mode mode, const std::function<void(sql::Session&)>& work) override {
        for (int attempt = 1;; ++attempt) {
            try {
                RunOnce(mode, work);
                return;
            } catch (const pqxx::statement_completion_unknown&) {
                throw;  // it may have been kept: not run twice
            } catch (const pqxx::transaction_rollback&) {
                // A deadlock or serialization failure: nothing was kept, so running again is safe.
                if (attempt == Attempts) throw;
            }
        }
    }

private:
    // Runs work on an idle connection (a new one when none is idle). Idle ones a restart of
    // the database left dead are found before anything is sent (reading what their socket
    // holds shows it closed) and passed over for the next, at last for a new one.
    void RunOnce(Mode mode, const std::function<void(sql::Session&)>& work) {
        Connection connection;
        std::optional<pqxx::work> transaction;
        std::optional<pqxx::nontransaction> autocommit;
        for (bool pooled = true;;) {
            connection = Acquire(pooled);
            try {
                if (pooled) connection.link->get_notifs();
                // A connection found dead is opened again here, and fails here when it cannot be.
                if (mode == Mode::Transaction) transaction.emplace(*connection.link);
                else autocommit.emplace(*connection.link);
                break;
            } catch (const pqxx::broken_connection& error) {
                if (!pooled) throw std::runtime_error(std::string("PostgreSQL: the connection was lost: ") + error.what());
            }
        }
        try {
            pqxx::transaction_base& t = transaction ? static_cast<pqxx::transaction_base&>(*transaction) : *autocommit;
            Session session(connection, t);
            work(session);
            if (transaction) transaction->commit();
            transaction.reset();
            autocommit.reset();
        } catch (const pqxx::broken_connection& error) {
            throw std::runtime_error(std::string("PostgreSQL: the connection was lost: ") + error.what());
        } catch (const pqxx::in_doubt_error& error) {
            throw std::runtime_error(std::string("PostgreSQL: the connection was lost at commit: ") + error.what());
        } catch (...) {
            transaction.reset();
            autocommit.reset();
            if (connection.link->is_open()) Release(std::move(connection));
            throw;
        }
        Release(std::move(connection));
    }

    // An idle connection (pooled stays true), else a new one (pooled false).
    Connection Acquire(bool& pooled) {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
        }
        pooled = false;
        try {
            Connection connection{std::make_unique<pqxx::connection>(url_), {}};
            // A statement kept prepared is planned once, not at each call: its plan stays
            // good while the statistics stand (ANALYZE, by hand or autovacuum's, plans anew).
            pqxx::nontransaction(*connection.link).exec("SET plan_cache_mode = force_generic_plan");
            return connection;
        } catch (const pqxx::broken_connection& error) {
            throw std::runtime_error(std::string("PostgreSQL: cannot connect: ") + error.what());
        }
    }

    void Release(Connection connection) {
        std::lock_guard lock(mutex_);
        if (idle_.size() < MaxIdle) idle_.push_back(std::move(connection));
    }

    // The schema's version is the one row of schema_version. Processes starting at once on
    // one database take turns through a transaction-scoped advisory lock, so each migration
    // runs once.
    static void Migrate(pqxx::work& w) {
        w.exec("SELECT pg_advisory_xact_lock(7215006)");
        w.exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        auto row = w.exec("SELECT version FROM schema_version");
        std::int64_t version = row.empty() ? 0 : row[0][0].as<std::int64_t>();
        if (row.empty()) w.exec("INSERT INTO schema_version (version) VALUES (0)");
        const auto migrations = SchemaMigrations(SqlDialect::Postgres);
        const auto latest = static_cast<std::int64_t>(migrations.size());
        if (version > latest)
            throw std::runtime_error("PostgreSQL: the database is of a newer schema (" + std::to_string(version) + ")");
        for (; version < latest; ++version) w.exec(migrations[static_cast<std::size_t>(version)]);
        w.exec_params("UPDATE schema_version SET version = $1", latest);
    }

    const std::string url_;
    std::mutex mutex_;
    std::vector<Connection> idle_;
};

}  // namespace

std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url) {
    try {
        return sql::MakeStorage(std::make_unique<PostgresBackend>(url));
    } catch (const pqxx::failure& error) {
        throw std::runtime_error(std::string("PostgreSQL: ") + error.what());
    }
}

bool IsPostgresUrl(const std::string& db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

}  // namespace server
