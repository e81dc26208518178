/*
 * Defines the table behind EventName::All, which lists the constants of the header in their
 * declaration order.
 */
#include "ui/EventName.h"


const std::array<std::string_view, 34>& EventName::All() {
    // Built once, on the first call, and the returned reference stays valid for later callers. The
    // size 34 is repeated in the header and must change in both places.
    static const std::array<std::string_view, 34> all{
        OnPlayerDataChange, GetTaskReward, EmptyPaypalEnergy, OpenFreeReward, EmptyCoinEnergy,
        LevelUp, RestartGame, IsOrganic, OnTaskTipsChange, OnFreeCoinTipsChange,
        OnFreeCashTipsChange, OnItemLotteryClick, OnStartTruntable, CashoutSuccess, OnTurntableTipsChange,
        OnTurntableImgPlayChange, OnCubeItemClick, LevelUpReceiveReward, GetTruntableNowCD, LevelFaildReturn,
        LevelFaildRevive, OnUIReceiveGet, OnUISignInCoinAnimation, OnPlayAdSignInTipsChange, OnSignInTipsChange,
        OnOnlineSignInTipsChange, OnOnlineRewardDataChange, GetSpaceShipCoinReward, GetSpaceShipPaypalReward, UseProp,
        UsePropTips, ChangeSkin, CloseOffersLoading, OpenOffersReward,
    };
    return all;
}

