#pragma once
// The game-server client: start-up registration with the SDK server, error reports,
// accounts, the game-server list and login, nickname, server clock, content updates and
// store pages; and its data services: cloud save, level data, leaderboards, mail,
// notices, gift cards, orders, feedback, action logs and events.
//
// Every operation signs its parameters, posts them with the shared HTTP transport (its
// own key, time-out and host "VorFW") and answers through a callback on the main thread,
// (ok, reply) unless its declaration says otherwise. Operations on the chosen game server
// need Login_Server first. Main thread only.
//
// Sections: records · state · transport · start-up, accounts, servers · updates and
// store · cloud save and level data · leaderboards · mail, notices, cards, orders, logs.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ActionLog.h"
#include "framework/PMData.h"
#include "sdk/Http.h"

namespace engine {
class Component;
}

namespace VoreloFW {

class VorFW;

class Network {
public:
    using Json = nlohmann::json;
    using Reply = std::optional<Json>;
    using Callback = std::function<void(bool ok, const Reply& reply)>;
    using Form = VoreloSDK::Http::Form;
    using Params = std::map<std::string, std::string>;

    // --- records
    struct UserData {
        std::string sid, scode, username, pwd, kf, country, continent, serip, paramsip, nickname, uid, secret, savepwd;
        std::int32_t savever = 0, icon = 0, iconk = 0;
        std::string channel;
    };
    struct GameInitState {
        bool options1 = false;
        bool needUpdate = false;
        std::string storeid;
        std::int32_t updatelevel = 0;
    };
    struct UpdateList {
        std::int32_t ver = 0;
        std::string abname;
    };
    struct DownloadData {
        std::int32_t index = 0, FileCount = 0;
        std::string ABName;
        std::int64_t Downloaded = 0, Total = 0;
    };
    struct Order {
        std::string sdk = "2", scode = "scode", username = "username";
        std::int64_t setup = 0;
        std::string channel = "channel", version = "1.0.0", order = "订单号", openid, libaoid = "0", proid;
        std::string Text() const;  // the ten values joined by "||"
    };

    static Network& instance();  // the installed FrameworkState's
    // A report travels in the query, which servers cap (8 KiB for cpp-httplib's): its text
    // is cut to this many bytes, which even escaped as %XX stays within it.
    static constexpr std::size_t MaxErrorLogBytes = 2000;

    Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // --- state
    bool& Pause;
    bool& IsPauseRequest;
    // The player's credential from Login or Register: kept in memory for the run only,
    // never written to a file, a log line or an error report.
    std::string token;
    UserData userdata;
    std::optional<Json> server_list;
    std::int64_t cursertime = 0, day_end = 0, day_end_last = 0, week_end = 0, week_end_last = 0, month_end = 0;
    std::map<std::string, Json> dicLevelData;
    std::map<std::string, std::int64_t> pmFetchTimes;
    std::map<std::string, PMData> tempRankData;
    Json verlist = Json::array();
    bool needUpdate = false;
    std::string storeid;
    std::int32_t updatelevel = 0;
    std::optional<GameInitState> gameInitState;
    std::function<void(const GameInitState&)> gameInitCallback;
    std::int64_t levelDataFetchTime = 0, levelDataCacheTime = 0;

    // Back to the state of a new client (tests; a new player on the developer scene).
    void Reset();

    // --- transport: the shared HTTP client's operations with this client's key
    static std::string md5(const std::string& text);
    std::string Form_to_Http(const Params& form, const std::vector<std::string>& exclude = {}) const;
    Reply Http_to_Json(const std::string& text, std::int64_t time, bool unescape = false) const;
    void Post(const std::string& url, std::int64_t time, std::int32_t retry, const std::optional<Form>& form,
              Callback callback);
    void Post(const std::string& url, std::int64_t time, std::int32_t retry, const std::optional<Form>& form,
              const std::string& cachekey, Callback callback);
    void Post(const std::string& url, std::int64_t time, const std::optional<Form>& form, Callback callback);
    void Post(const std::string& url, const std::optional<Form>& form, const std::string& cachekey, Callback callback);
    void Post(const std::string& url, const std::optional<Form>& form, VoreloSDK::Http::TextCallback callback);
    std::int32_t GetCacheTime(const std::string& key) const;
    Reply GetCacheData(const std::string& key) const;
    void ClearCache(const std::string& key) const;
    bool SaveCache(const std::string& key, const Json& data) const;
    bool SaveCache(const std::string& key, const std::string& text, bool sign = true) const;
    void DownloadFile(const std::string& url, const std::string& filePath, VoreloSDK::Http::ProgressCallback progress,
                      VoreloSDK::Http::FailureCallback failed = nullptr);
    static std::int64_t GetCurTime();
    // {"errorcode": code, "error": message, else "您的网络不稳定"}
    static Json NetworkFailure(std::int32_t code, const std::string& message = {});
    static std::int64_t RequestTime();  // GetCurTime() plus the protocol's offset
    // The reply's "code", read leniently; nothing without a reply or such a field.
    static std::optional<std::int64_t> ReplyCode(const Reply& reply);
    // The failure an answered request stands for when its reply cannot be read: Unknown
    // when it failed verification, Fail when it has no readable "code"; none when it can
    // be read. Callers hear such a reply as that failure, never as success.
    static std::optional<Json> Unreadable(const Reply& reply);
    VorFW* FW();  // the host, created when missing; null only without an engine
    static engine::Component* Host();  // the same, as the transport runs its routines on it
    int InFlight() const { return transport_.InFlight(); }

    // --- start-up, accounts, servers
    void GameInit();
    void GetGameInitState(std::function<void(const GameInitState&)> callback);
    void SendErrorLog(const std::string& text);
    void Login(const std::string& uname, const std::string& pwd, Callback callback);
    void Register(const std::string& uname, const std::string& pwd, Callback callback);
    void GetServerList(Callback callback);
    void Login_Server(std::string scode, Callback callback);
    void SetNickname(const std::string& nickname, Callback callback);
    void GetServerTime(Callback callback);

    // --- updates and store
    void GetExcel(const std::string& code, Callback callback);
    void CheckUpdate(const std::string& code, std::function<void(bool ok, const std::vector<UpdateList>&)> callback);
    void DownloadUpdate(std::vector<UpdateList> list, std::function<void(const DownloadData&)> callback,
                        std::int32_t index = 0);
    void JumpToAppStore();
    void JumpToUpdate();
    void RateToOther(const std::string& packageId, const std::string& storePackage);
    static std::string GetLocale();
    static std::string GetApkInfo();

    // --- cloud save and level data
    void SaveData(const Json& data, Callback callback, const std::optional<Params>& extra = std::nullopt);
    void LoadData(std::function<void(bool ok, const Reply& reply, const Reply& object)> callback);
    void GetLevelConfig(const std::string& mode, std::int64_t start, std::int64_t limit, std::int64_t group,
                        Callback callback);
    Reply GetLevelByNum(const std::string& mode, std::int64_t levelnum) const;
    void GetLevelData(const std::string& code, std::int32_t maxAge, Callback callback);
    void SaveLevel(const std::string& id, const std::string& ldata, const Params& extra, Callback callback);
    void LoadLevel(const std::string& id, Callback callback);

    // --- leaderboards
    void UploadPM(std::int32_t pmtype, std::int64_t ceng, std::int64_t end, Callback callback);
    void UploadPM(std::int32_t pmtype, std::int64_t ceng, std::int64_t end, const std::string& ext1, Callback callback);
    void UploadPM(std::int32_t pmtype, std::int64_t ceng, std::int64_t end, const std::string& ext1,
                  const std::string& ext2, Callback callback, std::int32_t pmlimit);
    void GetPM(std::int32_t pmtype, const std::string& country, const std::string& continent, Callback callback,
               bool needsum, std::int32_t count, std::int32_t start);
    void GetPMHist(std::int32_t pmtype, std::int64_t end, const std::string& country, const std::string& continent,
                   Callback callback, std::int32_t count, std::int32_t start);
    void GetPMCache(std::int32_t maxAge, std::int32_t pmtype, const std::string& country,
                    const std::string& continent, Callback callback, bool needsum, std::int32_t count,
                    std::int32_t start);
    void GetMatch(std::int32_t pmtype, std::int32_t ceng, const std::string& country, const std::string& continent,
                  Callback callback, std::int32_t count);
    void MergeRankData(const std::string& key, const Json& reply);
    const PMData* GetTempRankData(std::int32_t pmtype, const std::string& country, const std::string& continent) const;
    const PMData* GetTempRankDataHist(std::int32_t pmtype, const std::string& country,
                                      const std::string& continent) const;
    bool ClearTempRankData(std::int32_t pmtype, const std::string& country, const std::string& continent,
                           std::int32_t start, std::int32_t count);
    bool ClearTempRankDataHist(std::int32_t pmtype, const std::string& country, const std::string& continent,
                               std::int32_t start, std::int32_t count);
    static std::string CacheKey(std::int32_t pmtype, std::int32_t start, std::int32_t count,
                                const std::string& country, const std::string& continent);
    static std::string MergeKey(std::int32_t pmtype, const std::string& country, const std::string& continent);

    // --- mail, notices, cards, orders, feedback, logs, events
    void GetMail(std::int64_t lasttime, Callback callback);
    void GetMail(std::int64_t lasttime, const std::string& lang, Callback callback);
    void GetNotice(std::int64_t lasttime, Callback callback);
    void GetNotice(std::int64_t lasttime, const std::string& lang, Callback callback);
    void LibaoCard(const std::string& code, Callback callback);
    void NewPayOrder(const Order& order, Callback callback);
    void Feedback(const std::string& adid, const std::string& msg, Callback callback);
    void Feedback(const std::string& adid, const std::string& msg, const std::string& mail, Callback callback);
    void UploadLog(const std::vector<ActionLog>& logs, Callback callback);
    void GetHuodong(std::int64_t last, Callback callback);

private:
    // A call that acts for the player: the credential rides as the body field "t", signed
    // in its sorted place with the rest but kept out of the query (as the save is), so that
    // it never shows in an address a server or proxy logs. exclude names the other signed
    // fields that travel in body.
    struct PlayerRequest {
        std::string query;
        Form body;
    };
    PlayerRequest ForPlayer(Params params, Form body = {}, std::vector<std::string> exclude = {}) const;
    // The address of a game-server endpoint: chosen server, path, "&sip=", signed query.
    std::string GameServerUrl(const std::string& path, const std::string& query) const;
    // A leaderboard request on the game server; `done` hears every outcome, code 0 for none.
    void RankRequest(const std::string& path, const Params& params, bool forPlayer,
                     std::function<void(bool ok, const Reply& reply, std::int64_t code)> done);
    Params PageParams(std::int32_t pmtype, const std::string& country, const std::string& continent, bool needsum,
                      std::int32_t count, std::int32_t start) const;
    // time, pkg, ver and the player's identity, as feedback and action logs send them.
    Params PlayerParams(std::int64_t time) const;
    static void RankReply(const Callback& callback, bool ok, const Reply& reply, std::int64_t code);
    static Params Common(std::int64_t time, std::initializer_list<const char*> names);

    VoreloSDK::Http transport_;
};

}  // namespace VoreloFW
