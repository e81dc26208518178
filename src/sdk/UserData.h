#pragma once
// The player identity that the server operations send.

#include <cstdint>
#include <string>

namespace VoreloSDK {

struct UserData {
    std::string country;
    std::string continent;
    std::string nickname;
    std::string uid;
    std::int32_t icon = 0;
    std::int32_t iconk = 0;
    std::string channel;
};

}  // namespace VoreloSDK
