/*
 * Creates the login listener, stores it in SdkState, and sends each outcome to the main thread
 * through one of two delegate lists. The static onIosResult() picks the list from a numeric code.
 */
#include "sdk/OnLoginListener.h"

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<OnLoginListener>& OnLoginListener::instance() { return SdkState::Current().listeners.login; }

std::shared_ptr<OnLoginListener> OnLoginListener::Create(onSuccessDel callbackOnSucess, onFailDel callbackOnFail) {
    std::shared_ptr<OnLoginListener> listener(
        new OnLoginListener(std::move(callbackOnSucess), std::move(callbackOnFail)));
    instance().store(listener);
    return listener;
}

void OnLoginListener::onSuccess(int code, const std::string& data) {
    detail::Guarded("OnLoginListener_onSuccess", [&] {
        // The text is copied into the queued call, so the caller's string may be gone by the time
        // the callbacks run.
        detail::HandToMainThread(callbackOnSucess, code, data);
        engine::Log::Info("OnLoginListener_onSuccess ");
    });
}

void OnLoginListener::onFail(int code, const std::string& message) {
    detail::Guarded("OnLoginListener_onFail", [&] {
        detail::HandToMainThread(callbackOnFail, code, message);
        engine::Log::Info("OnLoginListener_onFail ");
    });
}

void OnLoginListener::onIosResult(int code, const std::string& text) {
    engine::Log::Info("onIosResult : {} {}", code, text);
    auto listener = instance().load();
    if (!listener) return;
    // Code 1 with "abc" becomes onSuccess(1, "abc"); code 0 with the same text becomes onFail(0,
    // "abc").
    if (code == 1)
        listener->onSuccess(1, text);
    else
        listener->onFail(code, text);
}

}  // namespace VoreloSDK
