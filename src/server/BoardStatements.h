#pragma once
// The statements reading a board under a filter scope (0 every row, 1 the country, 2 the
// continent, 3 both). Parameters by name: board, pmtype, period, grp, and country and
// continent as the scope has them.

#include "server/SqlStorage.h"

namespace server::sql {

constexpr const char* EntryColumns =
    "pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, ext1, ext2, ceng, time, board";

// Rows by part (column 0): 0 a page's row (count rows from start), 1 the caller's (sid) with
// its rank, 2 the sum (in the last column); the entry in the columns after the part, in
// EntryColumns' order, the rank or sum last.
const Statement& BoardRead(int scope);
// The count rows next above ceng and the count next below (sid left out): the entry in
// EntryColumns' order, then its rank.
const Statement& MatchRead(int scope);

}  // namespace server::sql
