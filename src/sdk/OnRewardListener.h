#pragma once
// Answer of a rewarded video: it comes only once the reward was earned, with the revenue.

#include <functional>
#include <memory>

#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class OnRewardListener final : public VoreloGate::OnRewardRevListener {
public:
    using ResultDelegateReward = std::function<void(double revenue)>;
    using ResultDelegate = std::function<void()>;
    using delVoreloRewardRevenue = ResultDelegateReward;
    using delVoreloReward = ResultDelegate;

    // `result` starts empty; callers add to it.
    static std::shared_ptr<OnRewardListener> Create(ResultDelegateReward resultReward);

    void onReward(double revenue) override;
    void onReward() override;
    static void onIosResult();
    static void onIosResult(double revenue);

    MulticastDelegate<double> resultReward;
    MulticastDelegate<> result;
    static AtomicSharedPtr<OnRewardListener>& instance();  // the installed SdkState's

private:
    explicit OnRewardListener(ResultDelegateReward resultReward) : resultReward(std::move(resultReward)) {}
};

}  // namespace VoreloSDK
