#pragma once
// Answer of GetOfferwall: the coins an offerwall has credited since the last query.

#include <functional>
#include <memory>

#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class OnGetOfferwallListener final : public VoreloGate::OnGetOfferwallListener {
public:
    using CreditedDelegate = std::function<void(int credits)>;

    static std::shared_ptr<OnGetOfferwallListener> Create(CreditedDelegate callbackCredited);

    void onCredited(int credits) override;

    MulticastDelegate<int> callbackCredited;

private:
    explicit OnGetOfferwallListener(CreditedDelegate callbackCredited) : callbackCredited(std::move(callbackCredited)) {}
};

}  // namespace VoreloSDK
