#pragma once
// The codes in the "errorcode" of a failure object handed to the game-server client's callers.

#include <cstdint>

namespace VoreloFW {

struct ErrorCode {
    static inline const std::int32_t NoNetwork = -1;
    static inline const std::int32_t Resubmit = -2;
    static inline const std::int32_t Unknown = -3;
    static inline const std::int32_t Empty = -4;
    static inline const std::int32_t Busy = -5;
    static inline const std::int32_t Fail = -6;
    static inline const std::int32_t Ban = -7;
    static inline const std::int32_t NotExist = -8;
    static inline const std::int32_t Exists = -9;
    static inline const std::int32_t OK = 1;
};

}  // namespace VoreloFW
