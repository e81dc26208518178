#pragma once
// One entry of the prop catalogue (built at every start, never saved).

#include <string>

struct PropInfo {
    int id = 0;  // PropId
    int propNum = 0;
    std::string propName;  // also the name of its icon
    std::string propDescription;
    int spendCoin = 0;
    float spendPaypal = 0;

    friend bool operator==(const PropInfo&, const PropInfo&) = default;
};
