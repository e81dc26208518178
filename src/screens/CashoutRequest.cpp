/*
 * Sends a payout request to the SDK, passes its first answer to the handler, and keeps the list of
 * withdrawal records. The three methods do not call one another: the caller decides when a record
 * is added and when the answer is shown.
 */
#include "screens/CashoutRequest.h"

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/VoreloApp.h"
#include "ui/UIManager.h"

std::shared_ptr<const bool> CashoutRequest::Send(const CashOutData& data, int gold, int days, int watch, double amount, Handler handler) {
    // Shared by the listener and the caller, so it lives as long as either needs it. It is raised
    // before the handler runs, so a second answer arriving meanwhile is already ignored.
    auto answered = std::make_shared<bool>(false);
    auto listener = VoreloSDK::CashoutCallbackListener::Create([answered, handler = std::move(handler)](bool ok) {
        if (*answered) {
            engine::Log::Warning("CashoutResult: a second answer to one request ({}) ignored", ok);
            return;
        }
        *answered = true;
        engine::Log::Info("CashoutResult: {}", ok);
        if (handler) handler(ok);
    });
    VoreloSDK::VoreloApp::Cashout(data, gold, days, watch, amount, listener);
    return answered;
}

WithdrawalRecordInfo CashoutRequest::AppendRecord(const std::string& account, double amount) {
    auto& records = DataManager::Instance().allWithdrawalRecordInfo;
    WithdrawalRecordInfo record;
    // Taken before the push, so the first record gets 0 and the fourth gets 3.
    record.id = static_cast<int>(records.size());
    record.time = engine::Clock::NowText();
    record.account = account;
    record.amount = amount;
    record.state = 0;
    records.push_back(record);
    SaveData::SaveWithdrawalRecordData();
    return record;
}

void CashoutRequest::ShowAnswer(bool success) {
    if (auto* manager = UIManager::Instance()) manager->ShowTips(success ? SentTip : RefusedTip);
}
