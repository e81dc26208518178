/*
 * Gives the string keys by which UIManager finds its screens. Create appends a key to the template
 * path, asks the copy's root for a component of that name and caches it under the same key.
 * TopScreen later looks screens up by their node's name, so node, template, class and key must
 * agree to the letter.
 */
#pragma once
// The screen names. A screen's name is also its template's resource name (under
// DataPath::UIPath) and the registered class name of the component at the template's root.

#include <string_view>

struct UIName {
    static constexpr std::string_view UICashBonus = "UICashBonus";
    static constexpr std::string_view UICoinBonus = "UICoinBonus";
    static constexpr std::string_view UIDailyTask = "UIDailyTask";
    static constexpr std::string_view UILevelUpTip = "UILevelUpTip";
    static constexpr std::string_view UILoading = "UILoading";
    // TopPopup leaves this screen out, and Escape on it acts as the back key, where a second press
    // within a second saves and quits.
    static constexpr std::string_view UILogin = "UILogin";
    static constexpr std::string_view UIMain = "UIMain";
    // Passed over when UIManager looks for the top screen, as are UITips and UIRewardAnimation, so
    // Escape and Enter reach the screen below.
    static constexpr std::string_view UIMainAllButton = "UIMainAllButton";
    static constexpr std::string_view UINotice = "UINotice";
    // Its component must implement UIManager::PropTipsScreen, or ShowPropTips logs an error and
    // passes no id.
    static constexpr std::string_view UIPropTips = "UIPropTips";
    static constexpr std::string_view UIRewardAnimation = "UIRewardAnimation";
    static constexpr std::string_view UISetting = "UISetting";
    static constexpr std::string_view UISpaceShip = "UISpaceShip";
    static constexpr std::string_view UISpaceShipCoin = "UISpaceShipCoin";
    static constexpr std::string_view UISpaceShipPaypal = "UISpaceShipPaypal";
    static constexpr std::string_view UITips = "UITips";
    static constexpr std::string_view UITurntable = "UITurntable";
    // Its component must implement UIManager::OffersRewardScreen to receive the offers reward.
    static constexpr std::string_view UITurntableGift = "UITurntableGift";
    static constexpr std::string_view UITurntableProp = "UITurntableProp";
    static constexpr std::string_view UIWithdarwCoin = "UIWithdarwCoin";
    static constexpr std::string_view UIWithdarwPaypal = "UIWithdarwPaypal";
    static constexpr std::string_view UIPause = "UIPause";
    static constexpr std::string_view UILevelFailde = "UILevelFailde";
    static constexpr std::string_view UISignIn = "UISignIn";
    static constexpr std::string_view UIWithdrawalRecord = "UIWithdrawalRecord";
    static constexpr std::string_view UISkin = "UISkin";
    static constexpr std::string_view UITryOutSkin = "UITryOutSkin";
    static constexpr std::string_view UIOffers = "UIOffers";
    static constexpr std::string_view UIRate = "UIRate";
    static constexpr std::string_view UIFeedback = "UIFeedback";
    static constexpr std::string_view UINoNetwork = "UINoNetwork";
    static constexpr std::string_view UINoAds = "UINoAds";
};

