/*
 * Gives the event names as one list and fills the level numbers into names that carry
 * placeholders.
 */
#include "sdk/CustomEventName.h"

namespace VoreloSDK {

const std::array<std::string_view, 54>& CustomEventName::All() {
    // Built on the first call and kept until the program ends, so the reference stays valid. A new
    // name needs the size raised in both places; a size too large would leave empty names at the
    // end.
    static const std::array<std::string_view, 54> all = {
        StartLoading, LoadingFinish, OpenLogin, OpenMain,
        StartGuide, GuideSecond, GuideThird, GuideFourth,
        OpenCashBonus, ClickCashBonus, OpenCoinBonus, ClickCoinBonus,
        OpenDailyTask, ClickDailyTask, OpenLevelFaild, ClickLevelFaild,
        OpenLevelUp, ClickLevelUp, OpenPropTips, ClickPropTips,
        OpenSpaceShipPaypal, ClickSpaceShipPaypal, OpenSpaceShipCoin, ClickSpaceShipCoin,
        OpenTryOutSkin, ClickTryoutSkin, OpenTurntable, ClickTurntable,
        InterstitialCashBonus, InterstitialCoinBonus, InterstitialLevelFailde, InterstitialLevelUP,
        InterstitialPauseContinue, InterstitialPauseReturn, InterstitialPauseRestart, InterstitialSpaceCoin,
        InterstitialSpacePaypal, InterstitialTurntable, InterstitialWithdrawCoin, InterstitialWithdrawPaypal,
        ClickIronSource, IntoIronSource, ClickTagjoy, IntoTagjoy,
        ClickLoginOffers, ClickWithdrawCoinOffers, ClickWithdrawPaypalOffers, ClickBubble,
        BubbleShowAdsSuccess, LevelEnter, LevelFail, LevelPass,
        AdViewsSignInCoin, AdViewsOnlineCoin,
    };
    return all;
}

std::string CustomEventName::Format(std::string_view format, int levelCount, int layoutNumber) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // "%a" becomes the level count and "%b" the layout number: "x_%a_%b" with 12 and 3 gives
        // "x_12_3". Any other "%", even one at the very end, is copied unchanged.
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 'a' || format[i + 1] == 'b')) {
            text += std::to_string(format[i + 1] == 'a' ? levelCount : layoutNumber);
            // Skips the placeholder's letter, which would otherwise follow the number.
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

}  // namespace VoreloSDK
