// The boards' reads: one statement per filter scope (bit 1 the country, bit 2 the continent),
// ranks added up from the counts of score_bands (see Schema.h).

#include "server/BoardStatements.h"

#include <array>
#include <memory>

#include "server/Schema.h"

namespace server::sql {
namespace {

std::string Filter(int scope) {
    std::string where = "board = :board AND pmtype = :pmtype AND period_end = :period AND grp = :grp";
    if (scope & 1) where += " AND country = :country";
    if (scope & 2) where += " AND continent = :continent";
    return where;
}

std::string BandKey(int scope) {
    return "board = :board AND pmtype = :pmtype AND period_end = :period AND grp = :grp AND scope = " +
           std::to_string(scope) + " AND country = " + (scope & 1 ? ":country" : "''") +
           " AND continent = " + (scope & 2 ? ":continent" : "''");
}

std::string Prefixed(const char* alias) {
    std::string out, columns = EntryColumns;
    for (std::size_t at = 0; at < columns.size();) {
        auto end = columns.find(", ", at);
        out += std::string(out.empty() ? "" : ", ") + alias + "." + columns.substr(at, end - at);
        at = end == std::string::npos ? columns.size() : end + 2;
    }
    return out;
}

std::string Shift(int level) { return std::to_string(BandShifts[level]); }
// The nodes of a level under one node of the level above.
int Span(int level) { return 1 << (BandShifts[level + 1] - BandShifts[level]); }

std::string CountsWhere(int scope, int level, const std::string& nodes) {
    return "(SELECT COALESCE(SUM(n), 0) FROM score_bands WHERE " + BandKey(scope) + " AND lvl = " +
           std::to_string(level) + " AND " + nodes + ")";
}

// The rows scored from 0 to below the top level's first node, which has no count of its own:
// each level's nodes from 1 (from 0 at the lowest) to its span.
std::string BelowTop(int scope) {
    std::string sum;
    for (int level = 0; level + 1 < BandLevels; ++level)
        sum += (level ? " + " : "") + CountsWhere(scope, level, "node >= " + std::string(level ? "1" : "0") +
                                                                    " AND node <= " + std::to_string(Span(level) - 1));
    return sum;
}

// The rank of the row r on the scope's board: the counted nodes above it, level by level,
// and the ties ahead of it, found by the rank index. Shifted bounds never overflow; a score
// below 0 (stored before scores were bounded) has the rows below the top's first node ahead.
std::string RankOf(int scope) {
    std::string rank = "CAST(1 + (SELECT COUNT(*) FROM scores WHERE " + Filter(scope) +
                       " AND ceng = r.ceng AND (time < r.time OR (time = r.time AND sid < r.sid)))";
    for (int level = 0; level < BandLevels; ++level) {
        std::string nodes = "node > (r.ceng >> " + Shift(level) + ")";
        if (level + 1 < BandLevels)
            nodes += " AND node <= (((r.ceng >> " + Shift(level + 1) + ") << " +
                     std::to_string(BandShifts[level + 1] - BandShifts[level]) + ") + " + std::to_string(Span(level) - 1) +
                     ")";
        rank += " + " + CountsWhere(scope, level, nodes);
    }
    return rank + " + CASE WHEN r.ceng < 0 THEN " + BelowTop(scope) + " ELSE 0 END AS BIGINT)";
}

// The rows on the scope's board: the top level's counted nodes and the rows below them.
std::string SumOf(int scope) {
    return "CAST(" + CountsWhere(scope, BandLevels - 1, "node <> 0") + " + " + BelowTop(scope) + " AS BIGINT)";
}

// The page, the caller's own row with its rank and the board's sum, in one statement (so in
// one snapshot): part 0 the page's rows, 1 the own row, 2 the sum.
std::string BoardText(int scope) {
    std::string nulls;
    for (int i = 0; i < 14; ++i) nulls += "NULL, ";
    return "SELECT 0, " + std::string(EntryColumns) + ", 0 FROM (SELECT " + EntryColumns + " FROM scores WHERE " +
           Filter(scope) + " ORDER BY ceng DESC, time, sid LIMIT :count OFFSET :start) AS page UNION ALL SELECT 1, " +
           Prefixed("r") + ", " + RankOf(scope) + " FROM scores AS r WHERE " + Filter(scope) +
           " AND sid = :sid UNION ALL SELECT 2, " + nulls + SumOf(scope);
}

// The rows nearest to :ceng (the caller left out) lie among the count next above and the
// count next below, each found in index order; these come with their ranks.
std::string MatchText(int scope) {
    std::string near = "SELECT " + std::string(EntryColumns) + " FROM scores WHERE " + Filter(scope) +
                       " AND sid <> :sid AND ceng ";
    return "SELECT " + Prefixed("r") + ", " + RankOf(scope) + " FROM (SELECT " + EntryColumns + " FROM (" + near +
           ">= :ceng ORDER BY ceng, time, sid LIMIT :count) AS above UNION ALL SELECT " + EntryColumns + " FROM (" +
           near + "< :ceng ORDER BY ceng DESC, time, sid LIMIT :count) AS below) AS r";
}

using PerScope = std::array<std::unique_ptr<Statement>, BandScopes>;

PerScope Build(std::string (*text)(int scope)) {
    PerScope all;
    for (int scope = 0; scope < BandScopes; ++scope) all[static_cast<std::size_t>(scope)] = std::make_unique<Statement>(text(scope));
    return all;
}

}  // namespace

const Statement& BoardRead(int scope) {
    static const PerScope all = Build(BoardText);
    return *all.at(static_cast<std::size_t>(scope));
}

const Statement& MatchRead(int scope) {
    static const PerScope all = Build(MatchText);
    return *all.at(static_cast<std::size_t>(scope));
}

}  // namespace server::sql
