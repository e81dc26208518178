// The effects at work on the screens: entrances and exits, the notice's rich text, the
// wheel's light ring.

#include <set>
#include <string>

#include "HomeScreenFixture.h"
#include "engine/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/BoardComponents.h"
#include "screens/UINotice.h"
#include "screens/UISignIn.h"
#include "screens/UITurntable.h"
#include "ui/FrameController.h"
#include "ui/UIName.h"
#include "ui/VorRichText.h"

namespace screentest {
namespace {

// Components a screen looks up must be registered before it is opened, so SetUp does that right
// after the base set-up. Tap fires the button's click event directly instead of sending a touch,
// then steps one frame so the click's effects can start.
class ScreenEffects : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        RegisterBoardComponents();  // the reward flight of the sign-in screen
        Manager().GetNode().AddComponent<FrameController>();
    }
    engine::Node& Screen(std::string_view name) { return Manager().FindUI(name)->GetNode(); }
    void Tap(engine::Node& node) {
        node.GetComponent<engine::Button>()->onClick().Invoke();
        Frames(1);
    }
};

// MarkupLength gives the length of the markup starting at `i`, or zero for plain text. A tag is
// skipped whole and any other character is copied singly, so each pass moves `i` forward and the
// loop ends.
std::string WithoutMarkup(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (size_t n = engine::MarkupLength(text, i)) i += n;
        else out += text[i++];
    }
    return out;
}

}  // namespace

TEST_F(ScreenEffects, ASignInScreenGrowsInAndShrinksOutBeforeItHides) {
    Open<UISignIn>(UIName::UISignIn);
    engine::Node& screen = Screen(UIName::UISignIn);
    engine::Node& panel = *screen.Find("BG");
    Frames(2);
    // Two frames in, the entrance must still be well short of full size; the later check wants
    // exactly 1, so the animation has to land on its end value.
    EXPECT_LT(panel.LocalScale().x, 0.6f);
    Seconds(0.5);
    EXPECT_EQ(panel.LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(screen.Find("ItemGrid")->LocalPosition().y, -90);

    Tap(*screen.Find("btnClose"));
    EXPECT_TRUE(screen.ActiveSelf());  // the exit plays first
    Seconds(0.1);
    EXPECT_LT(panel.LocalScale().x, 1);
    Seconds(0.2);
    // About 0.3 seconds after the tap the exit is over, and only then is the screen inactive.
    EXPECT_FALSE(screen.ActiveSelf());
}

TEST_F(ScreenEffects, AScreenReopenedWhileItClosesStaysOpen) {
    Open<UISignIn>(UIName::UISignIn);
    engine::Node& screen = Screen(UIName::UISignIn);
    Seconds(0.5);
    Tap(*screen.Find("btnClose"));
    // Short enough to catch the exit midway: the test above still finds it shrinking after 0.1
    // seconds.
    Seconds(0.05);
    Open<UISignIn>(UIName::UISignIn);  // the player taps the calendar again at once
    // Far longer than the exit takes, so a hide left over from the interrupted close would show up
    // here.
    Seconds(1);
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_EQ(screen.Find("BG")->LocalScale(), (engine::Vec3{1, 1, 1}));
    // The exit must not leave its colours half faded either: the backdrop returns to its own 0.62,
    // not to 1.
    EXPECT_FLOAT_EQ(screen.GetComponent<engine::Image>()->GetColor().a, 0.62f);
    EXPECT_FLOAT_EQ(screen.Find("btnClose")->GetComponent<engine::Image>()->GetColor().a, 1);
}

TEST_F(ScreenEffects, TheWheelsLightsTakeTurns) {
    Open<UITurntable>(UIName::UITurntable);
    auto* lights = Screen(UIName::UITurntable).Find("lights")->GetComponent<engine::Image>();
    std::set<const void*> shown;
    int changes = 0;
    const void* last = lights->GetSprite().get();
    for (int i = 0; i < 100; ++i) {  // two seconds
        Frames(1);
        // The sprite's address serves only as an identity to compare and is not dereferenced.
        const void* now = lights->GetSprite().get();
        changes += now != last;
        last = now;
        shown.insert(now);
    }
    // Exactly two sprites alternate; the change count also rules out a single swap.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_GE(changes, 4);
}

TEST_F(ScreenEffects, TheNoticeReadsAsWrittenWithItsAccountLinked) {
    EXPECT_EQ(WithoutMarkup(UINotice::NoticeText),
              "We might collect the data necessary for you to cash out. Please input your Paypal account after you "
              "achieve $200.");
    std::vector<LinkInfo> links;
    // ParseLinks returns how many links it found and fills the list; the target is read from Name.
    ASSERT_EQ(VorRichText::ParseLinks(UINotice::NoticeText, links), 1u);
    EXPECT_EQ(links[0].Name, "https://www.paypal.com/");
    auto* notice = Open<UINotice>(UIName::UINotice);
    Frames(1);
    EXPECT_TRUE(notice->GetNode().Find("BG/txtNotice")->GetComponent<VorRichText>());
}

}  // namespace screentest
