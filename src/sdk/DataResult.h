#pragma once
// The result records of the SDK server's operations.

#include <cstdint>
#include <string>

namespace VoreloSDK {

struct DataResult {
    std::int32_t status = 1;  // 1: the server answered; 2: the request failed on the network
    std::string msg;
    std::int32_t code = 1;    // 1: success; -1: failure or no data
};

struct DateResult : DataResult {
    std::int64_t cursertime = 0, day_end = 0, day_end_last = 0, week_end = 0, week_end_last = 0, month_end = 0;
};

}  // namespace VoreloSDK
