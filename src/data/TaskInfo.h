#pragma once
// One daily task, kept in the task file.

#include <string>

struct TaskInfo {
    int id = 0;
    int coinNum = 0;
    std::string missionDetails;
    int state = 0;     // 0 running, 1 done and claimable, 2 claimed
    int progress = 0;
    int target = 0;
    int type = 0;      // 0 props used, 1 wheel spins, 2 levels won

    friend bool operator==(const TaskInfo&, const TaskInfo&) = default;
};
