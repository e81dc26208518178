/*
 * Builds fixed records for tests that write saves and read them back. Each function returns a new
 * object by value, so a test may change its record without touching another's. No clock or random
 * value goes in, so repeated calls with the same arguments give equal records.
 */
#pragma once
// Records with every field away from its default, for round trips.

#include <string>
#include <vector>

#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/SkinInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"

inline PlayerData SamplePlayer() {
    PlayerData p;
    p.level = 57;
    p.realLv = 61;
    p.coin = 12345.75f;
    // Unlike 12345.75 above, 187.33 has no exact binary form, so a text dump needs enough digits
    // to give the same float back.
    p.paypal = 187.33f;
    p.promptNum = 0;
    p.returnNum = 9;
    p.refreshNum = 2;
    p.createUserDate = "2026-01-02-03:04:05";
    p.cumulativeGameTime = "3600";
    p.gameDays = 12;
    p.reciveSignDays = 6;
    p.lastReciveSignDate = "2026-12-28-08:00:00";
    p.lastSignDate = "2026-12-29-09:30:00";
    p.AdViewsCoin = 40;
    p.AdViewsPaypal = 41;
    p.isFinishedGuide = true;
    p.isFirstReceiveCoin = false;
    p.isOrganic = false;
    p.giftCoinCanReceiveTimes = 2;
    p.lastCoinCdTime = "2026-12-29-09:31:00";
    p.truntableTimes = 0;
    p.passLv = 56;
    p.coinCardAdViews = 3;
    p.paypalCardAdViews = 4;
    p.spaceShipCoinAdViews = 5;
    p.spaceShipPaypalAdViews = 6;
    p.turntableAdViews = 7;
    p.promptAdViews = 8;
    p.refreshAdViews = 9;
    p.passRewardDoubleAdViews = 10;
    p.isFirstLogin = false;
    p.isOnMusic = false;
    p.curOnlineRewardTimer = 4000;
    p.skinID = 2;
    p.isTryOutSkin = true;
    p.tryOutSkinId = 3;
    p.isVip = true;
    // The accented letters take more than one byte each in UTF-8, so a length counted in
    // characters would differ from one counted in bytes.
    p.userId = "6f1c2d9e-0000-4a5b-9c8d-ünïcödé";
    return p;
}

inline std::vector<TaskInfo> SampleTasks() {
    return {{0, 50, "Use the item +1", 1, 1, 1, 0}, {1, 150, "Use the item +10", 0, 4, 10, 0},
            {4, 50, "complete 1 level", 2, 1, 1, 2}};
}

inline std::vector<OnlineRewardInfo> SampleOnlineRewards() {
    return {{0, 20, "x20", 600, 2}, {1, 40, "x40", 1200, 1}, {2, 60, "x60", 3600, 0}, {3, 100, "x100", 5400, 0},
            {4, 120, "", 7200, 0}};
}

inline std::vector<WithdrawalRecordInfo> SampleWithdrawals(int count = 3) {
    std::vector<WithdrawalRecordInfo> list;
    // The row number drives the values: i = 5 gives seconds 05, amount 200.5 and a last member of
    // 2. The i % 10 keeps the seconds at two digits, so dates repeat from the eleventh row on.
    for (int i = 0; i < count; ++i)
        list.push_back({i, "2026-12-29-10:00:0" + std::to_string(i % 10), i % 2 ? "" : "player@example.com",
                        200.0 + i * 0.1, i % 3});
    return list;
}

inline std::vector<SkinInfo> SampleSkins() {
    return {{0, 3, 0, 0}, {1, 4, 10000, 30}, {2, 2, 10000, 100}, {3, 1, 10000, 150}};
}
