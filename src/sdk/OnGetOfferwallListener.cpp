/*
 * Builds the listener for credited coins and forwards each onCredited() call to the main thread
 * through its delegate list.
 */
#include "sdk/OnGetOfferwallListener.h"

#include "sdk/ListenerSupport.h"

namespace VoreloSDK {

std::shared_ptr<OnGetOfferwallListener> OnGetOfferwallListener::Create(CreditedDelegate callbackCredited) {
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<OnGetOfferwallListener>(new OnGetOfferwallListener(std::move(callbackCredited)));
}

void OnGetOfferwallListener::onCredited(int credits) {
    detail::Guarded("OnGetOfferwallListener_onCredited", [&] {
        detail::HandToMainThread(callbackCredited, credits);
        engine::Log::Info("OnGetOfferwallListener_onCredited ");
    });
}

}  // namespace VoreloSDK
