#pragma once
// The screen fixture with the home screens registered and an SDK that records what the
// game sends (analytics events, the review, the banner).

#include <memory>
#include <string>
#include <vector>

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
        previousGate_ = VoreloSDK::VoreloApp::UseGate(sdk_);
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        VoreloSDK::VoreloApp::UseGate(previousGate_);
    }

    template <class T>
    T* Open(std::string_view name) {
        return Manager().GetUIComponent<T>(name);
    }

    std::shared_ptr<VoreloSDK::ScriptedSdk> sdk_;

private:
    std::shared_ptr<VoreloSDK::VoreloGate> previousGate_;
};

}  // namespace screentest
