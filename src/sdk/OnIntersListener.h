/*
 * Declares a listener whose close event comes in through onClosed() on the object or through the
 * static onIosResult(), which forwards to the instance stored last by Create().
 */
#pragma once
// Answer of an interstitial: the advert was dismissed.

#include <functional>
#include <memory>

#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class OnIntersListener final : public VoreloGate::OnInterstitialListener {
public:
    using ResultDelegate = std::function<void()>;
    using delVoreloInters = ResultDelegate;

    static std::shared_ptr<OnIntersListener> Create(ResultDelegate result);

    void onClosed() override;
    static void onIosResult();

    MulticastDelegate<> result;
    static AtomicSharedPtr<OnIntersListener>& instance();  // the installed SdkState's

private:
    // An empty function leaves the list empty, so closing then queues nothing.
    explicit OnIntersListener(ResultDelegate result) : result(std::move(result)) {}
};

}  // namespace VoreloSDK
