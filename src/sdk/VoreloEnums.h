#pragma once
// The bridge's enumerations; their values cross to the SDK as 32-bit integers.

#include <cstdint>
#include <string_view>

namespace VoreloSDK {

enum class OfferWallType : std::int32_t { Ironsource = 0, Tapjoy = 1 };

enum class CashoutType : std::int32_t { Gold = 0, Paypal = 1, Amazon = 2 };

// The member's name is the value text of a level event.
enum class EventValue : std::int32_t { ENTER = 0, PASS = 1, FAIL = 2 };

constexpr std::string_view ToString(EventValue value) {
    switch (value) {
        case EventValue::ENTER: return "ENTER";
        case EventValue::PASS: return "PASS";
        case EventValue::FAIL: return "FAIL";
    }
    return "ENTER";
}

}  // namespace VoreloSDK
