// The lucky wheel: the weighted draw, the prize table, the artwork under the pointer, free
// and advert spins (also one whose advert closes early) and the two prize pop-ups.

#include <cmath>
#include <map>
#include <numbers>

#include <nlohmann/json.hpp>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/TurntableData.h"
#include "engine/File.h"
#include "engine/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/UITips.h"
#include "screens/UILogin.h"
#include "screens/UITurntable.h"
#include "screens/UITurntableGift.h"
#include "screens/UITurntableProp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

using Wheel = HomeScreenFixture;

// Matches one custom event by its exact name and value. The size is checked first so that the
// three indexed reads stay in range, and the kind is compared because level events can have three
// texts as well.
bool Sent(const VoreloSDK::ScriptedSdk& sdk, const std::string& name, const std::string& value) {
    for (auto& event : sdk.Events())
        if (event.size() == 3 && event[0] == "CUSTOM" && event[1] == name && event[2] == value) return true;
    return false;
}

// Both ends of each range of r are listed, so a boundary that moves by one fails: r = 10 still
// gives 0 while r = 11 gives 45. The ranges hold 10, 15, 15, 15, 15, 15, 10 and 5 values, which
// together cover 1 to 100 without a gap.
TEST(WheelDraw, TheWeightedTableSendsEachRToItsSector) {
    struct Case {
        int r, base;
    } cases[] = {{1, 0},    {10, 0},   {11, 45},  {25, 45},  {26, 90},  {40, 90},  {41, 135}, {55, 135},
                 {56, 180}, {70, 180}, {71, 225}, {85, 225}, {86, 270}, {95, 270}, {96, 315}, {100, 315}};
    for (auto c : cases) EXPECT_EQ(UITurntable::BaseAngle(c.r), c.base) << "r = " << c.r;
}

// The index is the drawn digit. In the small table six digits give 1, three give 2 and one gives
// 3; in the large one seven give 3, two give 4 and one gives 5. These bounds come back in the
// prize ranges tested below as 1 to 3 and 3 to 5.
TEST(WheelDraw, PropCountsFollowTheirDigitTables) {
    const int small[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 3};
    const int large[] = {3, 3, 3, 3, 3, 3, 3, 4, 4, 5};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(UITurntable::PropCount(d, false), small[d]) << d;
        EXPECT_EQ(UITurntable::PropCount(d, true), large[d]) << d;
    }
}

// The count of a prize is random, so its bounds are found by drawing: 2000 prizes at each end
// angle must reach the low and the high value and never pass either. Testing only the two end
// angles of a range also pins the borders, as 44 must still give coins and 45 already the Return
// prop.
TEST(WheelDraw, EachAngleRangeGivesItsPrizeWithinItsBounds) {
    struct Case {
        int from, to;
        const char* type;
        int low, high;
    } cases[] = {{0, 44, "Coin", 10, 50},      {45, 89, "Return", 1, 3},    {90, 134, "Coin", 50, 100},
                 {135, 179, "Refresh", 1, 3},  {180, 224, "Coin", 100, 150}, {225, 269, "Prompt", 1, 3},
                 {270, 314, "Coin", 150, 200}, {315, 359, "Refresh", 3, 5}};
    engine::Random random(7);
    for (auto c : cases) {
        for (int angle : {c.from, c.to}) {
            // Both start values lie outside every range in the table, so the first draw replaces
            // them.
            int seenLow = 1000, seenHigh = -1;
            for (int i = 0; i < 2000; ++i) {
                auto prize = UITurntable::PrizeOf(angle, random);
                // A wrong type ends the test at once, since the count bounds of another prize
                // would say nothing.
                ASSERT_EQ(prize.type, c.type) << "angle " << angle;
                seenLow = std::min(seenLow, prize.count);
                seenHigh = std::max(seenHigh, prize.count);
                // Coins are paid by the gift pop-up and the other three prizes by the prop pop-up,
                // so a new prize type also needs one of the two to handle it.
                EXPECT_EQ(prize.popup, prize.type == "Coin" ? UIName::UITurntableGift : UIName::UITurntableProp);
            }
            EXPECT_EQ(seenLow, c.low) << "angle " << angle << ": both ends are won";
            EXPECT_EQ(seenHigh, c.high) << "angle " << angle;
        }
    }
}

// Checks the draw and the prize table together: the weights of r decide the sector, and the sector
// decides the type. Coins own four sectors with 10, 15, 15 and 10 of the 100 values, hence 0.50;
// Refresh owns two with 15 and 5, hence 0.20.
TEST(WheelDraw, TenThousandSpinsShareThePrizesAsTheTableSays) {
    // A fixed seed makes the counts the same on each run, so the tolerance is no source of
    // occasional failures.
    engine::Random random(20261230);
    std::map<std::string, int> won;
    constexpr int spins = 10000;
    for (int i = 0; i < spins; ++i) {
        const int angle = UITurntable::DrawSpinAngle(random);
        ASSERT_GE(angle, 0);
        ASSERT_LE(angle, 359);
        ++won[UITurntable::PrizeOf(angle, random).type];
    }
    // Within 1.5 points: about three standard deviations at these counts, while moving one
    // 5-point row of the table to another prize shifts a share by 5 points.
    const std::map<std::string, double> expected = {{"Coin", 0.50}, {"Return", 0.15}, {"Refresh", 0.20}, {"Prompt", 0.15}};
    // Indexing the map adds a zero for a type that was never drawn, so a missing prize shows up as
    // a share of 0.
    for (auto& [type, share] : expected) EXPECT_NEAR(won[type] / double(spins), share, 0.015) << type;
    // After the loop all four expected types are keys, so a larger size means that some draw gave
    // a type outside the table.
    EXPECT_EQ(won.size(), expected.size());
}

// The artwork: for the wheel at rest at each end of each angle range, the sector of the
// face picture under the pointer's tip (from the sectors file) holds that range's prize,
// clear of the sector's borders.
TEST_F(Wheel, ThePointerRestsOnTheSectorOfTheDrawnPrize) {
    auto* wheel = Open<UITurntable>(UIName::UITurntable);
    ASSERT_TRUE(wheel);
    Frames(1);
    auto text = engine::ReadFile(fs::path(MORVANTA_SOURCE_DIR) / "assets/Resources/Image/Turntable/wheel.sectors.json");
    ASSERT_TRUE(text);
    auto sectors = nlohmann::json::parse(*text)["sectors"];
    ASSERT_EQ(sectors.size(), 8u);
    // Two nodes matter here: the outer one is turned, as in a spin, while its child holds the
    // picture whose own space the sectors are measured in.
    engine::Node* turning = wheel->GetNode().Find("ImgInTheTurntable");
    engine::Node* pointer = wheel->GetNode().Find("pointer");
    ASSERT_TRUE(turning && pointer);
    engine::Node* picture = turning->Find("face");
    ASSERT_TRUE(picture && picture->GetComponent<engine::Image>());
    engine::Random random(1);
    for (int k = 0; k < 8; ++k) {
        // The first and last whole degree of a range are the resting places closest to the borders
        // of its sector.
        for (int angle : {45 * k, 45 * k + 44}) {
            // The same rotation a finished spin leaves behind: the full turns plus the drawn
            // angle, negated. With the 720 degrees of full turns, an angle of 100 rests at -820.
            turning->SetLocalRotation(-(UITurntable::FullTurns + angle));
            // Taking the tip into the picture's own space undoes the rotation of the wheel, so the
            // result can be compared with the sectors file directly. The position of the pointer
            // node stands for its tip.
            const engine::Vec3 tip = picture->InverseTransformPoint(pointer->Position());
            // Degrees counter-clockwise from the top of the picture, as the sectors file counts.
            double onFace = std::atan2(-tip.x, tip.y) * 180 / std::numbers::pi;
            // atan2 gives -180 to 180 but the sectors count from 0 to 360. A tip straight to the
            // right of the centre, at (1, 0), gives -90 and becomes 270.
            if (onFace < 0) onFace += 360;
            std::string under;
            double margin = 0;
            for (auto& s : sectors) {
                // The last degree in the file is inclusive. Adding 1 turns the range into a
                // half-open one, so a sector ending at 44 also holds 44.6 and no fraction falls
                // between two neighbours.
                const double from = s["from"].get<int>(), to = s["to"].get<int>() + 1;
                if (onFace >= from && onFace < to) {
                    under = s["prize"];
                    margin = std::min(onFace - from, to - onFace);
                }
            }
            // PrizeOf also draws a count, which is ignored here; the type depends on the angle
            // alone, so the seed has no influence. If no sector matched, the name is still empty
            // and this fails.
            EXPECT_EQ(under, UITurntable::PrizeOf(angle, random).type) << "at rest at " << angle;
            // The two ends of a range are 44 degrees apart, so in a sector 45 degrees wide just
            // one degree is left to share. Asking for 0.4 on both sides means the picture has to
            // sit half a degree off the whole angles, give or take 0.1.
            EXPECT_GE(margin, 0.4) << "at rest at " << angle << " the pointer is on a border (" << onFace << ")";
        }
    }
}

// Gives null when the screen, the node or its button is missing, so a screen that did not open is
// not searched. The path is relative to the screen's own node.
engine::Button* ButtonAt(engine::Component* screen, const char* path) {
    engine::Node* node = screen ? screen->GetNode().Find(path) : nullptr;
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

// A missing screen or node counts as hidden, so expecting true also proves that the path exists.
bool Shown(engine::Component* screen, const char* path) {
    engine::Node* node = screen ? screen->GetNode().Find(path) : nullptr;
    return node && node->ActiveSelf();
}

TEST_F(Wheel, TheHomeWheelButtonOpensTheWheelAndItsBadgeFollowsTheFreeSpin) {
    // Set before the frames run, so that the home screen has had its chance to show the badge for
    // one free spin.
    DataManager::Instance().playerData.truntableTimes = 1;
    auto* home = Manager().GetUIComponent(UIName::UILogin);
    Frames(2);
    EXPECT_TRUE(Shown(home, "BtnSpin/badge"));
    ButtonAt(home, "BtnSpin")->onClick().Invoke();
    EXPECT_TRUE(Manager().GetUIActive(UIName::UITurntable));
    EXPECT_TRUE(Manager().uiTurntable) << "the wheel enters itself in the screen manager";
    // No spin has been made and the stored count was not touched, so the badge has to take the
    // value the event carries rather than read the player data.
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange, false);
    EXPECT_FALSE(Shown(home, "BtnSpin/badge"));
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange, true);
    EXPECT_TRUE(Shown(home, "BtnSpin/badge"));
}

// Follows a free spin from the press to the pop-up. The spin is paid for at the press, the wheel
// turns for about three seconds, and only then is the button freed and the pop-up opened, with the
// prize passed through TurntableData.
TEST_F(Wheel, AFreeSpinTurnsOnceCountsForTheTasksAndHandsThePrizeToItsPopup) {
    auto& data = DataManager::Instance();
    data.playerData.truntableTimes = 1;
    // Loads the task list first, because the spin can only raise the progress of tasks that are
    // already there; the loop at the end reads the same list.
    data.GetAllTask();
    auto* wheel = Open<UITurntable>(UIName::UITurntable);
    Frames(1);
    EXPECT_FALSE(Shown(wheel, "BtnStart/ImgPlay")) << "a free spin needs no advert";
    ButtonAt(wheel, "BtnStart")->onClick().Invoke();
    EXPECT_TRUE(wheel->isOnclickBtnStart);
    // The free spin is used up at the press, not at the end of the turn, and the advert mark
    // appears on the button at once for the next spin.
    EXPECT_EQ(data.playerData.truntableTimes, 0);
    EXPECT_TRUE(Shown(wheel, "BtnStart/ImgPlay"));
    Seconds(1);
    const float midway = wheel->GetNode().Find("ImgInTheTurntable")->LocalRotation();
    ButtonAt(wheel, "BtnStart")->onClick().Invoke();  // ignored while it turns
    // No free spin is left by now, so had the second press been accepted it would have asked for
    // an advert.
    EXPECT_EQ(sdk_->CountOf("ShowRewardVideoAd"), 0);
    // After one second the wheel is already past the first of its two full turns.
    EXPECT_LT(midway, -360.0f);
    Seconds(2.1);
    // The node keeps the whole rotation, full turns included, instead of an angle reduced to one
    // turn.
    EXPECT_FLOAT_EQ(wheel->GetNode().Find("ImgInTheTurntable")->LocalRotation(), -(720 + wheel->spinAngle));
    EXPECT_FALSE(wheel->isOnclickBtnStart);
    // Which prize was drawn is not fixed here, so the expected pop-up is worked out from the
    // result the wheel stored.
    const bool coins = TurntableData::Instance().GetPropType == "Coin";
    EXPECT_TRUE(Manager().GetUIActive(coins ? UIName::UITurntableGift : UIName::UITurntableProp));
    int spinTasks = 0;
    // Each task of type 1 that stands at progress 1 adds one; more than one task may count the
    // same spin.
    for (auto& task : data.allTaskInfo) spinTasks += task.type == 1 && task.progress == 1;
    EXPECT_GT(spinTasks, 0) << "the spin counts for the spin tasks";
    EXPECT_TRUE(Sent(*sdk_, "OpenTurntable", "1"));
}

// Two states are told apart: isOnclickBtnStart blocks further presses from the moment of the
// press, while Spinning() becomes true only after the reward. The scripted SDK stays silent until
// AnswerAdvert, so the test decides how long the wait lasts.
TEST_F(Wheel, AnAdvertSpinTurnsOnlyOnceTheRewardArrives) {
    auto& player = DataManager::Instance().playerData;
    player.truntableTimes = 0;
    sdk_->SetRewardReady(true);
    auto* wheel = Open<UITurntable>(UIName::UITurntable);
    Frames(1);
    EXPECT_TRUE(Shown(wheel, "BtnStart/ImgPlay"));
    ButtonAt(wheel, "BtnStart")->onClick().Invoke();
    EXPECT_EQ(sdk_->CountOf("ShowRewardVideoAd"), 1);
    Frames(5);
    EXPECT_TRUE(wheel->isOnclickBtnStart) << "waiting for the advert";
    EXPECT_FALSE(wheel->Spinning());
    ASSERT_TRUE(sdk_->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward));
    // The answer does not act at the moment it is given; a few frames let it reach the wheel and
    // start the turn.
    Frames(3);
    EXPECT_TRUE(wheel->Spinning());
    EXPECT_EQ(player.turntableAdViews, 1);
    EXPECT_TRUE(Sent(*sdk_, "ClickTurntable", "1"));
    Seconds(3.1);
    EXPECT_FALSE(wheel->isOnclickBtnStart);
}

// No callback tells the wheel that an advert was closed without a reward. The sign it has is the
// focus coming back, after which it waits a grace period for a late reward and then frees the
// button.
TEST_F(Wheel, AnAdvertClosedWithoutARewardLeavesTheWheelUsable) {
    DataManager::Instance().playerData.truntableTimes = 0;
    sdk_->SetRewardReady(true);
    auto* wheel = Open<UITurntable>(UIName::UITurntable);
    Frames(1);
    ButtonAt(wheel, "BtnStart")->onClick().Invoke();
    Engine().SetFocus(false);  // the advert's own screen
    Frames(10);
    Engine().SetFocus(true);   // closed early: no reward comes
    Frames(2);
    EXPECT_TRUE(wheel->isOnclickBtnStart) << "a reward may still be on its way";
    // The extra tenth carries the clock past the end of the grace period, so the check does not
    // fall on its last frame.
    Seconds(UITurntable::RewardGraceSeconds + 0.1);
    EXPECT_FALSE(wheel->isOnclickBtnStart);
    ButtonAt(wheel, "BtnStart")->onClick().Invoke();
    // The count includes the first press, so 2 means exactly one new request.
    EXPECT_EQ(sdk_->CountOf("ShowRewardVideoAd"), 2) << "the next press asks for an advert again";
}

TEST_F(Wheel, NoAdvertReadyShowsTheTipAndFreesTheButton) {
    DataManager::Instance().playerData.truntableTimes = 0;
    sdk_->SetRewardReady(false);
    auto* wheel = Open<UITurntable>(UIName::UITurntable);
    Frames(1);
    // Resting where the last spin left it: a press without an advert does not snap it back.
    engine::Node* turning = wheel->GetNode().Find("ImgInTheTurntable");
    turning->SetLocalRotation(-(UITurntable::FullTurns + 100));
    ButtonAt(wheel, "BtnStart")->onClick().Invoke();
    Frames(2);
    // With no advert to wait for, the button is free after two frames, without the grace period of
    // an advert closed early.
    EXPECT_FALSE(wheel->isOnclickBtnStart);
    EXPECT_FLOAT_EQ(turning->LocalRotation(), -(UITurntable::FullTurns + 100));
    EXPECT_EQ(sdk_->CountOf("ShowRewardVideoAd"), 1) << "asked for all the same";
    ASSERT_TRUE(Manager().uiTips);
    EXPECT_EQ(Manager().uiTips->GetNode().Find("tipBg/txtTips")->GetComponent<engine::Text>()->GetText(), "No Ads");
}

// Each button gets a fresh pop-up with the coins set back to 5, so both must lead to 5 + 120 = 125
// on their own. The prize is put into TurntableData before opening, where a spin would have left
// it.
TEST_F(Wheel, TheGiftPopupPaysItsCoinsByEitherButton) {
    for (const char* button : {"BG/BtnGet", "BG/BtnClose"}) {
        auto& player = DataManager::Instance().playerData;
        player.coin = 5;
        TurntableData::Instance().GetPropType = "Coin";
        TurntableData::Instance().GetPropCount = 120;
        auto* gift = Open<UITurntableGift>(UIName::UITurntableGift);
        ASSERT_TRUE(gift);
        Frames(1);
        EXPECT_EQ(gift->GetNode().Find("BG/txtCoin")->GetComponent<engine::Text>()->GetText(), "120");
        ButtonAt(gift, button)->onClick().Invoke();
        // The button is locked at the press because the coins are added only when the icon lands;
        // a second press in between could pay twice.
        EXPECT_FALSE(ButtonAt(gift, button)->Interactable()) << "no second collect during the flight";
        EXPECT_EQ(player.coin, 5) << "credited when the icon arrives";
        Seconds(0.4);
        EXPECT_EQ(player.coin, 125) << button;
        EXPECT_FALSE(Manager().GetUIActive(UIName::UITurntableGift));
    }
}

TEST_F(Wheel, TheGiftsOffersModeClosesWithoutPaying) {
    auto& player = DataManager::Instance().playerData;
    player.coin = 5;
    TurntableData::Instance().GetPropCount = 40;
    auto* gift = Open<UITurntableGift>(UIName::UITurntableGift);
    Frames(1);
    // Switches the open pop-up to the offers mode: the amount shown becomes 500, but collecting it
    // just closes the pop-up. The coins stay at 5, so neither the 40 of the wheel nor the 500 is
    // added.
    gift->OnReceiveOffersReward(500);
    EXPECT_EQ(gift->GetNode().Find("BG/txtCoin")->GetComponent<engine::Text>()->GetText(), "500");
    ButtonAt(gift, "BG/BtnGet")->onClick().Invoke();
    Seconds(0.4);
    EXPECT_EQ(player.coin, 5);
    EXPECT_FALSE(Manager().GetUIActive(UIName::UITurntableGift));
    Open<UITurntableGift>(UIName::UITurntableGift);
    Frames(1);
    // Read through the pointer from the first opening, so the test counts on the manager keeping
    // the same pop-up object. The flag would survive in it if opening did not reset it.
    EXPECT_FALSE(gift->isOffersReward) << "each opening starts in the normal mode";
}

// The cases point straight at the counters in the player data, so that object must stay in place
// for the whole loop.
TEST_F(Wheel, ThePropPopupPaysTheRightProp) {
    auto& player = DataManager::Instance().playerData;
    struct Case {
        const char* type;
        int* field;
    } cases[] = {{"Return", &player.returnNum}, {"Prompt", &player.promptNum}, {"Refresh", &player.refreshNum}};
    for (auto c : cases) {
        // All three counters start at zero, so a sum of 4 together with 4 in the expected field
        // proves that nothing went to another prop.
        player.returnNum = player.promptNum = player.refreshNum = 0;
        TurntableData::Instance().GetPropType = c.type;
        TurntableData::Instance().GetPropCount = 4;
        auto* prop = Open<UITurntableProp>(UIName::UITurntableProp);
        ASSERT_TRUE(prop);
        Frames(1);
        EXPECT_EQ(prop->GetNode().Find("BG/txtCount")->GetComponent<engine::Text>()->GetText(), "X4");
        ButtonAt(prop, "BG/BtnClose")->onClick().Invoke();
        Seconds(0.4);
        EXPECT_EQ(*c.field, 4) << c.type;
        EXPECT_EQ(player.returnNum + player.promptNum + player.refreshNum, 4) << c.type;
        EXPECT_FALSE(Manager().GetUIActive(UIName::UITurntableProp));
    }
}

TEST_F(Wheel, APropPrizeFliesIntoThePlayButtonWhereItWillBeUsed) {
    // The wheel opens over the home screen, which has no prop counters of its own. Both fill
    // the stage, as the game's manager does.
    Manager().GetNode().rect.anchorMin = {0, 0};
    // With the anchors at opposite corners and no size of its own, the manager's node stretches
    // over its whole parent.
    Manager().GetNode().rect.anchorMax = {1, 1};
    Manager().GetNode().rect.sizeDelta = {0, 0};
    auto* home = Open<UILogin>(UIName::UILogin);
    auto* prop = Open<UITurntableProp>(UIName::UITurntableProp);
    Frames(1);
    const engine::Rect play = home->GetNode().Find("Bottom/BtnPlay")->WorldRect();
    // The three props share one target, so each of their points must lie inside the Play button,
    // compared in world space.
    for (const char* point : {"trsReturnPoint", "trsPromptPoint", "trsRefreshPoint"}) {
        const engine::Vec3 at = prop->GetNode().Find(point)->Position();
        EXPECT_TRUE(play.Contains({at.x, at.y})) << point;
    }
}

// On a taller stage (a window taller than the reference) the home's Play button sits lower
// than the template's fixed points: the icon flies to the button itself, not to a spot
// beside it.
TEST_F(Wheel, APropPrizeFindsThePlayButtonOnAStageOfAnotherShape) {
    Frames(1);
    // Both anchors at the same point make sizeDelta the full size, so the stage is exactly 720 by
    // 1560 whatever its parent measures.
    Manager().GetNode().rect.anchorMin = Manager().GetNode().rect.anchorMax = {0.5f, 0.5f};
    Manager().GetNode().rect.sizeDelta = {720, 1560};
    auto* home = Open<UILogin>(UIName::UILogin);
    Frames(1);
    for (const char* type : {"Return", "Prompt", "Refresh"}) {
        TurntableData::Instance().GetPropType = type;
        TurntableData::Instance().GetPropCount = 1;
        auto* prop = Open<UITurntableProp>(UIName::UITurntableProp);
        Frames(1);
        const engine::Rect play = home->GetNode().Find("Bottom/BtnPlay")->WorldRect();
        // TargetPosition is given in the pop-up's own space and has to be converted before it can
        // be compared with the button's world rectangle.
        const engine::Vec3 at = prop->GetNode().TransformPoint(prop->TargetPosition());
        EXPECT_TRUE(play.Contains({at.x, at.y})) << type << " lands at " << at.x << ", " << at.y;
        // Closed after each prop, so that the next one is opened anew and works out its target for
        // its own type.
        Manager().CloseUI(UIName::UITurntableProp);
        Frames(1);
    }
}

}  // namespace
}  // namespace screentest
