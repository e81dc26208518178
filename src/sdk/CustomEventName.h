/*
 * Holds the event texts as compile-time constants, so a mistyped name fails to compile instead of
 * going out as a new event. Outside the level formats, each text equals its identifier letter for
 * letter. All gives the same texts as a list, and Format turns a level pattern into a finished
 * name. A level constant is therefore a template that has to pass through Format first, while the
 * others can be used as they stand.
 */
#pragma once
// The analytics event names the screens send; several double as advert placements.
// Every name is its own value, except the three level formats, whose "%a" is the
// player's level count and "%b" the layout number (see Format).

#include <array>
#include <string>
#include <string_view>

namespace VoreloSDK {

// The array size is part of the type All returns: 54 matches the constants from StartLoading to
// AdViewsOnlineCoin. Adding or removing a constant means changing that number and the definition
// of All together, with the entry at the same position, because the list follows declaration
// order.
struct CustomEventName {
    // These are plain pointers, so == between two of them compares addresses. Wrap one side in
    // std::string_view, the type All uses, to compare the text.
    static constexpr const char* StartLoading = "StartLoading";
    static constexpr const char* LoadingFinish = "LoadingFinish";
    static constexpr const char* OpenLogin = "OpenLogin";
    static constexpr const char* OpenMain = "OpenMain";
    static constexpr const char* StartGuide = "StartGuide";
    static constexpr const char* GuideSecond = "GuideSecond";
    static constexpr const char* GuideThird = "GuideThird";
    static constexpr const char* GuideFourth = "GuideFourth";
    static constexpr const char* OpenCashBonus = "OpenCashBonus";
    static constexpr const char* ClickCashBonus = "ClickCashBonus";
    static constexpr const char* OpenCoinBonus = "OpenCoinBonus";
    static constexpr const char* ClickCoinBonus = "ClickCoinBonus";
    static constexpr const char* OpenDailyTask = "OpenDailyTask";
    static constexpr const char* ClickDailyTask = "ClickDailyTask";
    // The spelling is part of the value: this one ends in "Faild", while the interstitial for a
    // failed level ends in "Failde".
    static constexpr const char* OpenLevelFaild = "OpenLevelFaild";
    static constexpr const char* ClickLevelFaild = "ClickLevelFaild";
    static constexpr const char* OpenLevelUp = "OpenLevelUp";
    static constexpr const char* ClickLevelUp = "ClickLevelUp";
    static constexpr const char* OpenPropTips = "OpenPropTips";
    static constexpr const char* ClickPropTips = "ClickPropTips";
    static constexpr const char* OpenSpaceShipPaypal = "OpenSpaceShipPaypal";
    static constexpr const char* ClickSpaceShipPaypal = "ClickSpaceShipPaypal";
    static constexpr const char* OpenSpaceShipCoin = "OpenSpaceShipCoin";
    static constexpr const char* ClickSpaceShipCoin = "ClickSpaceShipCoin";
    static constexpr const char* OpenTryOutSkin = "OpenTryOutSkin";
    // Written with a small "o", unlike OpenTryOutSkin, so a Click name cannot be built by swapping
    // the prefix of its Open name.
    static constexpr const char* ClickTryoutSkin = "ClickTryoutSkin";
    static constexpr const char* OpenTurntable = "OpenTurntable";
    static constexpr const char* ClickTurntable = "ClickTurntable";
    static constexpr const char* InterstitialCashBonus = "InterstitialCashBonus";
    static constexpr const char* InterstitialCoinBonus = "InterstitialCoinBonus";
    static constexpr const char* InterstitialLevelFailde = "InterstitialLevelFailde";
    static constexpr const char* InterstitialLevelUP = "InterstitialLevelUP";
    static constexpr const char* InterstitialPauseContinue = "InterstitialPauseContinue";
    static constexpr const char* InterstitialPauseReturn = "InterstitialPauseReturn";
    static constexpr const char* InterstitialPauseRestart = "InterstitialPauseRestart";
    static constexpr const char* InterstitialSpaceCoin = "InterstitialSpaceCoin";
    static constexpr const char* InterstitialSpacePaypal = "InterstitialSpacePaypal";
    static constexpr const char* InterstitialTurntable = "InterstitialTurntable";
    static constexpr const char* InterstitialWithdrawCoin = "InterstitialWithdrawCoin";
    static constexpr const char* InterstitialWithdrawPaypal = "InterstitialWithdrawPaypal";
    static constexpr const char* ClickIronSource = "ClickIronSource";
    static constexpr const char* IntoIronSource = "IntoIronSource";
    static constexpr const char* ClickTagjoy = "ClickTagjoy";
    static constexpr const char* IntoTagjoy = "IntoTagjoy";
    static constexpr const char* ClickLoginOffers = "ClickLoginOffers";
    static constexpr const char* ClickWithdrawCoinOffers = "ClickWithdrawCoinOffers";
    static constexpr const char* ClickWithdrawPaypalOffers = "ClickWithdrawPaypalOffers";
    static constexpr const char* ClickBubble = "ClickBubble";
    static constexpr const char* BubbleShowAdsSuccess = "BubbleShowAdsSuccess";
    // Format(LevelEnter, 12, 3) gives "LevelEnter_12_L3". The placeholders belong to Format:
    // printf would read "%a" as a hexadecimal floating-point conversion.
    static constexpr const char* LevelEnter = "LevelEnter_%a_L%b";
    static constexpr const char* LevelFail = "LevelFail_%a_L%b";
    static constexpr const char* LevelPass = "LevelPass_%a_L%b";
    static constexpr const char* AdViewsSignInCoin = "AdViewsSignInCoin";
    static constexpr const char* AdViewsOnlineCoin = "AdViewsOnlineCoin";

    // Every name in declaration order.
    static const std::array<std::string_view, 54>& All();

    // Replaces "%a" by levelCount and "%b" by layoutNumber in one of the level formats.
    static std::string Format(std::string_view format, int levelCount, int layoutNumber);
};

}  // namespace VoreloSDK
