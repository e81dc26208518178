#pragma once
// The database a server test runs on, from the environment: SQLite in the test's folder by
// default; with MORVANTA_TEST_DB=postgresql a schema of the test's own on the cluster of
// MORVANTA_TEST_PG_URL (scripts/pg-cluster.sh starts one), dropped afterwards. The same
// tests so run on both backends; without the URL the PostgreSQL run is skipped.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <pqxx/pqxx>
#include <sqlite3.h>

#include "server/Storage.h"

namespace servertest {

inline bool OnPostgres() {
    const char* db = std::getenv("MORVANTA_TEST_DB");
    return db && std::string(db) == "postgresql";
}

inline std::string PostgresUrl() {
    const char* url = std::getenv("MORVANTA_TEST_PG_URL");
    return url ? url : "";
}

class TestDatabase {
public:
    // Call from SetUp, then check Skipped(): no database to run on.
    void Create(const std::filesystem::path& sqliteFile) {
        file_ = sqliteFile;
        if (!OnPostgres()) return;
        if (PostgresUrl().empty()) {
            skipped_ = true;
            return;
        }
        static int counter = 0;
        schema_ = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        Admin([&](pqxx::work& w) {
            w.exec("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
            w.exec("CREATE SCHEMA " + schema_);
        });
    }
    ~TestDatabase() {
        if (schema_.empty()) return;
        try {
            Admin([&](pqxx::work& w) { w.exec("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE"); });
        } catch (const std::exception& error) {
            ADD_FAILURE() << "cannot drop the test's schema: " << error.what();
        }
    }
    bool Skipped() const { return skipped_; }
    // Starts again from no database at all.
    void Reset() const {
        if (Postgres())
            Admin([&](pqxx::work& w) {
                w.exec("DROP SCHEMA " + schema_ + " CASCADE");
                w.exec("CREATE SCHEMA " + schema_);
            });
        else
            std::filesystem::remove(file_);
    }
    bool Postgres() const { return !schema_.empty(); }

    // The URL of the test's schema: the cluster's, with the schema first on the search path.
    std::string Url() const { return PostgresUrl() + "&options=-csearch_path%3D" + schema_; }

    std::unique_ptr<server::Storage> Open() const {
        return Postgres() ? server::OpenPostgresStorage(Url()) : server::OpenSqliteStorage(file_);
    }

    // Runs SQL on the test's database as it stands (for a database made by another version).
    void Execute(const std::string& sql) const {
        if (Postgres()) {
            pqxx::connection connection(Url());
            pqxx::work w(connection);
            w.exec(sql);
            w.commit();
            return;
        }
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        char* error = nullptr;
        int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        std::string text = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(result, SQLITE_OK) << text;
    }

    void SetSchemaVersion(int version) const {
        if (Postgres())
            Execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL); DELETE FROM schema_version; "
                    "INSERT INTO schema_version VALUES (" + std::to_string(version) + ")");
        else
            Execute("PRAGMA user_version = " + std::to_string(version));
    }

private:
    template <class Work>
    static void Admin(Work work) {
        pqxx::connection connection(PostgresUrl());
        pqxx::work w(connection);
        work(w);
        w.commit();
    }

    std::filesystem::path file_;
    std::string schema_;
    bool skipped_ = false;
};

}  // namespace servertest
