#pragma once
// Answer of a text query of the SDK (the advertising identifier).

#include <functional>
#include <memory>
#include <string>

#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class GetStringListener final : public VoreloGate::OnGetStringListener {
public:
    using ResultDelegate = std::function<void(const std::string& text)>;
    using delVoreloGetString = ResultDelegate;

    static std::shared_ptr<GetStringListener> Create(ResultDelegate rd);

    void onResult(const std::string& text) override;
    // Goes through onResult, so the delegates run on the main thread like every other answer.
    static void onIosResult(const std::string& text);

    MulticastDelegate<const std::string&> rd;
    static AtomicSharedPtr<GetStringListener>& instance();  // the installed SdkState's

private:
    explicit GetStringListener(ResultDelegate rd) : rd(std::move(rd)) {}
};

}  // namespace VoreloSDK
