// The save-file record classes as the game's C# build declares them; compiled into an
// assembly named Assembly-CSharp, since BinaryFormatter resolves types by assembly name.
using System;

[Serializable]
public class PlayerData {
    public int level = 1;
    public int realLv = 1;
    public float coin = 0;
    public float paypal = 0;
    public int promptNum = 3;
    public int returnNum = 3;
    public int refreshNum = 3;
    public string createUserDate = "";
    public string cumulativeGameTime = "";
    public int gameDays = 0;
    public int reciveSignDays = 0;
    public string lastReciveSignDate = "";
    public string lastSignDate = "";
    public int AdViewsCoin = 0;
    public int AdViewsPaypal = 0;
    public bool isFinishedGuide = false;
    public bool isFirstReceiveCoin = true;
    public bool isFirstReceivePaypal = true;
    public bool isOrganic = true;
    public int giftCoinReceiveTimes = 0;
    public int giftCoinCanReceiveTimes = 5;
    public int giftPaypalReceiveTimes = 0;
    public int giftPaypalCanReceiveTimes = 5;
    public string lastCoinCdTime = "";
    public string lastPaypalCdTime = "";
    public int truntableTimes = 1;
    public int passLv = 0;
    public int coinCardAdViews = 0;
    public int paypalCardAdViews = 0;
    public int spaceShipCoinAdViews = 0;
    public int spaceShipPaypalAdViews = 0;
    public int turntableAdViews = 0;
    public int promptAdViews = 0;
    public int refreshAdViews = 0;
    public int passRewardDoubleAdViews = 0;
    public bool isFirstLogin = true;
    public bool isOnSound = true;
    public bool isOnMusic = true;
    public int curOnlineRewardTimer = 0;
    public int skinID = 0;
    public bool isTryOutSkin = false;
    public int tryOutSkinId = 0;
    public bool isFinishOffers = false;
    public bool isRated = false;
    public bool isVip = false;
    public string userId = "";
}

[Serializable]
public class TaskInfo {
    public int id;
    public int coinNum;
    public string missionDetails;
    public int state;
    public int progress;
    public int target;
    public int type;
}

[Serializable]
public class OnlineRewardInfo {
    public int id;
    public int coinNum;
    public string missionDetails;
    public int targetTime;
    public int state;
}

[Serializable]
public class WithdrawalRecordInfo {
    public int id;
    public string time;
    public string account;
    public double amount;
    public int state;
}

[Serializable]
public class SkinInfo {
    public int id;
    public int state;
    public int coin;
    public int level;
}
