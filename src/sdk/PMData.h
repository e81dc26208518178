#pragma once
// Leaderboards: their kinds, one row, and a page of rows with the player's own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/DataResult.h"

namespace VoreloSDK {

enum class PMType : std::int32_t {
    Pass = 1,
    PowerValue = 2,
    Jingji = 10001,
    GroupMatch = 20000,
    PartWeek = 30001,
    PartMonth = 40001,
    GongHuiMatch = 50001,
};

struct PMRank {
    std::optional<std::string> sid, icon, iconk, nickname, ext1, ext2, country, continuet;
    std::int64_t ceng = 0;
    std::int32_t pm = 999999;
    std::int64_t group = 0;
    std::int32_t time = 0, pmType = 0, end = 0;

    // Overwrites the fields whose reply names ("pm_sid", "pm_ceng"...) the row has;
    // anything but an object changes nothing. The one reader of those names, for the SDK
    // server's replies and the game servers' alike.
    void Fill(const nlohmann::json& row);
    // A fresh row filled from `row`: absent names keep the defaults.
    static std::shared_ptr<PMRank> FromJson(const nlohmann::json& row);
};

struct PMData : DataResult {
    std::vector<std::shared_ptr<PMRank>> list;
    std::shared_ptr<PMRank> myRank;
    std::int64_t sum = 0;

    static PMData FromJson(const std::optional<nlohmann::json>& reply);
    // The player's own row in place of theirs, rows by score (highest first), ranks from 1.
    void ReSort();
};

}  // namespace VoreloSDK
