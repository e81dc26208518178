// VoreloApp's SDK server operations: server clock, leaderboards, feedback.

#include <map>
#include <string>

#include "engine/Log.h"
#include "net/Protocol.h"
#include "sdk/Config.h"
#include "sdk/Http.h"
#include "sdk/ReplyFields.h"
#include "sdk/VoreloApp.h"

namespace VoreloSDK {
namespace {

using Fields = std::map<std::string, std::string>;
constexpr const char* NetworkError = "网络错误";

// Both kinds of request here, with or without a body, carry their fields in the URL. Fields is a
// std::map, so the pairs are held sorted by key, whatever order a caller writes them in.
std::string Url(const std::string& endpoint, const Fields& fields) {
    return endpoint + Http::instance().Form_to_Http(fields);
}

// Folds "no reply" and "no readable code" into 0. Success is 1, so both count as a refusal
// wherever a caller tests for 1, but a caller that needs the reply's text must still check that
// there is one.
std::int64_t Code(const std::optional<nlohmann::json>& reply) {
    return reply ? ReplyInt(*reply, "code").value_or(0) : 0;
}

std::string Flag(bool value) { return value ? "1" : "0"; }

// A request that is not sent still answers its caller: as a failure that reached no server.
template <class Result>
void NotSent(const std::function<void(const Result&)>& callback, const char* why) {
    // The callback runs inside the caller's own call, before the public method returns, so a
    // caller must be ready for the answer by then.
    if (!callback) return;
    Result result;
    // The same status and code as a network failure; only msg tells the two apart.
    result.status = 2;
    result.code = -1;
    result.msg = why;
    callback(result);
}

constexpr const char* NoPlayer = "no player identity";

}  // namespace

std::string VoreloApp::PackageName() { return "com.kelvra.morvanta"; }
std::string VoreloApp::AppVersion() { return "0.1"; }
// Callers take this once per request and use the value twice, in the "time" field and as an
// argument of Post. Calling it again for the second use could give two different times.
std::int64_t VoreloApp::RequestTime() { return GetCurTime() + net::ProtocolTimeOffset; }

void VoreloApp::GetServerTime(DateCallback callback) {
    auto time = RequestTime();
    Fields fields{{"time", std::to_string(time)}, {"uid", userdata().uid}, {"pkg", PackageName()}};
    Http::instance().Post(Url(Config::getdate(), fields), time, 15, std::nullopt,
                        [callback](bool ok, const std::optional<nlohmann::json>& reply) {
        // Unlike the other handlers, this one has work to do without a callback: it updates the
        // shared clock and period ends, so the callback is tested only where it is called.
        DateResult result;
        if (!ok) {
            result.status = 2;
            result.code = -1;
            result.msg = NetworkError;
            if (callback) callback(result);
            return;
        }
        if (!reply) {
            // A reply that failed verification carries no clock: report it as a refusal.
            result.code = -1;
            // status keeps its default here, which separates a refused reply from the status 2 of
            // a request that failed.
            if (callback) callback(result);
            return;
        }
        // This stored value is what UploadPM compares a board's end with. A reply without
        // "systime" leaves the previous one in place.
        if (auto systime = ReplyInt(*reply, "systime")) cursertime() = *systime;
        if (auto dend = ReplyInt(*reply, "dend"); dend && *dend != day_end()) {
            day_end() = *dend;
            // A day is 86400 seconds, so a dend of 1700006400 puts the previous day's end at
            // 1699920000. Both values change together, and only when the server names a new end.
            day_end_last() = *dend - 86400;
        }
        if (auto wend = ReplyInt(*reply, "wend"); wend && *wend != week_end()) {
            week_end() = *wend;
            // Seven days of 86400 seconds: a wend of 1700006400 gives 1699401600.
            week_end_last() = *wend - 604800;
        }
        // Months differ in length, so no fixed number of seconds leads back to the previous end,
        // and only the coming one is stored.
        if (auto mend = ReplyInt(*reply, "mend"); mend && *mend != month_end()) month_end() = *mend;
        // The result is filled from the stored values, not from the reply, so a field the reply
        // lacked arrives as last known.
        result.cursertime = cursertime();
        result.day_end = day_end();
        result.day_end_last = day_end_last();
        result.week_end = week_end();
        result.week_end_last = week_end_last();
        result.month_end = month_end();
        if (callback) callback(result);
    });
}

void VoreloApp::UploadPM(std::int32_t pmtype, std::int64_t ceng, DataCallback callback, std::int64_t end,
                         const std::string& ext1, const std::string& ext2, std::int32_t pmlimit) {
    // An upload needs a nickname as well as a uid; reading a board needs only the uid.
    if (userdata().uid.empty() || userdata().nickname.empty()) return NotSent(callback, NoPlayer);
    // The end itself still counts as open: with cursertime() at 1000, an end of 1000 is sent and
    // 999 is refused. The test relies on the stored server clock, not on the time sent with the
    // request.
    if (end < cursertime()) return NotSent(callback, "the board's period has ended");
    auto time = RequestTime();
    Fields fields{{"time", std::to_string(time)},
                  {"ceng", std::to_string(ceng)},
                  {"nickname", userdata().nickname},
                  {"pmtype", std::to_string(pmtype)},
                  {"scode", ""},
                  {"sid", userdata().uid},
                  {"country", userdata().country},
                  {"continent", userdata().continent},
                  {"ext1", ext1},
                  {"ext2", ext2},
                  {"icon", std::to_string(userdata().icon)},
                  {"iconk", std::to_string(userdata().iconk)},
                  {"end", std::to_string(end)},
                  {"pmlimit", std::to_string(pmlimit)},
                  {"pkg", PackageName()}};
    Http::instance().Post(Url(Config::uploadpm(), fields), time, 5, std::nullopt,
                        [callback](bool ok, const std::optional<nlohmann::json>& reply) {
        // This handler changes no shared state, so without a callback there is nothing left to do.
        if (!callback) return;
        DataResult result;
        if (!ok) {
            result.status = 2;
            result.code = -1;
            result.msg = NetworkError;
        } else if (!reply) {
            result.code = -1;
        } else if (Code(reply) != 1) {
            // -1 and any code this client does not know: a refusal, with the server's words.
            result.code = -1;
            // The branch above took the empty reply, so there is an object to read here. A code of
            // 5 with a msg reaches the caller as -1 with that text; a code of 1 leaves the result
            // at its defaults.
            result.msg = ReplyText(*reply, "msg").value_or("");
        }
        callback(result);
    });
}

namespace {

// Shared by GetPM and GetPMHist, which differ only in the fields they put in the URL.
void PostBoard(const std::string& url, std::int64_t time, VoreloApp::PMCallback callback) {
    Http::instance().Post(url, time, 5, std::nullopt, [callback](bool ok, const std::optional<nlohmann::json>& reply) {
        if (!callback) return;
        // Parsing comes first, even for a failed request, because the branches below overwrite
        // just status, code and msg. Whatever else FromJson produced stays in the data handed to
        // the callback.
        PMData data = PMData::FromJson(reply);
        if (!ok) {
            data.status = 2;
            data.code = -1;
            data.msg = NetworkError;
        } else if (auto code = Code(reply); code == -1 || !reply) {
            // No object (a reply that failed verification) reads as a board without data.
            data.code = -1;
            // A missing reply has code 0, not -1, so the condition above names it separately;
            // otherwise it would fall through to the next branch, which dereferences the reply.
            // For a code of -1 this fixed text replaces the server's own msg.
            data.msg = "排行榜没有数据";
        } else if (code != 1) {
            data.code = -1;
            data.msg = ReplyText(*reply, "msg").value_or("");
        }
        callback(data);
    });
}

}  // namespace

// country and continent come from the caller here, whereas UploadPM sends the ones in the player's
// data.
void VoreloApp::GetPM(std::int32_t pmtype, PMCallback callback, const std::string& country,
                      const std::string& continent, bool needsum, std::int32_t count, std::int32_t start,
                      std::int32_t group) {
    if (userdata().uid.empty()) return NotSent(callback, NoPlayer);
    auto time = RequestTime();
    Fields fields{{"time", std::to_string(time)}, {"nickname", userdata().nickname},
                  {"pmtype", std::to_string(pmtype)}, {"scode", ""},
                  {"country", country},              {"continent", continent},
                  {"needsum", Flag(needsum)},        {"count", std::to_string(count)},
                  {"start", std::to_string(start)},  {"sid", userdata().uid},
                  {"group", std::to_string(group)},  {"pkg", PackageName()}};
    PostBoard(Url(Config::getpm(), fields), time, std::move(callback));
}

// needsum comes last here but before count in GetPM. bool and integers convert silently, so
// arguments copied from one call to the other still compile with their meanings shifted.
void VoreloApp::GetPMHist(std::int32_t pmtype, std::int64_t end, PMCallback callback, const std::string& country,
                          const std::string& continent, std::int32_t count, std::int32_t start, std::int32_t group,
                          bool needsum) {
    // end is not compared with the server clock as in UploadPM, so a period that is already over
    // can be asked for.
    if (userdata().uid.empty()) return NotSent(callback, NoPlayer);
    auto time = RequestTime();
    Fields fields{{"time", std::to_string(time)}, {"nickname", userdata().nickname},
                  {"pmtype", std::to_string(pmtype)}, {"scode", ""},
                  {"end", std::to_string(end)},      {"country", country},
                  {"continent", continent},          {"count", std::to_string(count)},
                  {"start", std::to_string(start)},  {"sid", userdata().uid},
                  {"group", std::to_string(group)},  {"needsum", Flag(needsum)},
                  {"pkg", PackageName()}};
    PostBoard(Url(Config::getpmhist(), fields), time, std::move(callback));
}

void VoreloApp::Feedback(const std::string& adid, const std::string& msg, DataCallback callback) {
    Feedback(adid, msg, "", "", "", std::move(callback));
}

// There is no identity check, so feedback is also sent for a player without a uid or nickname,
// with those fields empty.
void VoreloApp::Feedback(const std::string& adid, const std::string& msg, const std::string& mail,
                         const std::string& data1, const std::string& data2, DataCallback callback) {
    auto time = RequestTime();
    Fields fields{{"time", std::to_string(time)},
                  {"nickname", userdata().nickname},
                  {"scode", ""},
                  {"sid", userdata().uid},
                  {"country", userdata().country},
                  {"continent", userdata().continent},
                  {"adid", adid},
                  {"msg", msg},
                  {"mail", mail},
                  {"pkg", PackageName()},
                  {"ver", AppVersion()}};
    // Only these two values travel in the body; everything else, msg included, goes in the URL.
    Http::Form body{{"data1", data1}, {"data2", data2}};
    Http::instance().Post(Url(Config::feedback(), fields), time, 5, body,
                        [callback](bool ok, const std::optional<nlohmann::json>& reply) {
        if (!callback) return;
        DataResult result;
        result.status = ok ? 1 : 2;
        // Reads as (ok && code is 1) ? 1 : -1. A missing reply has code 0 and so becomes -1
        // without a branch of its own.
        result.code = ok && Code(reply) == 1 ? 1 : -1;
        callback(result);
    });
}

}  // namespace VoreloSDK
