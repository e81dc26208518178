/*
 * Carries a payout's answer from the SDK to the game: whichever way it arrives, it ends in
 * onResult, which hands it to the main thread for the delegates.
 */
#include "sdk/CashoutCallbackListener.h"

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<CashoutCallbackListener>& CashoutCallbackListener::instance() { return SdkState::Current().listeners.cashout; }

std::shared_ptr<CashoutCallbackListener> CashoutCallbackListener::Create(ResultDelegate result) {
    std::shared_ptr<CashoutCallbackListener> listener(new CashoutCallbackListener(std::move(result)));
    // Replaces the previous listener, so onIosResult reaches only the newest one.
    instance().store(listener);
    return listener;
}

void CashoutCallbackListener::onResult(bool ok) {
    detail::Guarded("CashoutCallbackListener_onResult", [&] {
        detail::HandToMainThread(result, ok);
        engine::Log::Info("CashoutCallbackListener_onResult: isok={}", detail::BoolText(ok));
    });
}

void CashoutCallbackListener::onIosResult(bool ok) {
    // Without an installed listener the answer is dropped.
    if (auto listener = instance().load()) listener->onResult(ok);
}

}  // namespace VoreloSDK
