#pragma once
// The database schema, one description for every backend: each migration takes the schema
// from the version before it to its own. The SQL is portable (SQLite and PostgreSQL); what
// the two spell differently is written as a placeholder and filled in per backend: a
// generated row id {id}, a SHA-256 digest {digest}text{end}, and {postgres} before
// statements for PostgreSQL alone.

#include <string>
#include <vector>

namespace server {

enum class SqlDialect { Sqlite, Postgres };

std::vector<std::string> SchemaMigrations(SqlDialect dialect);

}  // namespace server
