/*
 * Declares a listener that passes the offerwall's closing on to a delegate list; no shared
 * instance is kept, so whoever calls Create() holds the only reference at first.
 */
#pragma once
// Answer of ShowOfferwall: the player has left the offerwall.

#include <functional>
#include <memory>

#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class OnOfferwallListener final : public VoreloGate::OnOfferwallListener {
public:
    using ClosedDelegate = std::function<void()>;

    static std::shared_ptr<OnOfferwallListener> Create(ClosedDelegate callbackClosed);

    void onClosed() override;

    MulticastDelegate<> callbackClosed;

private:
    explicit OnOfferwallListener(ClosedDelegate callbackClosed) : callbackClosed(std::move(callbackClosed)) {}
};

}  // namespace VoreloSDK
