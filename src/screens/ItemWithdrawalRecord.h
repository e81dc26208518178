#pragma once
// One withdrawal in the record list: its time, the account it went to (empty for a PayPal
// withdrawal, the e-mail address for a coin redemption), the amount and its state.

#include "data/WithdrawalRecordInfo.h"
#include "engine/Component.h"

namespace engine {
class Text;
}

class ItemWithdrawalRecord : public engine::Component {
public:
    void SetData(const WithdrawalRecordInfo& record);

    // "in review" for state 1; every other state reads as approved (spelt as the game has it).
    static const char* StateText(int state);

protected:
    void Awake() override;

private:
    void FindTexts();
    bool found_ = false;
    engine::Text* txtWithdrawalTime = nullptr;
    engine::Text* txtPaypalAccount = nullptr;
    engine::Text* txtAmount = nullptr;
    engine::Text* txtState = nullptr;
};
