/*
 * Passes a text answer on to the delegates in rd, with onIosResult reaching the listener that
 * Create last put in the SdkState slot.
 */
#include "sdk/GetStringListener.h"

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<GetStringListener>& GetStringListener::instance() { return SdkState::Current().listeners.getString; }

std::shared_ptr<GetStringListener> GetStringListener::Create(ResultDelegate rd) {
    std::shared_ptr<GetStringListener> listener(new GetStringListener(std::move(rd)));
    instance().store(listener);
    return listener;
}

void GetStringListener::onResult(const std::string& text) {
    detail::Guarded("GetStringListener_onResult", [&] { detail::HandToMainThread(rd, text); });
}

void GetStringListener::onIosResult(const std::string& text) {
    auto listener = instance().load();
    // Without a listener, or with one that has no delegates, the answer is dropped here.
    if (listener && !listener->rd.Empty()) listener->onResult(text);
}

}  // namespace VoreloSDK
