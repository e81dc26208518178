// Network: cloud save and load, level configuration with its local merge cache, the
// level-pass data, and single levels.

#include <cstdlib>

#include "engine/Log.h"
#include "framework/Config.h"
#include "framework/ErrorCode.h"
#include "framework/Network.h"
#include "framework/SaveFile.h"
#include "framework/ServerConfig.h"
#include "sdk/ReplyFields.h"

namespace VoreloFW {
namespace {

using engine::Log;
using VoreloSDK::ReplyInt;
using VoreloSDK::ReplyText;

// Moves player saves and level data between the server, memory and the local cache. LoadData takes
// the save version and password from the reply into userdata, and SaveData sends them with the
// next upload. GetLevelConfig keeps one level list per mode in dicLevelData: it fills it from the
// cache, trims it to the requested window, merges the reply and stores the result. GetLevelByNum
// searches only that memory, so GetLevelConfig has to have filled the mode first. GetLevelData
// judges freshness by its own pair of times, while SaveLevel and LoadLevel keep no local state.
constexpr const char* SaveKey = "gamedata_data";

// Gives each mode its own cache entry; mode "tower" becomes "towerlevelDataV1".
std::string LevelCacheKey(const std::string& mode) { return mode + "levelDataV1"; }

// Returns a pointer into data, or nullptr when "list" is missing or no array. Replacing data or
// its list makes the pointer invalid.
Network::Json* LevelList(Network::Json& data) {
    auto list = data.find("list");
    return list != data.end() && list->is_array() ? &*list : nullptr;
}

}  // namespace

void Network::SaveData(const Json& data, Callback callback, const std::optional<Params>& extra) {
    // An empty server address is taken as not logged in. The check comes first, so a refused call
    // leaves the save version as it was.
    if (ServerConfig::cur_serverurl().empty()) {
        Log::Warning("尚未登陆,无法上传档案");
        if (callback) callback(false, NetworkFailure(ErrorCode::Empty, "尚未登陆,无法上传档案"));
        return;
    }
    // Raised before sending and not lowered on failure, so each attempt carries its own number:
    // from 7, a failed upload sends 8 and the next one 9. A successful LoadData replaces it with
    // the server's number.
    ++userdata.savever;
    // SaveKey must be the same here and in LoadData, where SaveFile::Read gets it to decode the
    // text.
    const std::string file = SaveFile::Write(SaveKey, data);
    auto time = RequestTime();
    auto params = Common(time, {"time"});
    params.insert({{"secret", userdata.secret},
                   {"mname", userdata.username},
                   {SaveKey, file},
                   {"gamedata_skill", ""},
                   {"gamedata_mer", ""},
                   {"gamedata_bag", ""},
                   {"gamedata_bag2", ""},
                   {"gamedata_savever", std::to_string(userdata.savever)},
                   {"gamedata_pid", Common(time, {"pid"})["pid"]},
                   {"gamedata_ver", Common(time, {"ver"})["ver"]},
                   {"gamedata_pkg", Common(time, {"pkg"})["pkg"]},
                   {"gamedata_pwd", userdata.savepwd}});
    // Assignment through operator[] lets extra replace a field set above, which insert would not
    // do. It has to happen before ForPlayer builds the request from params.
    if (extra)
        for (const auto& [name, value] : *extra) params[name] = value;
    auto request = ForPlayer(params, Form{{SaveKey, file}}, {SaveKey});
    Post(GameServerUrl(ServerConfig::savedataurl, request.query), time, 15, request.body,
         [callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!callback) return;
             // A transport failure skips this check and the next one and reaches the last line,
             // which passes on ok as false with the reply as it came.
             if (auto bad = ok ? Unreadable(reply) : std::nullopt) return callback(false, *bad);
             if (ok && ReplyCode(reply) == -2) {
                 auto ver = ReplyText(*reply, "ver");
                 // Code -2 is a Resubmit failure only when "ver" is missing, empty or "1". With
                 // any other value, such as "2", the reply goes to the caller as a success.
                 if (!ver || ver->empty() || *ver == "1")
                     return callback(false, NetworkFailure(ErrorCode::Resubmit, "此帐号已在其它设备登陆"));
             }
             // Here ok means that a readable reply arrived, not that the save was accepted; the
             // caller has to look at the code.
             callback(ok, reply);
         });
}

// The callback gets the raw reply and, as a third argument, the decoded save.
void Network::LoadData(std::function<void(bool ok, const Reply& reply, const Reply& object)> callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time"});
    params.insert({{"secret", userdata.secret}, {"mname", userdata.username}, {"pwd", userdata.savepwd}});
    auto request = ForPlayer(params);
    Post(GameServerUrl(ServerConfig::loaddataurl, request.query), time, 15, request.body,
         [this, callback = std::move(callback)](bool ok, const Reply& reply) {
             // Without a callback the handler stops here, so userdata is not updated either.
             if (!callback) return;
             if (!ok) return callback(false, NetworkFailure(ErrorCode::NoNetwork), std::nullopt);
             auto code = ReplyCode(reply);
             if (code == 1) {
                 // Version and password are taken over before the save is decoded, so they stay
                 // changed even if decoding fails. A missing version counts as 0.
                 userdata.savever = static_cast<std::int32_t>(ReplyInt(*reply, "gamedata_savever").value_or(0));
                 userdata.savepwd = ReplyText(*reply, "gamedata_pwd").value_or("");
                 auto object = SaveFile::Read(SaveKey, ReplyText(*reply, SaveKey).value_or(""));
                 if (!object) return callback(false, NetworkFailure(ErrorCode::Fail, "存档无法读取"), std::nullopt);
                 return callback(true, reply, object);
             }
             // Code -1 is a success with neither reply nor object, so the caller must test the
             // object before using it. The password is still taken over, but the version stays as
             // it was.
             if (code == -1) {
                 userdata.savepwd = ReplyText(*reply, "gamedata_pwd").value_or("");
                 return callback(true, std::nullopt, std::nullopt);
             }
             // Reported as NoNetwork although a reply did arrive; only the message sets it apart
             // from a transport failure.
             if (code == -2)
                 return callback(false, NetworkFailure(ErrorCode::NoNetwork, "您的网络不稳定,与服务器断开连接 1003"),
                                 std::nullopt);
             callback(false, NetworkFailure(reply ? ErrorCode::Fail : ErrorCode::Unknown), std::nullopt);
         });
}

void Network::GetLevelConfig(const std::string& mode, std::int64_t start, std::int64_t limit, std::int64_t group,
                             Callback callback) {
    // The cache is read only while the mode has no entry in memory; after that memory takes
    // precedence.
    if (!dicLevelData.contains(mode))
        if (auto cached = GetCacheData(LevelCacheKey(mode))) dicLevelData[mode] = *cached;
    // Start values for the max and min below. They are sent unchanged when no held level falls in
    // the window.
    std::int64_t lastend = -1, updtime = -1, laststart = 9999999;
    Json* data = dicLevelData.contains(mode) ? &dicLevelData[mode] : nullptr;
    Json* list = data ? LevelList(*data) : nullptr;
    // An empty list counts as holding nothing, so a reply with code 1 will replace the whole entry
    // instead of being merged.
    if (!list || list->empty()) data = list = nullptr;
    if (list) {
        // Runs backwards so that an erase does not shift elements still to be visited.
        for (auto i = static_cast<std::ptrdiff_t>(list->size()) - 1; i >= 0; --i) {
            const Json& element = (*list)[static_cast<std::size_t>(i)];
            auto level = element.is_object() ? ReplyInt(element, "levelnum") : std::nullopt;
            // The window reaches from start - 2 up to, but not including, start + limit. Start 10
            // and limit 5 keep levels 8 to 14, so a list of 3, 8, 12 and 20 shrinks to 8 and 12
            // and sends laststart 8 and lastend 12.
            if (level && *level >= start - 2 && *level < start + limit) {
                updtime = std::max(updtime, ReplyInt(element, "updtime").value_or(-1));
                lastend = std::max(lastend, *level);
                laststart = std::min(laststart, *level);
            } else if (list->size() > 1) {
                // Trims the copy in memory at once, before any reply. The size test spares the
                // last remaining element even outside the window, so the list never becomes empty
                // here.
                list->erase(static_cast<std::size_t>(i));
            }
        }
    }
    auto time = RequestTime();
    auto params = Common(time, {"time", "pkg", "pkgver", "pid"});
    params.insert({{"scode", userdata.scode},
                   {"userid", userdata.uid},
                   {"mode", mode},
                   {"start", std::to_string(start)},
                   {"limit", std::to_string(limit)},
                   {"lastend", std::to_string(lastend)},
                   {"laststart", std::to_string(laststart)},
                   {"updtime", std::to_string(updtime)},
                   {"group", std::to_string(group)}});
    // Captured as a flag because the data pointer may no longer be valid when the reply arrives.
    bool present = data != nullptr;
    Post(Config::getlevel() + Form_to_Http(params), time, 5, std::nullopt,
         [this, mode, present, callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!ok || Unreadable(reply)) {
                 // When ok is true, the condition above was met by Unreadable, so dereferencing
                 // its result is valid.
                 if (callback) callback(false, ok ? *Unreadable(reply) : NetworkFailure(ErrorCode::NoNetwork));
                 return;
             }
             auto code = ReplyCode(reply);
             // The entry may have changed while the request was out: look it up again.
             bool have = present && dicLevelData.contains(mode);
             // Code -1 counts as success: the caller gets the held entry if there is one,
             // otherwise a copy of the reply with an "info" text added.
             if (code == -1) {
                 Json answer = *reply;
                 answer["info"] = "无数据";
                 if (callback) callback(true, have ? dicLevelData[mode] : answer);
                 return;
             }
             if (code != 1) {
                 if (callback) callback(false, NetworkFailure(ErrorCode::Fail));
                 return;
             }
             if (have) {
                 // Only the list is merged; the other fields of the held entry stay as they were.
                 Json& data = dicLevelData[mode];
                 Json* list = LevelList(data);
                 if (!list) list = &(data["list"] = Json::array());
                 if (auto fresh = reply->find("list"); fresh != reply->end() && fresh->is_array()) {
                     for (const auto& element : *fresh) {
                         auto level = element.is_object() ? ReplyInt(element, "levelnum") : std::nullopt;
                         // Testing level first matters: two elements without a levelnum would
                         // otherwise compare equal as empty optionals, and one would overwrite the
                         // other.
                         auto same = std::find_if(list->begin(), list->end(), [&](const Json& old) {
                             return level && old.is_object() && ReplyInt(old, "levelnum") == level;
                         });
                         // A known level is replaced in place and a new one goes to the end, so
                         // the list is not kept sorted. Held levels 8 and 12 with fresh 12 and 13
                         // give 8, the new 12, and 13.
                         if (same != list->end()) *same = element;
                         else list->push_back(element);
                     }
                 }
             } else {
                 dicLevelData[mode] = *reply;
             }
             // Saved after the merge, so the cache gets the combined list and not just the latest
             // reply.
             SaveCache(LevelCacheKey(mode), dicLevelData[mode]);
             if (callback) callback(true, dicLevelData[mode]);
         });
}

// Looks in memory only and returns a copy of the first match. Levels trimmed away by
// GetLevelConfig are not found, even if they were loaded earlier.
Network::Reply Network::GetLevelByNum(const std::string& mode, std::int64_t levelnum) const {
    auto data = dicLevelData.find(mode);
    if (data == dicLevelData.end()) return std::nullopt;
    auto list = data->second.find("list");
    if (list == data->second.end() || !list->is_array()) return std::nullopt;
    for (const auto& element : *list)
        if (element.is_object() && ReplyInt(element, "levelnum") == levelnum) return element;
    return std::nullopt;
}

void Network::GetLevelData(const std::string& code, std::int32_t maxAge, Callback callback) {
    const std::int64_t now = GetCurTime();
    if (levelDataCacheTime > 0) {
        // When the cache time is not after the fetch time, and that not after now, this equals the
        // time since the fetch. Cache time 100, fetch time 1000 and now 1030 give |900 - 930| =
        // 30.
        std::int64_t age = std::llabs(std::llabs(levelDataCacheTime - levelDataFetchTime) - std::llabs(levelDataCacheTime - now));
        if (age < maxAge) {
            // If the times are fresh but the cache has no entry for the code, the call goes on to
            // the request.
            if (auto cached = GetCacheData(code)) {
                if (callback) callback(true, cached);
                return;
            }
        } else {
            // Zero marks the times as unset, so later calls skip the age test until a reply with
            // code 1 sets them again.
            levelDataCacheTime = levelDataFetchTime = 0;
        }
    }
    auto params = Common(0, {"time", "app", "ver", "pid", "pkgver"});
    params.insert({{"macode", userdata.username}, {"code", code}, {"updtime", std::to_string(GetCacheTime(code))}});
    Post(Config::gamelevelurl() + Form_to_Http(params), 0, 99, std::nullopt, code,
         [this, code, callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!ok || Unreadable(reply)) {
                 // A transport failure hands on the reply as it came, without replacing it by a
                 // NoNetwork failure as the other level routes do.
                 if (callback) callback(false, ok ? Unreadable(reply) : reply);
                 return;
             }
             Reply answer = reply;
             // Works on a copy because the reply is const. Code -1 is still reported as a success,
             // with the text in "msg".
             if (ReplyCode(answer) == -1) (*answer)["msg"] = "没有数据";
             if (ReplyCode(answer) == 1) {
                 // Only code 1 renews the two times; any other answer leaves the age reckoning as
                 // it was.
                 levelDataCacheTime = GetCacheTime(code);
                 levelDataFetchTime = GetCurTime();
             }
             if (callback) callback(true, answer);
         });
}

void Network::SaveLevel(const std::string& id, const std::string& ldata, const Params& extra, Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "pkg", "pkgver", "pid"});
    params["id"] = id;
    // Extra fields are assigned last, so they can replace any field set above, the id included.
    for (const auto& [name, value] : extra) params[name] = value;
    // The level data is handed over as a body field, apart from the params.
    auto request = ForPlayer(params, Form{{"ldata", ldata}});
    Post(Config::savelevel() + request.query, time, 5, request.body,
         [callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!callback) return;
             if (!ok) return callback(false, NetworkFailure(ErrorCode::NoNetwork));
             if (auto bad = Unreadable(reply)) return callback(false, *bad);
             Reply answer = reply;
             if (ReplyCode(answer) == -1) (*answer)["msg"] = "更新失败";
             // Any readable reply arrives as true, a refused update with code -1 included, so the
             // caller must check the code.
             callback(true, answer);
         });
}

void Network::LoadLevel(const std::string& id, Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "pkg", "pkgver", "pid"});
    params["id"] = id;
    auto request = ForPlayer(params);
    Post(Config::loadlevel() + request.query, time, 5, request.body,
         [callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!callback) return;
             if (!ok) return callback(false, NetworkFailure(ErrorCode::NoNetwork));
             if (auto bad = Unreadable(reply)) return callback(false, *bad);
             // The reply is passed on unchanged whatever its code; unlike SaveLevel, no "msg" is
             // added for -1.
             callback(true, reply);
         });
}

}  // namespace VoreloFW
