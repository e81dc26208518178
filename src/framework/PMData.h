#pragma once
// A game server's leaderboard as the client keeps it: rows merged from every page read,
// the player's own row and the total the server reported.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct PMRank {
    std::optional<std::string> sid, icon, iconk, nickname, ext1, ext2, country, continuet;
    std::int64_t ceng = 0;
    std::int32_t pm = 999999;
    std::int64_t group = 0;
    std::int32_t time = 0, pmType = 0, end = 0;

    // Overwrites the fields whose reply names ("pm_sid", "pm_ceng"...) the row has;
    // anything but an object changes nothing.
    void Fill(const nlohmann::json& row);
};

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
