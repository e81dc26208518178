#pragma once
// The database schema, one description for every backend: each migration takes the schema
// from the version before it to its own. The SQL is portable (SQLite and PostgreSQL); the
// one thing the two spell differently, a generated row id, is written {id} and filled in
// per backend.

#include <string>
#include <vector>

namespace server {

enum class SqlDialect { Sqlite, Postgres };

std::vector<std::string> SchemaMigrations(SqlDialect dialect);

}  // namespace server
