/*
 * Delivers the SDK's initialisation result to the delegate given to Create. Create stores the
 * listener in SdkState, onIosResult finds it there, and onResult hands the values over inside a
 * Guarded body.
 */
#include "sdk/SDKCallbackListener.h"

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<SDKCallbackListener>& SDKCallbackListener::instance() { return SdkState::Current().listeners.sdkCallback; }

std::shared_ptr<SDKCallbackListener> SDKCallbackListener::Create(ResultDelegate result) {
    std::shared_ptr<SDKCallbackListener> listener(new SDKCallbackListener(std::move(result)));
    // Replaces the earlier listener, so later onIosResult calls reach this one.
    instance().store(listener);
    return listener;
}

void SDKCallbackListener::onResult(const std::string& adid, bool organic, const std::string& network,
                                   const std::string& adgroup) {
    detail::Guarded("SDKCallbackListener_onResult", [&] {
        detail::HandToMainThread(result, adid, organic, network, adgroup);
        engine::Log::Info("SDKCallbackListener_onResult: is_organic={}", detail::BoolText(organic));
    });
}

void SDKCallbackListener::onIosResult(const std::string& adid, bool organic, const std::string& network,
                                      const std::string& adgroup) {
    // The local shared_ptr keeps the listener alive during the call even if another is stored
    // meanwhile.
    if (auto listener = instance().load()) listener->onResult(adid, organic, network, adgroup);
}

}  // namespace VoreloSDK
