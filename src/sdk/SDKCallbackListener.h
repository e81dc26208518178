/*
 * Declares the listener that receives the initialisation result and passes it to a multicast
 * delegate. It can be called directly through the gate's interface, or through a static entry that
 * uses the stored instance.
 */
#pragma once
// Answer of the SDK's initialisation (GetInitState, init).

#include <functional>
#include <memory>
#include <string>

#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class SDKCallbackListener final : public VoreloGate::VoreloGateListener {
public:
    using ResultDelegate = std::function<void(const std::string& adid, bool organic, const std::string& network,
                                              const std::string& adgroup)>;
    using delVoreloInit = ResultDelegate;

    // Builds a listener and makes it `instance`.
    static std::shared_ptr<SDKCallbackListener> Create(ResultDelegate result);

    void onResult(const std::string& adid, bool organic, const std::string& network,
                  const std::string& adgroup) override;
    // For callers that hold no listener; without a stored instance the result is dropped.
    static void onIosResult(const std::string& adid, bool organic, const std::string& network,
                            const std::string& adgroup);

    // Its parameter types have to stay in step with ResultDelegate and onResult.
    MulticastDelegate<const std::string&, bool, const std::string&, const std::string&> result;
    static AtomicSharedPtr<SDKCallbackListener>& instance();  // the installed SdkState's

private:
    // Private, so that outside code has to go through Create, which also stores the listener.
    explicit SDKCallbackListener(ResultDelegate result) : result(std::move(result)) {}
};

}  // namespace VoreloSDK
