/*
 * Answers the game-server side's HTTP operations. A request is matched to a row of the route table
 * by path and "act", then passes the signature and time checks in Respond before its handler runs;
 * the handler's JSON goes back signed with the request's own time. Handlers that act for an
 * account compare the token's account with the one named in the request before they change or
 * reveal its data. Rate limiters and the password runner are shared by the calls, while everything
 * lasting goes through the store. Handlers on game-server routes find the resolved server in the
 * Call, where it may be absent.
 */
#include "server/GameServerApi.h"

#include <algorithm>
#include <limits>
#include <set>

#include "net/FormEncoding.h"
#include "net/Md5.h"
#include "net/Signing.h"
#include "server/Endpoints.h"
#include "server/Passwords.h"
#include "server/SdkServer.h"

namespace server {
namespace {

using nlohmann::json;

// Each value is a bit of its own, so a route can combine them, as the save route does.
enum RouteFlags : unsigned {
    Plain = 0,
    Cached = 1,        // may send "time" "0": no time window, the reply signed with 0
    OnGameServer = 2,  // addressed to one game server; "sip" rides outside the signature
    SaveBody = 4,      // the body's "gamedata_data" is signed though left out of the query
    NoDatabase = 8,    // answered without the store, so on the I/O thread that read it
};

// The handler is a pointer to a member function, which Respond calls on its own object once the
// checks have passed.
struct Route {
    std::string_view path, act;
    GameServerApi::Handler handler;
    unsigned flags = Plain;
};

using Api = GameServerApi;
// Path and act together pick a row, and the first match wins, so a pair must not appear twice. The
// date route has an empty act and matches requests that send none.
const Route Routes[] = {
    {"/api/gameinit.php", "init", &Api::GameInit},
    {"/api/level.php", "getpass", &Api::LevelPass, Cached},
    {"/api/level.php", "savelevel", &Api::SaveLevel},
    {"/api/level.php", "loadlevel", &Api::LoadLevel},
    {"/api/level.php", "getlevel", &Api::LevelConfig},
    {"/api/date.php", "", &Api::ServerTime, NoDatabase},
    {"/api/zsly.php", "log", &Api::ErrorLog},
    {"/api/zsly.php", "uploadlog", &Api::ActionLogs},
    {"/api/ddl_card.php", "use3", &Api::GiftCardUse},
    {"/api/mail.php", "check", &Api::Mail},
    {"/api/mail.php", "gonggao", &Api::Notices},
    {"/api/feedback.php", "feedback", &Api::Feedback},
    {"/user.html", "reg", &Api::Register},
    {"/user.html", "login", &Api::Login},
    {"/servers.html", "serlist2", &Api::ServerList},
    {"/servers.html", "gameexcel", &Api::Excel, Cached},
    {"/servers.html", "huodongv3", &Api::Events},
    {"/order.html", "add", &Api::AddOrder},
    {"/server.html", "login", &Api::ServerLogin, OnGameServer},
    {"/data.html", "save4", &Api::Save, OnGameServer | SaveBody},
    {"/data.html", "load3", &Api::Load, OnGameServer},
    {"/nickname.html", "setnickname", &Api::SetNickname, OnGameServer},
    {"/zl.html", "uploadpm2", &Api::UploadScore, OnGameServer},
    {"/zl.html", "getpm2", &Api::ReadScores, OnGameServer},
    {"/zl.html", "getpmhist2", &Api::ReadHistory, OnGameServer},
    {"/zl.html", "getmatch", &Api::ReadMatch, OnGameServer},
};

// Sizes are in bytes, so a name in a multi-byte script reaches its limit with fewer characters.
// MaxActions counts the items of one upload.
constexpr std::size_t MaxPassword = 128, MaxLog = 16 * 1024, MaxSave = 768 * 1024, MaxLevel = 64 * 1024,
                      MaxActions = 500;

// The pointer leads into the static table and stays valid for the life of the program.
const Route* FindRoute(std::string_view path, std::string_view act) {
    for (const auto& route : Routes)
        if (route.path == path && route.act == act) return &route;
    return nullptr;
}

json Code(int code, std::string_view msg) { return {{"code", code}, {"msg", msg}}; }

// One answer for a missing token, an unknown one and another account's, so the reply does not tell
// which it was.
json NotSignedIn() { return Code(CredentialRefused, "the credential does not prove the account"); }
json Wait(std::int64_t seconds, std::string_view what) {
    return {{"code", Limited}, {"msg", what}, {"retry", seconds}};
}

constexpr std::size_t MaxToken = 128;

// A stored JSON text as JSON, or as the text itself when it is not JSON.
json Stored(const std::string& text) {
    // Parsing with exceptions turned off yields a discarded value on bad input. An empty text is
    // not JSON either and comes back as an empty string.
    auto parsed = json::parse(text, nullptr, false);
    return parsed.is_discarded() ? json(text) : parsed;
}

// Cuts the host at the first dot or colon, whichever comes first: "s1.game:8080" and "s1:8080"
// both give "s1". A missing separator is npos, the largest value, so a host with neither is
// returned whole.
std::string_view HostLabel(std::string_view host) {
    return host.substr(0, std::min(host.find('.'), host.find(':')));
}

// Refuses only control bytes. The cast matters where char is signed: without it the bytes of a
// UTF-8 letter would be negative, count as below 0x20, and every non-ASCII name would be refused.
bool PrintableName(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Empty parts are kept, so positions stay fixed: "a||||b" gives "a", "" and "b", and an empty text
// gives one empty part. The separator must not be empty, or the position would never advance.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        auto next = text.find(separator, at);
        parts.emplace_back(text.substr(at, next - at));
        if (next == std::string_view::npos) return parts;
        at = next + separator.size();
    }
}

}  // namespace

// Password hashing gets its own thread count and queue length from the limits, apart from the
// threads that handle requests.
GameServerApi::GameServerApi(const ServerOptions& options, Storage& storage)
    : options_(options),
      storage_(storage),
      passwords_(options.limits.passwordThreads, options.limits.passwordQueue) {}

// Looks at the path alone. A known path with an unknown act is still served here, and Respond
// answers it with 404.
bool GameServerApi::Serves(std::string_view path) const {
    return std::any_of(std::begin(Routes), std::end(Routes), [&](const Route& r) { return r.path == path; });
}

// Dereferencing is sound because Respond returns no answer only when quick is true.
Answer GameServerApi::Handle(std::string_view path, std::string_view query, std::string_view body,
                             std::string_view host, std::string_view peer, std::int64_t now) {
    return *Respond(path, query, body, host, peer, now, false);
}

// An empty result means the request passed the early checks but needs the store, and has to go
// through Handle, which repeats those checks from the start. A refusal returned here is final.
std::optional<Answer> GameServerApi::Quick(std::string_view path, std::string_view query, std::string_view body,
                                           std::string_view host, std::string_view peer, std::int64_t now) {
    return Respond(path, query, body, host, peer, now, true);
}

// The steps run from cheap to costly: route, key, signature, time, and only then the store and the
// handler. Moving a store read above the quick return would make the I/O thread wait for it.
std::optional<Answer> GameServerApi::Respond(std::string_view path, std::string_view query, std::string_view body,
                                             std::string_view host, std::string_view peer, std::int64_t now,
                                             bool quick) {
    // This list remains beside the lookup in r because the signature is checked over the list,
    // including the body fields added to it below.
    auto fields = net::ParseForm(query);
    Request r;
    for (auto& [name, value] : fields) r.fields.emplace(name, value);
    for (auto& [name, value] : net::ParseForm(body)) r.body.emplace(name, value);
    const std::string act = r.Text("act");
    // Goes into each Answer as the operation's name, with "-" standing for an empty act.
    const std::string what = act.empty() ? "-" : act;
    const Route* route = FindRoute(path, act);
    if (!route) return Answer{404, "no such operation", what};
    if (options_.frameworkKey.empty()) return Answer{403, "no framework key", what, "the game-server side has no key"};

    std::set<std::string> unsignedFields = {"act"};
    if (route->flags & OnGameServer) unsignedFields.insert("sip");
    // Signed fields carried in the body: on every route the player's token, and the save's data.
    std::vector<std::string_view> carriedFields = {"t"};
    if (route->flags & SaveBody) carriedFields.push_back("gamedata_data");
    // A carried field is added to both places: to the list so that the signature covers it, and to
    // r.fields so that handlers read it with Text as if it had come in the query. One present in
    // both query and body is refused, since the two values could differ.
    for (auto name : carriedFields) {
        auto carried = r.body.find(name);
        if (carried == r.body.end()) continue;
        if (r.fields.contains(name)) return Answer{400, "two fields " + std::string(name), what};
        fields.emplace_back(carried->first, carried->second);
        r.fields.emplace(carried->first, carried->second);
    }
    // Comes before the time is read, so a time that is acted on has been signed.
    if (!net::VerifyFields(fields, options_.frameworkKey, unsignedFields)) return Answer{403, "bad signature", what};
    auto time = r.Int("time");
    if (!time) return Answer{400, "no time", what};
    // Only the cached routes may go without a time; their replies can be replayed.
    if (!(*time == 0 && (route->flags & Cached)) && !WithinWindow(*time, options_.timeOffset, options_.timeWindow, now))
        return Answer{403, "stale time", what};
    // Checked so far without the store: the rest of a route that needs it is a worker's.
    if (quick && !(route->flags & NoDatabase)) return std::nullopt;

    Call call{now, host, peer, std::nullopt};
    // Reads the store's server list only for routes that need it. An unknown server does not stop
    // the request here; a handler that depends on c.server must test it first.
    if (route->flags & OnGameServer) call.server = ResolveServer(r, host);
    auto bad = r.NotUtf8();
    // NotUtf8 names the offending field and is empty when there is none. Checking here keeps the
    // handlers from storing text that JSON cannot carry.
    json reply = bad.empty() ? (this->*route->handler)(r, call) : Refusal("field " + bad + " is not UTF-8");
    // Refusals by a handler are also HTTP 200 and signed; only the checks above use other
    // statuses. Signing with the request's time ties the reply to that request.
    Answer answer{200, net::SignText(ReplyText(reply), *time, options_.frameworkKey), what};
    // Any code but 1 leaves its message as the answer's note.
    if (reply.value("code", 0) != 1) answer.note = reply.value("msg", "");
    return answer;
}

// Gives the account a token belongs to. The store is asked by digest, since Register and Login
// hand it the token's digest and never the token. An empty result differs from every string, even
// an empty one, so callers can compare it directly with the name in the request.
std::optional<std::string> GameServerApi::Caller(const Request& r) {
    const auto token = r.Text("t");
    if (token.empty() || token.size() > MaxToken) return std::nullopt;
    return storage_.TokenAccount(Digest(token));
}

// Builds a player's sid from the server's code and the uid: code "s1" and uid 42 give "s142". An
// account that has no player on that server has no sid, and comparing the empty result with a sid
// then fails.
std::optional<std::string> GameServerApi::CallerSid(const std::string& account, const std::string& scode) {
    auto player = storage_.FindPlayer(scode, account);
    if (!player) return std::nullopt;
    return scode + std::to_string(player->uid);
}

// Returns the refusal to send, or nothing when the request may go on. The quota used depends on
// the kind, and ErrorLog is the one set before the switch.
std::optional<json> GameServerApi::OverQuota(LogKind kind, const Request& r, std::string_view device,
                                             std::string_view peer, std::int64_t now) {
    const auto& limits = options_.limits;
    const ServerOptions::Limits::Log* log = &limits.errorLogs;
    switch (kind) {
    case LogKind::ErrorLog: break;
    case LogKind::Install: log = &limits.installs; break;
    case LogKind::Feedback: log = &limits.feedback; break;
    case LogKind::ActionLog: log = &limits.actionLogs; break;
    }
    // A limiter for each kind, so a flood of error logs does not use up the allowance for
    // feedback.
    auto& limiter = logs_[static_cast<int>(kind)];
    const auto bytes = r.Bytes();
    // The address first: a device name is the client's to choose.
    auto wait = limiter.Take("a " + std::string(peer), bytes, log->quota, now);
    // Reached only when the address has room and a device is named. The prefixes "a " and "d "
    // keep a device that calls itself like an address from sharing that address's count.
    if (!wait && !device.empty()) wait = limiter.Take("d " + std::string(device), bytes, log->quota, now);
    if (wait) return Wait(wait, "too much sent this minute");
    return std::nullopt;
}

// The host's first label decides if it matches a server's code; "sip" is only the fallback. The
// outer loops run one after the other so that a match by ip on an early server cannot win over a
// match by code on a later one.
std::optional<GameServerEntry> GameServerApi::ResolveServer(const Request& r, std::string_view host) {
    auto servers = storage_.GameServers();
    auto label = HostLabel(host);
    for (const auto& s : servers)
        if (s.code == label) return s;
    auto sip = r.Text("sip");
    // An empty "sip" is ruled out, since it would match a server entered without an ip.
    for (const auto& s : servers)
        if (!sip.empty() && s.ip == sip) return s;
    return std::nullopt;
}

json GameServerApi::GameInit(const Request& r, const Call& c) {
    // The request names no device of its own (its "device" is the model): by address only.
    if (auto refused = OverQuota(LogKind::Install, r, {}, c.peer, c.now)) return *refused;
    // Over-long texts are cut to size rather than refused, so an unusual device still gets its
    // start-up settings in the reply.
    storage_.AddInstall({c.now, r.Text("pid").substr(0, MaxName), r.Text("sdk").substr(0, MaxName),
                         r.Text("ver").substr(0, MaxName), r.Text("pkg").substr(0, MaxExtra),
                         r.Text("apkdir").substr(0, MaxExtra), r.Text("locale").substr(0, MaxPlace),
                         r.Text("os").substr(0, MaxExtra), r.Text("device").substr(0, MaxExtra)},
                        options_.limits.installs.kept);
    const auto& g = options_.gameInit;
    return {{"code", 1}, {"update", g.update ? 1 : 0}, {"storeid", g.storeid}, {"level", g.level},
            {"otpion1", g.option1 ? 1 : 0}};
}

// Shared by the level-pass and game-table routes, which differ only in the kind. With a stored
// time of 1000, a client sending 999 gets the data, and one sending 1000 gets only that time back.
// Leaving "updtime" out counts as 0.
json GameServerApi::ContentReply(const std::string& kind, const Request& r) {
    auto updtime = r.Int("updtime", 0);
    if (!updtime) return Refusal("malformed updtime");
    auto entry = storage_.GetContent(kind, r.Text("code"));
    if (!entry) return Refusal("no such data");
    // Not newer than the client's copy: it keeps its cached one.
    if (*updtime >= entry->updtime) return {{"code", -1}, {"msg", "no newer data"}, {"updtime", entry->updtime}};
    return {{"code", 1}, {"updtime", entry->updtime}, {"data", Stored(entry->data)}};
}

json GameServerApi::LevelPass(const Request& r, const Call&) { return ContentReply("pass", r); }
json GameServerApi::Excel(const Request& r, const Call&) { return ContentReply("excel", r); }
json GameServerApi::ServerTime(const Request&, const Call& c) { return ServerTimeReply(c.now); }
json GameServerApi::Feedback(const Request& r, const Call& c) {
    // The quota is taken before StoreFeedback checks the lengths, so feedback refused as too long
    // still counts against the sender.
    if (auto refused = OverQuota(LogKind::Feedback, r, r.Text("adid"), c.peer, c.now)) return *refused;
    return StoreFeedback(r, c.now, options_.limits.feedback.kept, storage_);
}

json GameServerApi::ErrorLog(const Request& r, const Call& c) {
    if (r.Text("log").empty()) return Refusal("empty log");
    // The log and the fields that identify the sender are refused when too long, while the
    // descriptive ones are cut when stored. A cut sid or adid would point to someone else.
    if (r.Text("log").size() > MaxLog || !r.TooLong({{"sid", MaxName}, {"scode", MaxName}, {"adid", MaxExtra}}).empty())
        return Refusal("field too long");
    // Unlike feedback, only a log that passed the length checks is charged. The device is the
    // adid, or the sid when no adid is sent.
    if (auto refused = OverQuota(LogKind::ErrorLog, r, r.Text("adid").empty() ? r.Text("sid") : r.Text("adid"), c.peer,
                                 c.now))
        return *refused;
    storage_.AddErrorLog({c.now, r.Text("pid").substr(0, MaxName), r.Text("sdk").substr(0, MaxName),
                          r.Text("ver").substr(0, MaxName), r.Text("pname").substr(0, MaxExtra),
                          r.Text("pkgver").substr(0, MaxName), r.Text("log"), r.Text("scode"), r.Text("sid"),
                          r.Text("adid")},
                         options_.limits.errorLogs.kept);
    return {{"code", 1}};
}

json GameServerApi::ActionLogs(const Request& r, const Call& c) {
    if (r.Text("sid").empty()) return Refusal("no sid");
    // Text that is not JSON gives a discarded value, which is neither object nor array and so ends
    // in the refusal below.
    auto data = json::parse(r.BodyText("data"), nullptr, false);
    // The client's list is {"target": [...]}; a bare array is taken as well.
    const json* list = &data;
    // The pointer leads into data, which must stay alive and unchanged while the list is read.
    if (data.is_object() && data.contains("target")) list = &data["target"];
    if (!list->is_array()) return Refusal("malformed action list");
    if (list->size() > MaxActions) return Refusal("too many actions");
    if (auto refused = OverQuota(LogKind::ActionLog, r, r.Text("sid"), c.peer, c.now)) return *refused;
    // Entries are gathered first and stored in one call after the loop, so a single malformed
    // action refuses the whole upload and none of it is kept.
    std::vector<ActionLogEntry> entries;
    for (const auto& item : *list) {
        if (!item.is_object()) return Refusal("malformed action");
        ActionLogEntry e;
        e.time = c.now;
        e.sid = r.Text("sid");
        e.scode = r.Text("scode");
        e.nickname = r.Text("nickname");
        e.country = r.Text("country");
        e.continent = r.Text("continent");
        e.channel = r.Text("channel");
        e.pkg = r.Text("pkg");
        e.ver = r.Text("ver");
        // A missing field and one of another type both read as empty, so a number sent as "action"
        // does not throw.
        auto text = [&](const char* name) {
            auto found = item.find(name);
            return found != item.end() && found->is_string() ? found->get<std::string>() : std::string{};
        };
        e.actionType = text("actionType");
        e.action = text("action");
        e.data = text("data");
        // A missing or fractional time leaves actionTime at 0; the server's own time is kept
        // separately in e.time.
        if (auto t = item.find("time"); t != item.end() && t->is_number_integer()) e.actionTime = t->get<std::int64_t>();
        if (e.actionType.size() > MaxName || e.action.size() > MaxExtra || e.data.size() > MaxText)
            return Refusal("action field too long");
        entries.push_back(std::move(e));
    }
    storage_.AddActionLogs(entries, options_.limits.actionLogs.kept);
    return {{"code", 1}, {"count", entries.size()}};
}

json GameServerApi::GiftCardUse(const Request& r, const Call& c) {
    // "mac" carries the account name here; it is compared with the token's account before the card
    // is touched.
    const auto code = r.Text("code"), account = r.Text("mac"), cid = r.Text("cid");
    if (code.empty() || account.empty()) return Refusal("no card or account");
    if (!r.TooLong({{"code", MaxName}, {"mac", MaxName}, {"userid", MaxName}, {"cid", MaxName}}).empty())
        return Refusal("field too long");
    // The use belongs to the account the token proves, and to its own player when one is named.
    if (Caller(r) != account) return NotSignedIn();
    const auto userid = r.Text("userid");
    // The userid is optional. When sent, it must be the full sid, code and uid together, of the
    // account's player on the server named by "scode".
    if (!userid.empty() && CallerSid(account, r.Text("scode")) != userid) return NotSignedIn();
    auto use = storage_.UseGiftCard(code, account, userid, cid, c.now);
    switch (use.kind) {
    case GiftCardUse::Kind::NoSuchCard: return Code(-4, "no such gift card");
    case GiftCardUse::Kind::AlreadyUsed: return Code(-2, "gift card used already");
    case GiftCardUse::Kind::Used: break;
    }
    return {{"code", 1}, {"cid", cid}, {"reward", Stored(use.reward)}};
}

// The last row's time becomes the client's next "lasttime", so ReadMail has to return the newest
// row last. After 100, rows of 120 and 150 give 150; in the reverse order the client would get 120
// and fetch the newer mail again. With no rows the client's own value goes back unchanged.
json GameServerApi::MailOf(const MailQuery& q) {
    auto rows = storage_.ReadMail(q);
    if (rows.empty()) return {{"code", -1}, {"msg", "nothing new"}, {"lasttime", q.after}};
    json list = json::array();
    for (const auto& m : rows)
        list.push_back({{"id", m.id}, {"title", m.title}, {"content", m.content}, {"attach", Stored(m.attach)},
                        {"lang", m.lang}, {"time", m.time}});
    return {{"code", 1}, {"list", std::move(list)}, {"lasttime", rows.back().time}};
}

json GameServerApi::Mail(const Request& r, const Call&) {
    auto after = r.Int("lasttime", 0);
    if (!after) return Refusal("malformed lasttime");
    if (r.Text("userid").empty()) return Refusal("no userid");
    // A player's own mail only: the userid is the token's account's player on the game server.
    auto caller = Caller(r);
    // The test for an empty caller must come first, because the account is dereferenced to find
    // its sid.
    if (!caller || CallerSid(*caller, r.Text("scode")) != r.Text("userid")) return NotSignedIn();
    return MailOf({"mail", r.Text("scode"), r.Text("userid"), r.Text("lang"), *after});
}

// Notices take no token, unlike mail: scode and userid only choose which rows are read.
json GameServerApi::Notices(const Request& r, const Call&) {
    auto after = r.Int("lasttime", 0);
    if (!after) return Refusal("malformed lasttime");
    return MailOf({"notice", r.Text("scode"), r.Text("userid"), r.Text("lang"), *after});
}

json GameServerApi::SaveLevel(const Request& r, const Call& c) {
    const auto id = r.Text("id");
    // Level data is read from the body, so it does not turn up among the query fields gathered
    // into extra below.
    const auto ldata = r.BodyText("ldata");
    if (id.empty() || id.size() > MaxName || ldata.empty() || ldata.size() > MaxLevel)
        return Refusal("missing or over-long id or level");
    // A player's levels are the player's own: each account names its own.
    auto owner = Caller(r);
    if (!owner) return NotSignedIn();
    json extra = json::object();
    // "t" has to be left out by name: Respond copied it into the fields, and without this the
    // token itself would be stored with the level. The signature's fields mean nothing once the
    // request is answered.
    for (const auto& [name, value] : r.fields)
        if (name != "id" && name != "time" && name != "sign" && name != "act" && name != "t") extra[name] = value;
    if (extra.dump().size() > MaxText) return Refusal("extra fields too long");
    storage_.SaveUserLevel({*owner, id, ldata, r.Text("pkg").substr(0, MaxExtra), extra.dump(), c.now});
    return {{"code", 1}, {"id", id}};
}

json GameServerApi::LoadLevel(const Request& r, const Call&) {
    auto owner = Caller(r);
    if (!owner) return NotSignedIn();
    // The owner comes from the token, so an id that exists only under another account is reported
    // as not found.
    auto level = storage_.LoadUserLevel(*owner, r.Text("id"));
    if (!level) return Refusal("no such level");
    return {{"code", 1}, {"id", level->id}, {"ldata", level->ldata}, {"time", level->time}};
}

json GameServerApi::LevelConfig(const Request& r, const Call&) {
    // The defaults describe a client that holds nothing: every level number above -1 lies past its
    // end, so the whole range asked for is sent.
    auto start = r.Int("start", 0), limit = r.Int("limit", 20), lastend = r.Int("lastend", -1),
         laststart = r.Int("laststart", 9999999), updtime = r.Int("updtime", -1), group = r.Int("group", 0);
    if (!start || !limit || !lastend || !laststart || !updtime || !group || *limit < 1)
        return Refusal("missing or malformed field");
    // The levels the client lacks (outside what it holds) or holds in an older version.
    json list = json::array();
    // The end of the range saturates: a start near the top of int64 has no room for the limit.
    const std::int64_t span = std::min<std::int64_t>(*limit, 200);
    const std::int64_t end =
        *start > std::numeric_limits<std::int64_t>::max() - span ? std::numeric_limits<std::int64_t>::max() : *start + span;
    // For a client holding levels 10 to 20 as of time 500, level 21 is sent because it lies
    // outside, level 15 only if it changed after 500. A change at exactly 500 counts as held.
    for (const auto& l : storage_.ReadLevels(r.Text("mode"), *group, *start, end))
        if (l.levelnum < *laststart || l.levelnum > *lastend || l.updtime > *updtime)
            list.push_back({{"levelnum", l.levelnum}, {"updtime", l.updtime}, {"data", Stored(l.data)}});
    if (list.empty()) return Refusal("no data");
    return {{"code", 1}, {"list", std::move(list)}};
}

json GameServerApi::Register(const Request& r, const Call& c) {
    const auto name = r.Text("mname"), pass = r.Text("pass");
    if (name.empty() || name.size() > MaxName || !PrintableName(name) || pass.empty() || pass.size() > MaxPassword)
        return Refusal("missing or over-long name or password");
    // Taken before the name is looked up, so tries at names already in use also count towards the
    // address's limit.
    if (auto wait = registrations_.Take("a " + std::string(c.peer), 0, {options_.limits.registrationsPerAddress, 0}, c.now))
        return Wait(wait, "too many registrations from this address");
    // Spares the costly hashing when the name is taken. It does not settle the matter: another
    // request may add the same name meanwhile, which is why AddAccount's result is tested too.
    if (storage_.FindAccount(name)) return Code(-2, "account exists");
    Account a;
    a.username = name;
    // The job writes to a local by reference, so Run must not return true before the job has
    // finished. False is answered as busy, and no account is added.
    if (!passwords_.Run([&] { a.passHash = HashPassword(pass, options_.passwordCost); }))
        return Wait(1, "busy: try again");
    const auto token = RandomHex(16);
    a.created = c.now;
    // The store gets the digest alone; the token itself exists only in this reply.
    if (!storage_.AddAccount(a, Digest(token), c.now)) return Code(-2, "account exists");
    return {{"code", 1}, {"t", token}, {"country", a.country}, {"continent", a.continent}};
}

json GameServerApi::Login(const Request& r, const Call& c) {
    // Applies only when a client text is configured; the client then has to send that text's MD5
    // in "lver".
    if (!options_.clientText.empty() && r.Text("lver") != net::Md5Hex(options_.clientText))
        return Code(-5, "client not accepted");
    // Refused at once while the account or the address has failed too often this minute:
    // no password is tried then, so guessing costs the server nothing.
    const auto name = r.Text("mname");
    // Cutting the name bounds the key's length. No registered name is longer than MaxName, so two
    // accounts never share a key.
    const auto accountKey = "n " + name.substr(0, MaxName), addressKey = "a " + std::string(c.peer);
    const auto& limits = options_.limits;
    // The longer of the two waits is reported, since a retry after the shorter one would be
    // refused again.
    if (auto wait = std::max(loginFailures_.Wait(accountKey, limits.loginFailuresPerAccount, c.now),
                             loginFailures_.Wait(addressKey, limits.loginFailuresPerAddress, c.now)))
        return Wait(wait, "too many failed logins");
    auto account = storage_.FindAccount(name);
    if (!account) {
        // Only the address is charged: there is no account to protect, and counting made-up names
        // would add a key for each.
        loginFailures_.Add(addressKey, c.now);
        return Refusal("no such account");
    }
    bool verified = false;
    std::string rehash;
    const auto pass = r.Text("pass");
    if (!passwords_.Run([&] {
            verified = VerifyPassword(account->passHash, pass);
            // The plain password is at hand only during a login, so this is the moment to move an
            // old hash to the current cost. rehash stays empty when the hash is already up to date
            // or the password was wrong.
            if (verified && NeedsRehash(account->passHash, options_.passwordCost))
                rehash = HashPassword(pass, options_.passwordCost);
        }))
        return Wait(1, "busy: try again");
    if (!verified) {
        loginFailures_.Add(accountKey, c.now);
        loginFailures_.Add(addressKey, c.now);
        return Code(-2, "wrong password");
    }
    // Told only after the password has proved right, so others cannot find out that an account is
    // banned.
    if (account->banned) return Code(-3, "account banned");
    const auto token = RandomHex(16);
    storage_.RecordLogin(account->username, Digest(token), rehash, c.now);
    // The server entered last, or the first open one for a new account.
    GameServerEntry last;
    // The server entered last is chosen even when it is closed. For a new account the test on
    // last.code stops at the first open server. If the last one is no longer listed, or none is
    // open, "sid" and "scode" go out empty.
    for (const auto& s : storage_.GameServers())
        if (s.code == account->lastServer || (account->lastServer.empty() && last.code.empty() && s.open)) last = s;
    return {{"code", 1},           {"t", token},       {"sid", last.id}, {"scode", last.code},
            {"country", account->country}, {"continent", account->continent}};
}

json GameServerApi::ServerList(const Request& r, const Call&) {
    json list = json::array();
    // Closed servers are listed too, with status 0, so the client can show them.
    for (const auto& s : storage_.GameServers())
        list.push_back({{"code", s.code}, {"id", s.id}, {"name", s.name}, {"ip", s.ip}, {"status", s.open ? 1 : 0}});
    json reply = {{"code", 1}, {"list", std::move(list)}};
    if (auto account = storage_.FindAccount(r.Text("macode"))) reply["last"] = account->lastServer;
    return reply;
}

json GameServerApi::Events(const Request& r, const Call& c) {
    auto last = r.Int("last", 0);
    if (!last) return Refusal("malformed last");
    auto rows = storage_.ReadEvents(r.Text("scode"), *last, c.now);
    if (rows.empty()) return {{"code", -1}, {"msg", "no new events"}, {"last", *last}};
    json list = json::array();
    for (const auto& e : rows)
        list.push_back({{"id", e.id}, {"title", e.title}, {"data", Stored(e.data)}, {"starts", e.starts},
                        {"ends", e.ends}, {"updtime", e.updtime}});
    // The last row's updtime is the client's next "last", so ReadEvents has to return rows in
    // rising order of updtime.
    return {{"code", 1}, {"list", std::move(list)}, {"last", rows.back().updtime}};
}

json GameServerApi::AddOrder(const Request& r, const Call& c) {
    // sdk||scode||username||setup||channel||version||order||openid||libaoid||proid
    const auto ext = r.Text("ext");
    auto parts = Split(ext, "||");
    // The count is tested first, because parts[3] does not exist in a shorter text. Exactly ten
    // parts are needed, that is nine separators; one more "||" inside a value makes the order
    // malformed.
    auto setup = parts.size() == 10 ? ParseInt(parts[3]) : std::nullopt;
    if (!setup || parts[6].empty() || ext.size() > MaxText) return Code(-3, "malformed order");
    // An order is filed in the caller's own name.
    if (Caller(r) != parts[2]) return NotSignedIn();
    // The values follow OrderEntry's field order, not the text's: the order number is part 6 but
    // comes first. Nearly all are strings, so a swapped pair would compile unnoticed.
    OrderEntry o{parts[6], ext,       parts[0], parts[1],     parts[2],     parts[4],     parts[5],
                 parts[7], parts[8],  parts[9], r.Text("pkg"), r.Text("ver"), r.Text("pid"), *setup, c.now};
    // A false result is answered as a repeat of an order already stored.
    if (!storage_.AddOrder(o)) return Refusal("order stored already");
    return {{"code", 1}, {"order", o.orderNo}};
}

json GameServerApi::ServerLogin(const Request& r, const Call& c) {
    if (!c.server) return Code(-4, "no such game server");
    // Only the account's own token enters it: a stranger learns nothing, not even whether
    // the account exists.
    if (Caller(r) != r.Text("mname")) return NotSignedIn();
    // Whether the server is open is told only after the token check, like everything about the
    // account below.
    if (!c.server->open) return Refusal("game server busy");
    auto account = storage_.FindAccount(r.Text("mname"));
    if (!account) return Code(-2, "no such account");
    if (account->banned) return Code(-3, "account banned");
    // A new secret at every login: a device logged in before can no longer save.
    const auto secret = RandomHex(16);
    // Only the secret's digest is stored; the reply carries the secret, which Save and Load then
    // expect back. Logging in again replaces it.
    auto player = storage_.EnterGameServer(c.server->code, account->username, Digest(secret), RandomHex(8), c.now);
    json reply = {{"code", 1}, {"uid", std::to_string(player.uid)}, {"secret", secret}};
    if (player.nickname) reply["nickname"] = *player.nickname;
    return reply;
}

json GameServerApi::Save(const Request& r, const Call& c) {
    SaveRecord v;
    const auto secret = r.Text("secret");
    v.username = r.Text("mname");
    auto ver = r.Int("gamedata_savever");
    // Read with Text although it is sent in the body, because Respond moves it among the fields on
    // this route.
    v.data = r.Text("gamedata_data");
    if (secret.empty() || v.username.empty() || !ver || v.data.empty()) return Refusal("missing or malformed field");
    // The token proves the account; the secret then tells this device's login from another's.
    if (Caller(r) != v.username) return NotSignedIn();
    // Must be the same digest as ServerLogin stores, or the save would look like one from another
    // device.
    v.secretDigest = Digest(secret);
    if (v.data.size() > MaxSave) return Refusal("save too large");
    v.ver = *ver;
    v.skill = r.Text("gamedata_skill");
    v.mer = r.Text("gamedata_mer");
    v.bag = r.Text("gamedata_bag");
    v.bag2 = r.Text("gamedata_bag2");
    v.pid = r.Text("gamedata_pid");
    v.appVer = r.Text("gamedata_ver");
    v.pkg = r.Text("gamedata_pkg");
    v.time = c.now;
    // Names that are stored in fields of their own, or that must not be stored at all, such as the
    // token and the secret. Whatever is not listed goes into extra, so a field newly read above
    // belongs here too, or it is kept twice.
    static const std::set<std::string, std::less<>> known = {
        "act", "sign", "time", "t", "secret", "mname", "gamedata_data", "gamedata_savever", "gamedata_skill", "gamedata_mer",
        "gamedata_bag", "gamedata_bag2", "gamedata_pid", "gamedata_ver", "gamedata_pkg", "gamedata_pwd"};
    json extra = json::object();
    for (const auto& [name, value] : r.fields)
        if (!known.contains(name)) extra[name] = value;
    v.extra = extra.dump();
    if (v.extra.size() > MaxText) return Refusal("extra fields too long");
    // Both refusals use code -2, and the client tells them apart by "ver": the text "1" for
    // another device, "2" for an older version. On success "ver" is the number just saved.
    switch (storage_.StoreSave(v)) {
    case SaveResult::OtherDevice: return {{"code", -2}, {"ver", "1"}, {"msg", "logged in on another device"}};
    case SaveResult::Stale: return {{"code", -2}, {"ver", "2"}, {"msg", "an older save version"}};
    case SaveResult::Saved: break;
    }
    return {{"code", 1}, {"ver", v.ver}};
}

json GameServerApi::Load(const Request& r, const Call&) {
    if (Caller(r) != r.Text("mname")) return NotSignedIn();
    // The secret's digest picks the login whose save is read, so a device replaced by a later
    // login gets no data.
    auto loaded = storage_.LoadSave(Digest(r.Text("secret")), r.Text("mname"));
    switch (loaded.kind) {
    case LoadResult::Kind::OtherDevice: return Code(-2, "logged in on another device");
    // Nothing saved yet is no success, but the save password still goes out so that the client has
    // it for its first save.
    case LoadResult::Kind::Empty: return {{"code", -1}, {"msg", "nothing saved"}, {"gamedata_pwd", loaded.savePwd}};
    case LoadResult::Kind::Loaded: break;
    }
    const auto& v = loaded.save;
    return {{"code", 1},           {"gamedata_data", v.data}, {"gamedata_savever", v.ver},
            {"gamedata_pwd", loaded.savePwd}, {"gamedata_skill", v.skill}, {"gamedata_mer", v.mer},
            {"gamedata_bag", v.bag}, {"gamedata_bag2", v.bag2}, {"time", v.time}};
}

json GameServerApi::SetNickname(const Request& r, const Call& c) {
    if (!c.server) return Refusal("no such game server");
    const auto nickname = r.Text("nickname");
    // Counts bytes and refuses control characters, by the same rule as account names in Register.
    if (nickname.empty() || nickname.size() > MaxName || !PrintableName(nickname)) return Code(-3, "malformed nickname");
    if (Caller(r) != r.Text("uname")) return NotSignedIn();
    // The name is set for the account's player on this one server. An account that has never
    // entered it has no player there and gets -2.
    switch (storage_.SetNickname(c.server->code, r.Text("uname"), nickname)) {
    case NicknameResult::Taken: return Refusal("nickname taken");
    case NicknameResult::NoPlayer: return Code(-2, "no such player");
    case NicknameResult::Set: break;
    }
    return {{"code", 1}, {"nickname", nickname}};
}

json GameServerApi::UploadScore(const Request& r, const Call& c) {
    if (!c.server) return Refusal("no such game server");
    // A row of the caller's own player on this game server, and no other sid.
    auto caller = Caller(r);
    // The code comes from the resolved server and not from the request's "scode", so a sid from
    // another game server does not pass.
    if (!caller || CallerSid(*caller, c.server->code) != r.Text("sid")) return NotSignedIn();
    // The qualified name calls the shared function; without it the name would mean this member.
    // The server's code is the board's name, which keeps each game server's scores apart.
    return server::UploadScore(r, c.server->code, options_.limits.scores, c.now, storage_);
}

json GameServerApi::ReadScores(const Request& r, const Call& c) {
    if (!c.server) return Refusal("no such game server");
    // No token is asked for when reading: "sid" only picks whose own row is added to the page.
    return server::ReadScores(r, c.server->code, false, c.now, storage_);
}

json GameServerApi::ReadHistory(const Request& r, const Call& c) {
    if (!c.server) return Refusal("no such game server");
    // Differs from ReadScores only in the history flag, which makes "end" choose the period.
    return server::ReadScores(r, c.server->code, true, c.now, storage_);
}

json GameServerApi::ReadMatch(const Request& r, const Call& c) {
    if (!c.server) return Refusal("no such game server");
    // Takes the same limits as the upload, so the score to match is clamped to the range that
    // uploads allow.
    return server::ReadMatch(r, c.server->code, options_.limits.scores, c.now, storage_);
}

}  // namespace server
