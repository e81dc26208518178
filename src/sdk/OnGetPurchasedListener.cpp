/*
 * Creates the listener for a purchase query, keeps the latest one in SdkState, and passes results
 * from either entry point to the main thread.
 */
#include "sdk/OnGetPurchasedListener.h"

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<OnGetPurchasedListener>& OnGetPurchasedListener::instance() { return SdkState::Current().listeners.getPurchased; }

std::shared_ptr<OnGetPurchasedListener> OnGetPurchasedListener::Create(ResultDelegate result) {
    std::shared_ptr<OnGetPurchasedListener> listener(new OnGetPurchasedListener(std::move(result)));
    // Replaces any earlier listener, so onIosResult() reaches only the newest one.
    instance().store(listener);
    return listener;
}

void OnGetPurchasedListener::onResult(bool purchased) {
    detail::Guarded("GetPurchasedListener_onResult", [&] {
        detail::HandToMainThread(result, purchased);
        engine::Log::Info("GetPurchasedListener_onResult: isok={}", detail::BoolText(purchased));
    });
}

void OnGetPurchasedListener::onIosResult(bool purchased) {
    // The local shared_ptr keeps the listener alive during the call even if Create() replaces it
    // meanwhile; with none stored the result is dropped.
    if (auto listener = instance().load()) listener->onResult(purchased);
}

}  // namespace VoreloSDK
