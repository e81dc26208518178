#pragma once
// The SDK the bridge talks to for the swap's life (null: the absent SDK), and the one it
// replaced put back afterwards, however the test ended.

#include <memory>
#include <utility>

#include "sdk/VoreloApp.h"
#include "sdk/VoreloGate.h"

namespace testsupport {

class GateSwap {
public:
    explicit GateSwap(std::shared_ptr<VoreloSDK::VoreloGate> gate)
        : previous_(VoreloSDK::VoreloApp::UseGate(std::move(gate))) {}
    ~GateSwap() { VoreloSDK::VoreloApp::UseGate(std::move(previous_)); }
    GateSwap(const GateSwap&) = delete;
    GateSwap& operator=(const GateSwap&) = delete;

private:
    std::shared_ptr<VoreloSDK::VoreloGate> previous_;
};

}  // namespace testsupport
