#pragma once
// The screen fixture with the home screens registered and an SDK that records what the
// game sends (analytics events, the review, the banner).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../GateSwap.h"
#include "../ui/ScreenFixture.h"
#include "screens/HomeScreens.h"
#include "sdk/ScriptedSdk.h"
#include "sdk/VoreloApp.h"

namespace screentest {

class HomeScreenFixture : public ScreenFixture {
protected:
    void SetUp() override {
        RegisterHomeScreens();
        sdk_ = std::make_shared<VoreloSDK::ScriptedSdk>();
        gate_.emplace(sdk_);
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        gate_.reset();
    }

    template <class T>
    T* Open(std::string_view name) {
        return Manager().GetUIComponent<T>(name);
    }

    std::shared_ptr<VoreloSDK::ScriptedSdk> sdk_;

private:
    std::optional<testsupport::GateSwap> gate_;
};

}  // namespace screentest
