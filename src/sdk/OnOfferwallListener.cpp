/*
 * Builds the offerwall listener and queues its callbacks on the main thread when the offerwall
 * closes, logging any exception instead of letting it escape.
 */
#include "sdk/OnOfferwallListener.h"

#include "sdk/ListenerSupport.h"

namespace VoreloSDK {

std::shared_ptr<OnOfferwallListener> OnOfferwallListener::Create(ClosedDelegate callbackClosed) {
    return std::shared_ptr<OnOfferwallListener>(new OnOfferwallListener(std::move(callbackClosed)));
}

void OnOfferwallListener::onClosed() {
    detail::Guarded("OnOfferwallListener_onClosed", [&] { detail::HandToMainThread(callbackClosed); });
}

}  // namespace VoreloSDK
