#pragma once
// Whether a product was bought before (the restore of a purchase). The phone's SDK
// interface has no such query, so it is not part of VoreloGate: an SDK that can answer
// it implements this beside the gate (the desktop SDK, from its own purchase record).

#include <memory>
#include <string>

#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class PurchasedQuery {
public:
    virtual ~PurchasedQuery() = default;
    // Answers once, later, on an SDK thread.
    virtual void QueryPurchased(const std::string& productId,
                                std::shared_ptr<VoreloGate::OnGetPurchasedListener> listener) = 0;
};

}  // namespace VoreloSDK
