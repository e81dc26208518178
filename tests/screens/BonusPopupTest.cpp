// What the two bonus pop-ups share: the collect countdown keeps an idle window waking, so
// the button shows on time without input.

#include <string_view>

#include "HomeScreenFixture.h"
#include "engine/Engine.h"
#include "game/BoardComponents.h"
#include "screens/BonusPopup.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

class BonusPopups : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        RegisterBoardComponents();  // the reward flight
    }
};

TEST_F(BonusPopups, TheCollectCountdownWakesAnIdleWindowWhenTheButtonIsDue) {
    for (std::string_view name : {UIName::UICoinBonus, UIName::UICashBonus}) {
        Manager().OpenUI(name, false);
        auto* bonus = Manager().GetUIComponent<BonusPopup>(name);
        ASSERT_NE(bonus, nullptr) << name;
        Frames(1);
        Seconds(1.0);  // the box has popped in: only the countdown has work ahead
        EXPECT_FALSE(bonus->CollectShown()) << name;
        EXPECT_GT(Engine().IdleSeconds(), 0.5) << name;
        EXPECT_LE(Engine().IdleSeconds(), BonusPopup::CollectDelay - 1.0 + 0.05) << name;
        Seconds(1.1);
        EXPECT_TRUE(bonus->CollectShown()) << name;
        bonus->OnCollect();
        Seconds(0.5);
        EXPECT_FALSE(bonus->GetNode().ActiveSelf()) << name;
    }
}

}  // namespace
}  // namespace screentest
