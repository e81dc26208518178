/*
 * Supplies the string keys under which EventManager registers and raises handlers. Going through a
 * constant turns a misspelt key into a compile error, whereas DispatchEvent returns without a word
 * when no list exists for a name. All() offers the same keys as a table, but nothing ties the two
 * together: a new constant must also be entered in the table in EventName.cpp and the array size
 * raised.
 */
#pragma once
// The catalogue of event names the game raises and listens to. Each value is exactly
// its member name; names nobody raises or handles stay reserved.

#include <array>
#include <string_view>


// The views point at string literals, so they stay valid for the whole run and can be kept without
// copying. MainThreadDispatchEvent takes a std::string, to which a string_view does not convert by
// itself: write std::string(EventName::LevelUp) there.
struct EventName {
    static constexpr std::string_view OnPlayerDataChange = "OnPlayerDataChange";
    static constexpr std::string_view GetTaskReward = "GetTaskReward";
    static constexpr std::string_view EmptyPaypalEnergy = "EmptyPaypalEnergy";
    static constexpr std::string_view OpenFreeReward = "OpenFreeReward";
    static constexpr std::string_view EmptyCoinEnergy = "EmptyCoinEnergy";
    static constexpr std::string_view LevelUp = "LevelUp";
    static constexpr std::string_view RestartGame = "RestartGame";
    static constexpr std::string_view IsOrganic = "IsOrganic";
    static constexpr std::string_view OnTaskTipsChange = "OnTaskTipsChange";
    static constexpr std::string_view OnFreeCoinTipsChange = "OnFreeCoinTipsChange";
    static constexpr std::string_view OnFreeCashTipsChange = "OnFreeCashTipsChange";
    static constexpr std::string_view OnItemLotteryClick = "OnItemLotteryClick";
    // The spelling is part of the key: "Truntable" here and "Turntable" in OnTurntableTipsChange
    // are different strings.
    static constexpr std::string_view OnStartTruntable = "OnStartTruntable";
    static constexpr std::string_view CashoutSuccess = "CashoutSuccess";
    static constexpr std::string_view OnTurntableTipsChange = "OnTurntableTipsChange";
    static constexpr std::string_view OnTurntableImgPlayChange = "OnTurntableImgPlayChange";
    static constexpr std::string_view OnCubeItemClick = "OnCubeItemClick";
    static constexpr std::string_view LevelUpReceiveReward = "LevelUpReceiveReward";
    static constexpr std::string_view GetTruntableNowCD = "GetTruntableNowCD";
    static constexpr std::string_view LevelFaildReturn = "LevelFaildReturn";
    static constexpr std::string_view LevelFaildRevive = "LevelFaildRevive";
    static constexpr std::string_view OnUIReceiveGet = "OnUIReceiveGet";
    static constexpr std::string_view OnUISignInCoinAnimation = "OnUISignInCoinAnimation";
    static constexpr std::string_view OnPlayAdSignInTipsChange = "OnPlayAdSignInTipsChange";
    static constexpr std::string_view OnSignInTipsChange = "OnSignInTipsChange";
    static constexpr std::string_view OnOnlineSignInTipsChange = "OnOnlineSignInTipsChange";
    static constexpr std::string_view OnOnlineRewardDataChange = "OnOnlineRewardDataChange";
    static constexpr std::string_view GetSpaceShipCoinReward = "GetSpaceShipCoinReward";
    static constexpr std::string_view GetSpaceShipPaypalReward = "GetSpaceShipPaypalReward";
    // A name carries no parameter types; DispatchEvent compares them at run time. A handler added
    // with AddEvent<int> fits a dispatch with 3, but not one with 3.0f.
    static constexpr std::string_view UseProp = "UseProp";
    static constexpr std::string_view UsePropTips = "UsePropTips";
    static constexpr std::string_view ChangeSkin = "ChangeSkin";
    static constexpr std::string_view CloseOffersLoading = "CloseOffersLoading";
    static constexpr std::string_view OpenOffersReward = "OpenOffersReward";

    // Every member, in table order.
    static const std::array<std::string_view, 34>& All();
};

