#pragma once
// Answer of GetGoldCashOut: the SDK's JSON array of cash-out options, parsed here.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CashOutData.h"
#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class GetGoldCashOutListener final : public VoreloGate::OnGetGoldCashOutListener {
public:
    using ResultDelegate = std::function<void(const std::vector<CashOutData>& list)>;
    using delVoreloGoldCashOut = std::function<void(const std::string& json)>;  // the raw text

    static std::shared_ptr<GetGoldCashOutListener> Create(ResultDelegate rd);

    // A malformed list is logged and hands nothing over.
    void onResult(const std::string& json) override;
    static void onIosResult(const std::string& json);

    // The array wrapped as { "list": ... } and read into records; nothing when malformed.
    static std::optional<std::vector<CashOutData>> ParseList(const std::string& json, std::string* error = nullptr);

    MulticastDelegate<const std::vector<CashOutData>&> rd;
    static AtomicSharedPtr<GetGoldCashOutListener>& instance();  // the installed SdkState's

private:
    explicit GetGoldCashOutListener(ResultDelegate rd) : rd(std::move(rd)) {}
};

}  // namespace VoreloSDK
