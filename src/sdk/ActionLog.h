#pragma once
// One logged player action, as the SDK server's log endpoint would take it.

#include <cstdint>
#include <string>

namespace VoreloSDK {

struct ActionLog {
    std::string actionType;
    std::int64_t time = 0;
    std::string action;
    std::string data;
};

}  // namespace VoreloSDK
