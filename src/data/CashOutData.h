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

// For nlohmann::json and nlohmann::ordered_json alike. Missing keys keep the defaults; a
// key of the wrong type throws nlohmann::json::type_error.
template <class Json>
void to_json(Json& json, const CashOutData& data) {
    json = Json{{"country", data.country}, {"abbr", data.abbr}, {"amount", data.amount},
                {"gold", data.gold},       {"days", data.days}, {"watch", data.watch}};
}

template <class Json>
void from_json(const Json& json, CashOutData& data) {
    CashOutData fresh;
    data.country = json.value("country", fresh.country);
    data.abbr = json.value("abbr", fresh.abbr);
    data.amount = json.value("amount", fresh.amount);
    data.gold = json.value("gold", fresh.gold);
    data.days = json.value("days", fresh.days);
    data.watch = json.value("watch", fresh.watch);
}
