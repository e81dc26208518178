#pragma once
// A payout request to the platform SDK and the withdrawal record it leaves. The SDK may
// answer a request twice, late, or after the screen that asked has closed or gone: the
// first answer of a request is the only one taken, and what it pays is decided when the
// request is sent, so no later change on the screen alters it.

#include <functional>
#include <memory>
#include <string>

#include "data/CashOutData.h"
#include "data/WithdrawalRecordInfo.h"

class CashoutRequest {
public:
    using Handler = std::function<void(bool success)>;

    // Sends the request; `handler` runs on the main thread for the first answer only.
    // It must not need the screen (it runs also when the screen is gone). The returned
    // flag turns true when that answer has come.
    static std::shared_ptr<const bool> Send(const CashOutData& data, int gold, int days, int watch, double amount, Handler handler);

    // Appends a record in state 0 ("Apporved"), numbered by the records before it, with
    // the time now, and saves the withdrawal file.
    static WithdrawalRecordInfo AppendRecord(const std::string& account, double amount);

    // Tells the player what the SDK answered ("Request sent" or "Request refused, nothing
    // was taken"): neither answer otherwise shows anything on the screen that asked.
    static void ShowAnswer(bool success);
    static constexpr const char* SentTip = "Request sent";
    static constexpr const char* RefusedTip = "Request refused, nothing was taken";
};
