#pragma once
// The database schema, one description for every backend: each migration takes the schema
// from the version before it to its own. The SQL is portable (SQLite and PostgreSQL); what
// the two spell differently is written as a placeholder and filled in per backend: a
// generated row id {id}, a SHA-256 digest {digest}text{end}, {counts_table} after a table
// looked up by its key alone, and {sqlite} or {postgres} before statements for that
// database alone (up to the next such mark).

#include <string>
#include <vector>

namespace server {

enum class SqlDialect { Sqlite, Postgres };

// The boards' counts (table score_bands, kept by triggers on scores): for each board, each
// filter scope (0 every row, 1 a country, 2 a continent, 3 both) and each level, the rows
// whose score shifted right by the level's shift is node. A rank adds up, level by level,
// the nodes above the row's own within the same parent (at most 255 each), the top
// level's nodes above it, and the ties reached before it. Node 0 is counted at the lowest
// level only (a rank never needs it above; the sum adds up the levels' spans from 0).
constexpr int BandShifts[] = {0, 8, 16, 24};
constexpr int BandLevels = 4;
constexpr int BandScopes = 4;

std::vector<std::string> SchemaMigrations(SqlDialect dialect);

}  // namespace server
