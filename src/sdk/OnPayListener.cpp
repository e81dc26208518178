/*
 * Carries the outcome of a purchase from the SDK to the game's delegates. Create makes the new
 * listener the current one in SdkState. onPayed and onError pass their arguments to
 * HandToMainThread inside a Guarded body, and onIosResult reaches the same two through the current
 * listener.
 */
#include "sdk/OnPayListener.h"

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<OnPayListener>& OnPayListener::instance() { return SdkState::Current().listeners.pay; }

std::shared_ptr<OnPayListener> OnPayListener::Create(onPayedDelegate callbackOnPayed, onErrorDelegate callbackOnError) {
    std::shared_ptr<OnPayListener> listener(new OnPayListener(std::move(callbackOnPayed), std::move(callbackOnError)));
    instance().store(listener);
    return listener;
}

void OnPayListener::onPayed(const std::string& result, const std::string& productId) {
    detail::Guarded("OnPayListener_onPayed", [&] {
        detail::HandToMainThread(callbackOnPayed, result, productId);
        engine::Log::Info("OnPayListener_onPayed ");
    });
}

void OnPayListener::onError(int code, const std::string& message) {
    detail::Guarded("OnPayListener_onError", [&] {
        detail::HandToMainThread(callbackOnError, code, message);
        engine::Log::Info("OnPayListener_onError ");
    });
}

void OnPayListener::onIosResult(const std::string& result, const std::string& productId) {
    engine::Log::Info("onIosResult_onPayed : {}", result);
    auto listener = instance().load();
    // With no listener installed the result is logged and then dropped.
    if (!listener) return;
    // "-2" with product "gem" becomes onError(-2, "gem"); another text goes to onPayed unchanged.
    if (result == "-2")
        listener->onError(-2, productId);
    else
        listener->onPayed(result, productId);
}

}  // namespace VoreloSDK
