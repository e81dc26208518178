#pragma once
// One withdrawal, kept in the withdrawal file.

#include <string>

struct WithdrawalRecordInfo {
    int id = 0;
    std::string time;
    std::string account;
    double amount = 0;
    int state = 0;

    friend bool operator==(const WithdrawalRecordInfo&, const WithdrawalRecordInfo&) = default;
};
