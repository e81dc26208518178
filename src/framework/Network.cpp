/*
 * Runs the game-server client's accounts, server choice, nickname, clock and error reports over
 * one shared HTTP transport. Each operation takes a request time, gathers its parameters with
 * Common, lets Form_to_Http turn them into a query and posts it; the answer is checked and then
 * copied into the fields of Network. Login or Register must come first to set the token that
 * ForPlayer adds to game-server calls. GetServerList must then fill the list before Login_Server
 * can pick an address, which SetNickname later reuses. The client and the chosen address both live
 * in the current FrameworkState.
 */
#include "framework/Network.h"

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/Config.h"
#include "framework/FrameworkState.h"
#include "framework/ErrorCode.h"
#include "framework/ServerConfig.h"
#include "framework/VorFW.h"
#include "framework/VorFWSettings.h"
#include "net/LenientJson.h"
#include "net/Protocol.h"
#include "sdk/ReplyFields.h"
#include "sdk/VoreloApp.h"

namespace VoreloFW {
namespace {

using engine::Log;
using VoreloSDK::ReplyInt;
using VoreloSDK::ReplyText;
using VoreloSDK::VoreloApp;

// The desktop player's number and name in the platform numbering the servers know.
constexpr const char* PlatformNumber = "13";

// An empty setting has to be ruled out first, because every string starts with the empty string
// and each URL would then count as an SDK server address.
bool IsSdkServerUrl(const std::string& url) {
    const std::string& base = VorFWSettings::Instance().sdkServer;
    return !base.empty() && url.starts_with(base);
}

// Said once a run: a game asks its servers often, and the log should show the cause, not
// a line per request.
void SayNotConfigured(const std::string& url) {
    // There is one flag per cause, so a missing SDK server and a missing domain are each reported
    // once, whichever is met first.
    FrameworkState& state = FrameworkState::Current();
    bool sdk = IsSdkServerUrl(url);
    bool& said = sdk ? state.saidNoSdkServer : state.saidNoDomain;
    if (said) return;
    said = true;
    // Holds for the rest of the function, so that neither warning is turned into an error report,
    // which would itself need a configured server.
    VorFW::Quiet quiet;
    if (sdk)
        Log::Warning("Network: the game-server client has no SDK server: the game-init and level-pass requests are "
                     "not sent. Set sdkServer and key in the data folder's VorFWSettings.json (or give the key there "
                     "and --sdk-server)");
    else
        Log::Warning("Network: no game server domain configured: requests are not sent. Set 正式服服务器域名 in the "
                     "data folder's VorFWSettings.json");
}

// Tells the transport whether a request may go out. A URL must first pass the shared check; after
// that an SDK server address needs nothing more, while any other address also needs a configured
// domain.
bool Configured(const std::string& url) {
    if (!VoreloSDK::Http::IsConfiguredUrl(url)) return false;
    return IsSdkServerUrl(url) || Config::HasDomain();
}

// The settings are handed over as functions, not values, so they are read when the transport asks.
// Network is a member of FrameworkState and is constructed before that state is complete, so
// reading settings through the current state here would be too early.
VoreloSDK::Http::Profile Profile() {
    return {
        .name = "Network",
        .key = []() -> const std::string& { return Config::Key(); },
        .timeoutSeconds = [] { return VorFWSettings::Instance().网络模块默认超时秒数; },
        .caFile = [] { return VorFWSettings::Instance().caFile; },
        .host = Network::Host,
        .configured = Configured,
        .sayNotConfigured = SayNotConfigured,
        .keySetting = "key in the data folder's VorFWSettings.json",
        // The transport's own lines are never reported: a failing report would report itself.
        .log = [](engine::LogLevel level, const std::string& text) {
            VorFW::Quiet quiet;
            Log::Write(level, text);
        },
        .badCacheLine = "获取本地缓存结果异常: ",
    };
}

// The head of a text, cut at a character boundary, marked when cut.
std::string Shortened(const std::string& text, std::size_t maxBytes) {
    // Past this line the text is longer than maxBytes, which keeps the read of text[end] below
    // within the string.
    if (text.size() <= maxBytes) return text;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop steps back to the byte
    // that starts one. With a limit of 2000 and a three-byte character at offsets 1999 to 2001,
    // end moves from 2000 to 1999 and the whole character is dropped.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // The marker comes on top of the limit: a text cut at 2000 bytes can be 2006 bytes long.
    return text.substr(0, end) + "\n[cut]";
}

}  // namespace

// The client belongs to the current state, so a reference kept by a caller must not outlive that
// state.
Network& Network::instance() { return FrameworkState::Current().network; }

// Defined here because the address is held in FrameworkState beside the client and not inside
// Network; Reset therefore has to clear it by a separate call.
std::string& ServerConfig::cur_serverurl() { return FrameworkState::Current().cur_serverurl; }

// Pause and IsPauseRequest are references to the transport's own flags, so setting them on Network
// acts on the transport directly. A copied client would still point at the first one's flags,
// which the deleted copy operations rule out.
Network::Network() : Pause(transport_.Pause), IsPauseRequest(transport_.IsPauseRequest), transport_(Profile()) {}

// Leaves the transport alone: its pause flags keep their values, and a request still under way can
// write its answer into the cleared fields afterwards. A callback waiting for the game-init answer
// is dropped without being called. A new state field needs a line here too.
void Network::Reset() {
    token.clear();
    userdata = {};
    server_list.reset();
    cursertime = day_end = day_end_last = week_end = week_end_last = month_end = 0;
    dicLevelData.clear();
    pmFetchTimes.clear();
    tempRankData.clear();
    verlist = Json::array();
    needUpdate = false;
    storeid.clear();
    updatelevel = 0;
    gameInitState.reset();
    gameInitCallback = nullptr;
    levelDataFetchTime = levelDataCacheTime = 0;
    ServerConfig::cur_serverurl().clear();
}

// The values are told apart by position alone, so empty ones keep their separators. A default
// Order gives 2||scode||username||0||channel||1.0.0||订单号||||0|| with openid and proid empty.
std::string Network::Order::Text() const {
    return fmt::format("{}||{}||{}||{}||{}||{}||{}||{}||{}||{}", sdk, scode, username, setup, channel, version, order,
                       openid, libaoid, proid);
}

// --- transport

std::string Network::md5(const std::string& text) { return VoreloSDK::Http::md5(text); }

// From here to DownloadFile the methods only forward to transport_, which works with the key,
// time-out and checks given in Profile.
std::string Network::Form_to_Http(const Params& form, const std::vector<std::string>& exclude) const {
    return transport_.Form_to_Http(form, exclude);
}

Network::Reply Network::Http_to_Json(const std::string& text, std::int64_t time, bool unescape) const {
    return transport_.Http_to_Json(text, time, unescape);
}

void Network::Post(const std::string& url, std::int64_t time, std::int32_t retry, const std::optional<Form>& form,
                   Callback callback) {
    transport_.Post(url, time, retry, form, std::move(callback));
}

void Network::Post(const std::string& url, std::int64_t time, std::int32_t retry, const std::optional<Form>& form,
                   const std::string& cachekey, Callback callback) {
    transport_.Post(url, time, retry, form, cachekey, std::move(callback));
}

void Network::Post(const std::string& url, std::int64_t time, const std::optional<Form>& form, Callback callback) {
    transport_.Post(url, time, form, std::move(callback));
}

void Network::Post(const std::string& url, const std::optional<Form>& form, const std::string& cachekey,
                   Callback callback) {
    transport_.Post(url, form, cachekey, std::move(callback));
}

void Network::Post(const std::string& url, const std::optional<Form>& form, VoreloSDK::Http::TextCallback callback) {
    transport_.Post(url, form, std::move(callback));
}

std::int32_t Network::GetCacheTime(const std::string& key) const { return transport_.GetCacheTime(key); }
Network::Reply Network::GetCacheData(const std::string& key) const { return transport_.GetCacheData(key); }
void Network::ClearCache(const std::string& key) const { transport_.ClearCache(key); }
bool Network::SaveCache(const std::string& key, const Json& data) const { return transport_.SaveCache(key, data); }
bool Network::SaveCache(const std::string& key, const std::string& text, bool sign) const {
    return transport_.SaveCache(key, text, sign);
}

void Network::DownloadFile(const std::string& url, const std::string& filePath,
                           VoreloSDK::Http::ProgressCallback progress, VoreloSDK::Http::FailureCallback failed) {
    transport_.DownloadFile(url, filePath, std::move(progress), std::move(failed));
}

std::int64_t Network::GetCurTime() { return VoreloApp::GetCurTime(); }
// An absent reply, a reply that is no object and one without a usable code all give nullopt.
// Comparing that with a number is false for == and true for !=, which the handlers below must
// allow for.
std::optional<std::int64_t> Network::ReplyCode(const Reply& reply) {
    if (!reply || !reply->is_object()) return std::nullopt;
    return ReplyInt(*reply, "code");
}

std::optional<Network::Json> Network::Unreadable(const Reply& reply) {
    if (!reply) return NetworkFailure(ErrorCode::Unknown);
    if (!ReplyCode(reply)) return NetworkFailure(ErrorCode::Fail);
    return std::nullopt;
}

// Callers take this once per request and use the same value for the time parameter and for Post;
// two separate calls could straddle a second and disagree.
std::int64_t Network::RequestTime() { return GetCurTime() + net::ProtocolTimeOffset; }

// The number goes under errorcode and not code, so ReplyCode finds nothing in a failure made here
// and cannot mistake it for a server's answer.
Network::Json Network::NetworkFailure(std::int32_t code, const std::string& message) {
    return Json{{"errorcode", code}, {"error", message.empty() ? std::string("您的网络不稳定") : message}};
}

// The cast holds because both ways out of Host that give an object give a VorFW.
VorFW* Network::FW() { return static_cast<VorFW*>(Host()); }

engine::Component* Network::Host() {
    VorFW* host = VorFW::Instance();
    // A host without a node, or whose node is inactive in the hierarchy, is passed over and
    // VorFW::Create is asked for one, since the transport runs its routines on what is returned
    // here.
    if (host && host->node() && host->node()->ActiveInHierarchy()) return host;
    auto* engine = engine::Engine::Current();
    return engine ? &VorFW::Create(engine->GetScene()) : nullptr;
}

// Fills in the parameters that several requests share, by name. The loop variable is a std::string
// so that the comparisons look at the text and not at pointers.
Network::Params Network::Common(std::int64_t time, std::initializer_list<const char*> names) {
    Params params;
    for (std::string name : names) {
        if (name == "time") params[name] = std::to_string(time);
        else if (name == "sdk") params[name] = "2";
        else if (name == "sub") params[name] = "123";
        else if (name == "pid") params[name] = PlatformNumber;
        else if (name == "ver" || name == "pkgver") params[name] = VoreloApp::AppVersion();
        else if (name == "gamecode") params[name] = VorFWSettings::Instance().gamecode;
        else params[name] = VoreloApp::PackageName();  // apkname, pkg, pname, app
    }
    return params;
}

// Both params and body are the method's own copies, so the caller's map never receives the token.
// A field named in exclude must be put in both params and body by the caller: the first gets it
// signed, the second gets it sent.
Network::PlayerRequest Network::ForPlayer(Params params, Form body, std::vector<std::string> exclude) const {
    params["t"] = token;
    exclude.emplace_back("t");
    body.emplace_back("t", token);
    return {Form_to_Http(params, exclude), std::move(body)};
}

// The parts are joined as they stand, with no separator added; paramsip brings its own leading &
// and is empty until Login_Server has found a server entry.
std::string Network::GameServerUrl(const std::string& path, const std::string& query) const {
    return ServerConfig::cur_serverurl() + path + userdata.paramsip + query;
}

// --- start-up

void Network::GameInit() {
    auto time = RequestTime();
    auto params = Common(time, {"time", "pid", "sdk", "ver", "pkg"});
    params["apkdir"] = GetApkInfo();
    params["locale"] = GetLocale();
    params["os"] = engine::Application::OperatingSystem();
    params["device"] = engine::Application::DeviceModel();
    Post(Config::sdkUrl() + Form_to_Http(params), time, 5, std::nullopt, [this](bool ok, const Reply& reply) {
        // A failed request, or a reply whose code is not 1, leaves gameInitState empty and the
        // waiting callback in place, so a later GameInit can still answer it.
        if (!ok || ReplyCode(reply) != 1) return;
        GameInitState state;
        // The store id and level are read only when an update is announced. They go both to the
        // client's fields and to the record handed to the callback.
        if (ReplyInt(*reply, "update") == 1) {
            needUpdate = state.needUpdate = true;
            if (auto id = ReplyText(*reply, "storeid")) storeid = state.storeid = *id;
            if (auto level = ReplyInt(*reply, "level")) updatelevel = state.updatelevel = static_cast<std::int32_t>(*level);
        }
        if (ReplyInt(*reply, "otpion1") == 1) state.options1 = true;
        gameInitState = state;
        // The state is stored before the call, so GetGameInitState used inside the callback
        // answers at once. The slot is emptied first, so the callback runs a single time.
        if (auto waiting = std::exchange(gameInitCallback, nullptr)) waiting(state);
    });
}

// Calls back before returning when the answer is already known, otherwise from GameInit's reply.
// There is one waiting slot: a later caller replaces an earlier one.
void Network::GetGameInitState(std::function<void(const GameInitState&)> callback) {
    if (gameInitState) {
        if (callback) callback(*gameInitState);
        return;
    }
    gameInitCallback = std::move(callback);
}

void Network::SendErrorLog(const std::string& text) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "pid", "sdk", "ver", "pname", "pkgver"});
    // Cut before escaping. At worst 2006 bytes become 6018 when each turns into %XX, which leaves
    // 2174 of 8192 bytes for the other parameters and the rest of the address.
    params["log"] = Shortened(text, MaxErrorLogBytes);
    params["scode"] = userdata.scode;
    params["sid"] = userdata.uid;
    params["adid"] = userdata.username;
    // Must be in force before Post, so that a warning raised while sending a report does not start
    // another report.
    VorFW::Quiet quiet;
    Post(Config::log() + Form_to_Http(params), time, 5, std::nullopt, nullptr);
}

// --- accounts

void Network::Login(const std::string& uname, const std::string& pwd, Callback callback) {
    // Refused without a request; the callback then runs before Login returns, unlike the answers
    // that come from the server.
    if (pwd.empty()) {
        Log::Warning("密码不能为空");
        if (callback) callback(false, NetworkFailure(ErrorCode::Empty, "密码不能为空"));
        return;
    }
    auto time = RequestTime();
    auto params = Common(time, {"time", "apkname", "sdk", "sub", "ver", "gamecode"});
    params.insert({{"mname", uname}, {"pass", pwd}, {"macode", uname}, {"token", ""}, {"openid", uname}});
    params["lver"] = md5(VorFWSettings::Instance().clientText);
    Post(Config::loginurl() + Form_to_Http(params), time, 99, std::nullopt,
         [this, uname, pwd, callback = std::move(callback)](bool ok, const Reply& reply) {
             // Only an answered request is examined here. One that failed to get through skips
             // both blocks and ends as NoNetwork in the last line.
             auto bad = ok ? Unreadable(reply) : std::nullopt;
             if (bad) {
                 if (callback) callback(false, *bad);
                 return;
             }
             // A code of -1 leaves the stored account untouched, yet the callback still hears ok
             // as true with the reply, so callers must look at the code themselves. The reply can
             // be dereferenced because Unreadable has already turned away an empty one.
             if (ok && ReplyCode(reply) != -1) {
                 token = ReplyText(*reply, "t").value_or("");
                 userdata.sid = ReplyText(*reply, "sid").value_or("");
                 userdata.scode = ReplyText(*reply, "scode").value_or("");
                 userdata.country = ReplyText(*reply, "country").value_or("");
                 userdata.continent = ReplyText(*reply, "continent").value_or("");
                 userdata.username = uname;
                 userdata.pwd = pwd;
                 // Unlike the fields above, which become empty when the reply lacks them, this one
                 // keeps its earlier value.
                 if (auto kf = ReplyText(*reply, "qq")) userdata.kf = *kf;
             }
             if (callback) callback(ok, ok ? reply : Reply(NetworkFailure(ErrorCode::NoNetwork)));
         });
}

void Network::Register(const std::string& uname, const std::string& pwd, Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "apkname", "sdk", "sub", "ver", "gamecode"});
    params.insert({{"mname", uname}, {"pass", pwd}, {"macode", uname}, {"token", ""}, {"openid", uname}});
    Post(Config::regurl() + Form_to_Http(params), time, 99, std::nullopt,
         [this, uname, pwd, callback = std::move(callback)](bool ok, const Reply& reply) {
             // Unreadable is asked only after ok, and again in the next line to get the failure
             // itself; it depends on nothing but the reply, so both calls agree.
             if (!ok || Unreadable(reply)) {
                 if (callback) callback(false, ok ? *Unreadable(reply) : NetworkFailure(ErrorCode::NoNetwork));
                 return;
             }
             // The refusals -2 and -1 are logged and store nothing, but still reach the callback
             // with ok true and the reply's code.
             auto code = ReplyCode(reply);
             if (code == -2) {
                 Log::Warning("帐号已存在");
             } else if (code == -1) {
                 Log::Warning("数据错误，注册失败");
             } else {
                 // Takes no sid or scode from the reply, as Login does, so an empty scode passed
                 // to Login_Server after Register alone falls back on whatever was there before.
                 token = ReplyText(*reply, "t").value_or("");
                 userdata.username = uname;
                 userdata.pwd = pwd;
                 userdata.country = ReplyText(*reply, "country").value_or("");
                 userdata.continent = ReplyText(*reply, "continent").value_or("");
             }
             if (callback) callback(true, reply);
         });
}

// --- servers

void Network::GetServerList(Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "apkname", "sdk", "sub", "ver", "gamecode", "pid", "pkgver"});
    params["macode"] = userdata.username;
    Post(Config::serlisturl() + Form_to_Http(params), time, 99, std::nullopt,
         [this, callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!ok || Unreadable(reply)) {
                 if (callback) callback(false, ok ? *Unreadable(reply) : NetworkFailure(ErrorCode::NoNetwork));
                 return;
             }
             // A reply without a list array leaves the previous server_list in place and is still
             // passed on as a success.
             if (auto list = reply->find("list"); list != reply->end() && list->is_array()) server_list = *list;
             if (callback) callback(true, reply);
         });
}

void Network::Login_Server(std::string scode, Callback callback) {
    // An empty scode means the player's last one, set by Login or by the last accepted
    // Login_Server.
    if (scode.empty()) scode = userdata.scode;
    std::string base = Config::serverUrl();
    // Puts the server's code in place of the first s1 in the configured address: with scode s12, a
    // host beginning s1.game becomes s12.game. An address without s1 is used unchanged.
    if (auto at = base.find("s1"); at != std::string::npos) base.replace(at, 2, scode);
    // Set before the request because GameServerUrl reads it below. A login that is then refused
    // does not put the old address back.
    ServerConfig::cur_serverurl() = base;
    // GetServerList must have succeeded once before; otherwise the callback hears Empty before
    // this method returns and nothing is sent.
    if (!server_list) {
        if (callback) callback(false, NetworkFailure(ErrorCode::Empty));
        return;
    }
    for (const auto& entry : *server_list) {
        // An entry without a code compares unequal to any scode, so it is passed over like one
        // that belongs to another server.
        if (!entry.is_object() || ReplyText(entry, "code") != scode) continue;
        userdata.serip = ReplyText(entry, "ip").value_or("");
        // Kept ready with its & so that each later game-server address can include it as it is.
        userdata.paramsip = "&sip=" + userdata.serip;
        userdata.sid = ReplyText(entry, "id").value_or("");
        break;
    }
    auto time = RequestTime();
    auto params = Common(time, {"time", "apkname"});
    params["mname"] = userdata.username;
    params["openid"] = "adid";
    auto request = ForPlayer(params);
    Post(GameServerUrl(ServerConfig::serloginurl, request.query), time, 99, request.body,
         [this, scode, callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!ok) {
                 if (callback) callback(false, NetworkFailure(ErrorCode::NoNetwork));
                 return;
             }
             if (!reply) {
                 Log::Warning("ret为空");
                 if (callback) callback(false, NetworkFailure(ErrorCode::Unknown));
                 return;
             }
             // A reply without a readable code counts as 0, which is not in the refusal table and
             // so ends as Fail, the same result Unreadable would give.
             auto code = ReplyCode(reply).value_or(0);
             if (code == 1) {
                 // Stored only once the server accepts, so a refused attempt does not change the
                 // default for the next call.
                 userdata.scode = scode;
                 // The server's code is put in front of the uid: s12 and 345 give s12345.
                 userdata.uid = scode + ReplyText(*reply, "uid").value_or("");
                 if (auto nickname = ReplyText(*reply, "nickname")) userdata.nickname = *nickname;
                 userdata.secret = ReplyText(*reply, "secret").value_or("");
                 if (callback) callback(true, reply);
                 return;
             }
             static const std::map<std::int64_t, std::int32_t> refusals{
                 {-1, ErrorCode::Busy}, {-2, ErrorCode::Fail}, {-3, ErrorCode::Ban}, {-4, ErrorCode::NotExist}};
             auto refusal = refusals.find(code);
             // Any code outside the table, 0 and unknown numbers included, is reported as Fail.
             if (callback) callback(false, NetworkFailure(refusal != refusals.end() ? refusal->second : ErrorCode::Fail));
         });
}

void Network::SetNickname(const std::string& nickname, Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time"});
    params["nickname"] = nickname;
    params["uname"] = userdata.username;
    auto request = ForPlayer(params);
    Post(GameServerUrl(ServerConfig::setnickname, request.query), time, 15, request.body,
         [this, nickname, callback = std::move(callback)](bool ok, const Reply& reply) {
             auto code = ReplyCode(reply);
             // Done before the callback is looked at, so the name is kept even when the caller
             // passed none.
             if (ok && code == 1) userdata.nickname = nickname;
             if (!callback) return;
             // The order matters: a request that did not get through must be told apart first,
             // then an unreadable reply, and only then do the server's own codes have a meaning.
             if (!ok) return callback(false, NetworkFailure(ErrorCode::NoNetwork));
             if (auto bad = Unreadable(reply)) return callback(false, *bad);
             if (code == 1) return callback(true, reply);
             if (code == -1) return callback(false, NetworkFailure(ErrorCode::Exists));
             if (code == -2) return callback(false, NetworkFailure(ErrorCode::NotExist));
             callback(false, NetworkFailure(ErrorCode::Fail));
         });
}

void Network::GetServerTime(Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time"});
    params["sid"] = userdata.sid;
    params["uid"] = userdata.uid;
    Post(Config::getdate() + Form_to_Http(params), time, 15, std::nullopt,
         [this, callback = std::move(callback)](bool ok, const Reply& reply) {
             // This answer is not required to carry a code, so Unreadable is not used; a reply
             // that failed verification is reported as NoNetwork here.
             if (!ok || !reply) {
                 if (callback) callback(false, NetworkFailure(ErrorCode::NoNetwork));
                 return;
             }
             // The reply is const, so the reset flags are added to a copy, and that copy is what
             // the callback receives.
             Json answer = *reply;
             if (auto now = ReplyInt(answer, "systime")) cursertime = *now;
             auto dend = ReplyInt(answer, "dend");
             // A reset means the end of the day differs from the one remembered. On the first call
             // day_end is 0, so any other value counts as a reset.
             bool dayReset = dend && *dend != day_end;
             if (dayReset) {
                 day_end = *dend;
                 // Worked out from the new end, not copied from the old one, so it is right even
                 // after days without a call: an end of 1086400 gives 1000000. The week does the
                 // same with 604800 seconds, seven days.
                 day_end_last = *dend - 86400;
             }
             auto wend = ReplyInt(answer, "wend");
             bool weekReset = wend && *wend != week_end;
             if (weekReset) {
                 week_end = *wend;
                 week_end_last = *wend - 604800;
             }
             answer["isDayReset"] = dayReset;
             answer["isWeekReset"] = weekReset;
             // isMonthReset is added only when the reply has mend, while the day and week flags
             // are always there, so callers must check that it exists.
             if (answer.contains("mend")) {
                 auto mend = ReplyInt(answer, "mend");
                 bool monthReset = mend && *mend != month_end;
                 if (monthReset) month_end = *mend;
                 answer["isMonthReset"] = monthReset;
             }
             if (callback) callback(true, answer);
         });
}

}  // namespace VoreloFW
