/*
 * Writes one withdrawal record into the four texts of a list entry. SetData looks the texts up
 * itself if Awake has not done so yet, and skips any that is missing.
 */
#include "screens/ItemWithdrawalRecord.h"

#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "ui/FindWidget.h"
#include "ui/MoneyFormat.h"

void ItemWithdrawalRecord::Awake() { FindTexts(); }

void ItemWithdrawalRecord::FindTexts() {
    if (found_) return;
    // Set before the search, so a text that was not found stays null and is not looked for again.
    found_ = true;
    engine::Node& self = GetNode();
    txtWithdrawalTime = FindWidget<engine::Text>(self, "txtWithdrawalTime");
    txtPaypalAccount = FindWidget<engine::Text>(self, "txtPaypalAccount");
    txtAmount = FindWidget<engine::Text>(self, "txtAmount");
    txtState = FindWidget<engine::Text>(self, "txtState");
}

// Only 1 has its own text; 0 and any other value share the second.
const char* ItemWithdrawalRecord::StateText(int state) { return state == 1 ? "in review" : "Apporved"; }

void ItemWithdrawalRecord::SetData(const WithdrawalRecordInfo& record) {
    FindTexts();  // an entry made while its screen is being shown is filled before it wakes
    if (txtWithdrawalTime) txtWithdrawalTime->SetText(record.time);
    if (txtPaypalAccount) txtPaypalAccount->SetText(record.account);
    if (txtAmount) txtAmount->SetText(MoneyFormat::Format("{0}$", record.amount));
    if (txtState) txtState->SetText(StateText(record.state));
}
