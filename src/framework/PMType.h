#pragma once
// Leaderboard kinds on the game servers, sent in decimal.

#include <cstdint>

namespace VoreloFW {

enum class PMType : std::int32_t {
    Pass = 1,
    PowerValue = 2,
    Jingji = 10001,
    GroupMatch = 20000,
    PartWeek = 30001,
    PartMonth = 40001,
};

}  // namespace VoreloFW
