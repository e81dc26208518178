#pragma once
// One online-time reward, kept in the online-reward file.

#include <string>

struct OnlineRewardInfo {
    int id = 0;
    int coinNum = 0;
    std::string missionDetails;
    int targetTime = 0;  // seconds of play
    int state = 0;       // 0 locked, 1 claimable, 2 claimed

    friend bool operator==(const OnlineRewardInfo&, const OnlineRewardInfo&) = default;
};
