/*
 * Passes an earned reward on to one of two delegates, depending on whether a revenue came with it.
 * Both onIosResult overloads look up the listener that Create stored last and do nothing when it
 * is missing or the matching delegate is empty.
 */
#include "sdk/OnRewardListener.h"

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<OnRewardListener>& OnRewardListener::instance() { return SdkState::Current().listeners.reward; }

std::shared_ptr<OnRewardListener> OnRewardListener::Create(ResultDelegateReward resultReward) {
    std::shared_ptr<OnRewardListener> listener(new OnRewardListener(std::move(resultReward)));
    instance().store(listener);
    return listener;
}

void OnRewardListener::onReward(double revenue) {
    detail::Guarded("OnRewardListener_onReward", [&] {
        detail::HandToMainThread(resultReward, revenue);
        engine::Log::Info("OnRewardListener_onReward: {}", revenue);
    });
}

void OnRewardListener::onReward() {
    detail::Guarded("OnRewardListener_onReward", [&] {
        detail::HandToMainThread(result);
        engine::Log::Info("OnRewardListener_onReward ");
    });
}

// Create fills resultReward alone, so this form has no effect until a caller has added something
// to result.
void OnRewardListener::onIosResult() {
    auto listener = instance().load();
    if (listener && !listener->result.Empty()) listener->onReward();
}

void OnRewardListener::onIosResult(double revenue) {
    auto listener = instance().load();
    if (listener && !listener->resultReward.Empty()) listener->onReward(revenue);
}

}  // namespace VoreloSDK
