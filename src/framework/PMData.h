#pragma once
// A game server's leaderboard as the client keeps it: rows merged from every page read,
// the player's own row and the total the server reported.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/PMData.h"

// The SDK server's row, with the same fields, reply names and defaults, read by its Fill.
struct PMRank : VoreloSDK::PMRank {};

struct PMData {
    std::vector<PMRank> rankList;
    PMRank myRank;
    std::int64_t sum = 0;

    // The player's own row in place of theirs, rows by score (highest first), ranks from 1.
    void ReSort();
    // Fills myRank from the reply's "data", updates or appends its "list" rows by "pm_sid",
    // then ranks the rows by score.
    void Merge(const nlohmann::json& reply);
};
