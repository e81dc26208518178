/*
 * Declares a listener that takes a purchase result directly through onResult() or, where the
 * caller has no object at hand, through the static onIosResult(), which looks up the stored
 * instance.
 */
#pragma once
// Answer of a purchase-restore query: whether the product was bought.

#include <functional>
#include <memory>

#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class OnGetPurchasedListener final : public VoreloGate::OnGetPurchasedListener {
public:
    using ResultDelegate = std::function<void(bool purchased)>;
    using delVoreloGetPurchased = ResultDelegate;

    static std::shared_ptr<OnGetPurchasedListener> Create(ResultDelegate result);

    void onResult(bool purchased) override;
    static void onIosResult(bool purchased);

    MulticastDelegate<bool> result;
    static AtomicSharedPtr<OnGetPurchasedListener>& instance();  // the installed SdkState's

private:
    // An empty function adds no entry to the list, and results then queue nothing.
    explicit OnGetPurchasedListener(ResultDelegate result) : result(std::move(result)) {}
};

}  // namespace VoreloSDK
