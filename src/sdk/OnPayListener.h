#pragma once
// Answer of Pay: the purchase went through (with the product identifier) or failed.

#include <functional>
#include <memory>
#include <string>

#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class OnPayListener final : public VoreloGate::OnPayListener {
public:
    using onPayedDelegate = std::function<void(const std::string& result, const std::string& productId)>;
    using onErrorDelegate = std::function<void(int code, const std::string& message)>;
    using delVoreloPay = onPayedDelegate;

    static std::shared_ptr<OnPayListener> Create(onPayedDelegate callbackOnPayed, onErrorDelegate callbackOnError);

    void onPayed(const std::string& result, const std::string& productId) override;
    void onError(int code, const std::string& message) override;
    // A result of "-2" is an error whose message is the product identifier.
    static void onIosResult(const std::string& result, const std::string& productId);

    MulticastDelegate<const std::string&, const std::string&> callbackOnPayed;
    MulticastDelegate<int, const std::string&> callbackOnError;
    static AtomicSharedPtr<OnPayListener>& instance();  // the installed SdkState's

private:
    OnPayListener(onPayedDelegate payed, onErrorDelegate error)
        : callbackOnPayed(std::move(payed)), callbackOnError(std::move(error)) {}
};

}  // namespace VoreloSDK
