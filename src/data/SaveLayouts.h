#pragma once
// The members of each saved record class by name, in declaration order: the one list
// that the binary files, the JSON form of the save tool and the tests all walk.

#include <string_view>
#include <tuple>

#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/SkinInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"

template <class R, class T>
struct Field {
    std::string_view name;
    T R::*member;
};

template <class R, class T>
constexpr Field<R, T> MakeField(std::string_view name, T R::*member) {
    return {name, member};
}

template <class R>
struct Layout;

// Calls f(field) for every field of R in declaration order.
template <class R, class F>
constexpr void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, Layout<R>::fields);
}

template <class R>
constexpr size_t FieldCount() {
    return std::tuple_size_v<std::remove_cvref_t<decltype(Layout<R>::fields)>>;
}

template <>
struct Layout<PlayerData> {
    static constexpr std::string_view className = "PlayerData";
    static constexpr auto fields = std::make_tuple(
        MakeField("level", &PlayerData::level),
        MakeField("realLv", &PlayerData::realLv),
        MakeField("coin", &PlayerData::coin),
        MakeField("paypal", &PlayerData::paypal),
        MakeField("promptNum", &PlayerData::promptNum),
        MakeField("returnNum", &PlayerData::returnNum),
        MakeField("refreshNum", &PlayerData::refreshNum),
        MakeField("createUserDate", &PlayerData::createUserDate),
        MakeField("cumulativeGameTime", &PlayerData::cumulativeGameTime),
        MakeField("gameDays", &PlayerData::gameDays),
        MakeField("reciveSignDays", &PlayerData::reciveSignDays),
        MakeField("lastReciveSignDate", &PlayerData::lastReciveSignDate),
        MakeField("lastSignDate", &PlayerData::lastSignDate),
        MakeField("AdViewsCoin", &PlayerData::AdViewsCoin),
        MakeField("AdViewsPaypal", &PlayerData::AdViewsPaypal),
        MakeField("isFinishedGuide", &PlayerData::isFinishedGuide),
        MakeField("isFirstReceiveCoin", &PlayerData::isFirstReceiveCoin),
        MakeField("isFirstReceivePaypal", &PlayerData::isFirstReceivePaypal),
        MakeField("isOrganic", &PlayerData::isOrganic),
        MakeField("giftCoinReceiveTimes", &PlayerData::giftCoinReceiveTimes),
        MakeField("giftCoinCanReceiveTimes", &PlayerData::giftCoinCanReceiveTimes),
        MakeField("giftPaypalReceiveTimes", &PlayerData::giftPaypalReceiveTimes),
        MakeField("giftPaypalCanReceiveTimes", &PlayerData::giftPaypalCanReceiveTimes),
        MakeField("lastCoinCdTime", &PlayerData::lastCoinCdTime),
        MakeField("lastPaypalCdTime", &PlayerData::lastPaypalCdTime),
        MakeField("truntableTimes", &PlayerData::truntableTimes),
        MakeField("passLv", &PlayerData::passLv),
        MakeField("coinCardAdViews", &PlayerData::coinCardAdViews),
        MakeField("paypalCardAdViews", &PlayerData::paypalCardAdViews),
        MakeField("spaceShipCoinAdViews", &PlayerData::spaceShipCoinAdViews),
        MakeField("spaceShipPaypalAdViews", &PlayerData::spaceShipPaypalAdViews),
        MakeField("turntableAdViews", &PlayerData::turntableAdViews),
        MakeField("promptAdViews", &PlayerData::promptAdViews),
        MakeField("refreshAdViews", &PlayerData::refreshAdViews),
        MakeField("passRewardDoubleAdViews", &PlayerData::passRewardDoubleAdViews),
        MakeField("isFirstLogin", &PlayerData::isFirstLogin),
        MakeField("isOnSound", &PlayerData::isOnSound),
        MakeField("isOnMusic", &PlayerData::isOnMusic),
        MakeField("curOnlineRewardTimer", &PlayerData::curOnlineRewardTimer),
        MakeField("skinID", &PlayerData::skinID),
        MakeField("isTryOutSkin", &PlayerData::isTryOutSkin),
        MakeField("tryOutSkinId", &PlayerData::tryOutSkinId),
        MakeField("isFinishOffers", &PlayerData::isFinishOffers),
        MakeField("isRated", &PlayerData::isRated),
        MakeField("isVip", &PlayerData::isVip),
        MakeField("userId", &PlayerData::userId));
};

template <>
struct Layout<TaskInfo> {
    static constexpr std::string_view className = "TaskInfo";
    static constexpr auto fields = std::make_tuple(
        MakeField("id", &TaskInfo::id),
        MakeField("coinNum", &TaskInfo::coinNum),
        MakeField("missionDetails", &TaskInfo::missionDetails),
        MakeField("state", &TaskInfo::state),
        MakeField("progress", &TaskInfo::progress),
        MakeField("target", &TaskInfo::target),
        MakeField("type", &TaskInfo::type));
};

template <>
struct Layout<OnlineRewardInfo> {
    static constexpr std::string_view className = "OnlineRewardInfo";
    static constexpr auto fields = std::make_tuple(
        MakeField("id", &OnlineRewardInfo::id),
        MakeField("coinNum", &OnlineRewardInfo::coinNum),
        MakeField("missionDetails", &OnlineRewardInfo::missionDetails),
        MakeField("targetTime", &OnlineRewardInfo::targetTime),
        MakeField("state", &OnlineRewardInfo::state));
};

template <>
struct Layout<WithdrawalRecordInfo> {
    static constexpr std::string_view className = "WithdrawalRecordInfo";
    static constexpr auto fields = std::make_tuple(
        MakeField("id", &WithdrawalRecordInfo::id),
        MakeField("time", &WithdrawalRecordInfo::time),
        MakeField("account", &WithdrawalRecordInfo::account),
        MakeField("amount", &WithdrawalRecordInfo::amount),
        MakeField("state", &WithdrawalRecordInfo::state));
};

template <>
struct Layout<SkinInfo> {
    static constexpr std::string_view className = "SkinInfo";
    static constexpr auto fields = std::make_tuple(
        MakeField("id", &SkinInfo::id),
        MakeField("state", &SkinInfo::state),
        MakeField("coin", &SkinInfo::coin),
        MakeField("level", &SkinInfo::level));
};
