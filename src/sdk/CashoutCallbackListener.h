#pragma once
// Answer of a cash-out request: true when the payout request was accepted.

#include <functional>
#include <memory>

#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class CashoutCallbackListener final : public VoreloGate::VoreloCashoutListener {
public:
    using ResultDelegate = std::function<void(bool ok)>;
    using delVoreloCashout = ResultDelegate;

    static std::shared_ptr<CashoutCallbackListener> Create(ResultDelegate result);

    void onResult(bool ok) override;
    static void onIosResult(bool ok);

    MulticastDelegate<bool> result;
    static AtomicSharedPtr<CashoutCallbackListener>& instance();  // the installed SdkState's

private:
    explicit CashoutCallbackListener(ResultDelegate result) : result(std::move(result)) {}
};

}  // namespace VoreloSDK
