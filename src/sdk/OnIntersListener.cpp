/*
 * Creates the interstitial listener, stores it in SdkState for the static entry point, and queues
 * its callbacks on the main thread when the advert closes.
 */
#include "sdk/OnIntersListener.h"

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<OnIntersListener>& OnIntersListener::instance() { return SdkState::Current().listeners.inters; }

std::shared_ptr<OnIntersListener> OnIntersListener::Create(ResultDelegate result) {
    std::shared_ptr<OnIntersListener> listener(new OnIntersListener(std::move(result)));
    instance().store(listener);
    return listener;
}

void OnIntersListener::onClosed() {
    detail::Guarded("OnIntersListener_onClosed", [&] {
        detail::HandToMainThread(result);
        engine::Log::Info("OnIntersListener_onClosed ");
    });
}

void OnIntersListener::onIosResult() {
    // Holds its own reference for the call; without a stored listener the event is dropped.
    if (auto listener = instance().load()) listener->onClosed();
}

}  // namespace VoreloSDK
