#pragma once
// One cash-out option as the SDK lists it; sent back with a cash-out request. Its JSON
// form has the member names as keys, in member order (use nlohmann::ordered_json).

#include <string>

#include <nlohmann/json.hpp>

struct CashOutData {
    std::string country;
    std::string abbr;  // country code
    double amount = 0;
    int gold = 0;
    int days = 0;
    int watch = 0;

    friend bool operator==(const CashOutData&, const CashOutData&) = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CashOutData, country, abbr, amount, gold, days, watch)
