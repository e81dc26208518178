#pragma once
// The player record: one per install, saved whole to the player file. Member order is
// the order of the members in that file.

#include <string>

struct PlayerData {
    // Far past any real play; a file with more is damaged, and the next win must not wrap.
    static constexpr int kMaxLevel = 1'000'000;

    int level = 1;
    int realLv = 1;
    float coin = 0;
    float paypal = 0;
    int promptNum = 3;
    int returnNum = 3;
    int refreshNum = 3;
    std::string createUserDate;
    std::string cumulativeGameTime;
    int gameDays = 0;
    int reciveSignDays = 0;
    std::string lastReciveSignDate;
    std::string lastSignDate;
    int AdViewsCoin = 0;
    int AdViewsPaypal = 0;
    bool isFinishedGuide = false;
    bool isFirstReceiveCoin = true;
    bool isFirstReceivePaypal = true;
    bool isOrganic = true;
    int giftCoinReceiveTimes = 0;
    int giftCoinCanReceiveTimes = 5;
    int giftPaypalReceiveTimes = 0;
    int giftPaypalCanReceiveTimes = 5;
    std::string lastCoinCdTime;
    std::string lastPaypalCdTime;
    int truntableTimes = 1;
    int passLv = 0;
    int coinCardAdViews = 0;
    int paypalCardAdViews = 0;
    int spaceShipCoinAdViews = 0;
    int spaceShipPaypalAdViews = 0;
    int turntableAdViews = 0;
    int promptAdViews = 0;
    int refreshAdViews = 0;
    int passRewardDoubleAdViews = 0;
    bool isFirstLogin = true;
    bool isOnSound = true;
    bool isOnMusic = true;
    int curOnlineRewardTimer = 0;
    int skinID = 0;
    bool isTryOutSkin = false;
    int tryOutSkinId = 0;
    bool isFinishOffers = false;
    bool isRated = false;
    bool isVip = false;
    std::string userId;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
