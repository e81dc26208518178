// Network: mail, notices, gift cards, purchase orders, feedback, action logs and events.

#include "data/Tool.h"
#include "framework/Config.h"
#include "framework/ErrorCode.h"
#include "framework/Network.h"
#include "sdk/ReplyFields.h"

namespace VoreloFW {
namespace {

using VoreloSDK::ReplyText;

// The desktop player's name in the platform's naming, which orders send instead of its number.
constexpr const char* PlatformName = "LinuxPlayer";

// The common reporting: a transport failure is NoNetwork, an unreadable reply its failure,
// anything else the reply.
Network::Callback Plain(Network::Callback callback) {
    // The returned wrapper owns the callback and can always be called, even when the callback is
    // empty. Codes are not judged here: a readable reply with code -1 still arrives as true, so
    // the caller has to read the code.
    return [callback = std::move(callback)](bool ok, const Network::Reply& reply) {
        if (!callback) return;
        if (!ok) return callback(false, Network::NetworkFailure(ErrorCode::NoNetwork));
        if (auto bad = Network::Unreadable(reply)) return callback(false, *bad);
        callback(true, reply);
    };
}

// Codes 1 and those the route names are answered by the route; a reply that failed
// verification and any other code reach the caller as a failure.
void Unexpected(const Network::Callback& callback, const Network::Reply& reply) {
    // Calls the callback without testing it, so the caller must have ruled out an empty one, which
    // would throw. A reply that is present gives Fail, a missing one Unknown.
    callback(false, Network::NetworkFailure(reply ? ErrorCode::Fail : ErrorCode::Unknown));
}

// Code 1 is the reply, any other answer Fail.
Network::Callback OkOrFail(Network::Callback callback) {
    return [callback = std::move(callback)](bool ok, const Network::Reply& reply) {
        if (!callback) return;
        if (!ok) return callback(false, Network::NetworkFailure(ErrorCode::NoNetwork));
        // Stricter than Plain: the caller sees a reply only with code 1, and the code behind a
        // Fail is not passed on.
        if (Network::ReplyCode(reply) == 1) return callback(true, reply);
        callback(false, Network::NetworkFailure(ErrorCode::Fail));
    };
}

}  // namespace

// Shared by Feedback and UploadLog. The time is a parameter so that the caller can give Post the
// same value that goes into the fields.
Network::Params Network::PlayerParams(std::int64_t time) const {
    auto params = Common(time, {"time", "pkg", "ver"});
    params.insert({{"nickname", userdata.nickname},
                   {"scode", userdata.scode},
                   {"sid", userdata.uid},
                   {"country", userdata.country},
                   {"continent", userdata.continent}});
    return params;
}

// Leaves the language empty; the overload below does the work.
void Network::GetMail(std::int64_t lasttime, Callback callback) { GetMail(lasttime, "", std::move(callback)); }

void Network::GetMail(std::int64_t lasttime, const std::string& lang, Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "pid", "sdk"});
    params.insert({{"scode", userdata.scode},
                   {"userid", userdata.uid},
                   {"amount", "0"},
                   {"lasttime", std::to_string(lasttime)},
                   {"nickname", userdata.nickname},
                   {"v", "0"},
                   {"lang", lang}});
    // Mail belongs to one player, so the request passes through ForPlayer, unlike the one for
    // notices.
    auto request = ForPlayer(params);
    Post(Config::mail() + request.query, time, 5, request.body, Plain(std::move(callback)));
}

void Network::GetNotice(std::int64_t lasttime, Callback callback) { GetNotice(lasttime, "", std::move(callback)); }

void Network::GetNotice(std::int64_t lasttime, const std::string& lang, Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "pid"});
    // The same request goes out for every player: "all" stands in place of the player's scode and
    // uid, and the fields travel as a plain query without a body.
    params.insert({{"scode", "all"}, {"userid", "all"}, {"lasttime", std::to_string(lasttime)}, {"lang", lang}});
    Post(Config::gonggao() + Form_to_Http(params), time, 5, std::nullopt, Plain(std::move(callback)));
}

void Network::LibaoCard(const std::string& code, Callback callback) {
    auto time = RequestTime();
    // The current time as text identifies this request. The handler keeps a copy to compare with
    // the "cid" in the reply.
    const std::string cid = std::to_string(GetCurTime());
    auto params = Common(time, {"time", "pid"});
    params.insert({{"scode", userdata.scode}, {"userid", userdata.uid}, {"mac", userdata.username}, {"code", code}, {"cid", cid}});
    auto request = ForPlayer(params);
    Post(Config::card_use() + request.query, time, 5, request.body,
         [cid, callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!callback) return;
             if (!ok) return callback(false, NetworkFailure(ErrorCode::NoNetwork));
             auto result = ReplyCode(reply);
             // These two refusals get their own error codes so that the caller can tell them
             // apart; the remaining ones go through Unexpected.
             if (result == -2) return callback(false, NetworkFailure(ErrorCode::Ban));
             if (result == -4) return callback(false, NetworkFailure(ErrorCode::NotExist));
             // Has to come before the echo check, which dereferences the reply: past this line the
             // code is known to be 1.
             if (result != 1) return Unexpected(callback, reply);
             // The echo ties the answer to this request, not to an older one replayed.
             if (ReplyText(*reply, "cid") == cid) return callback(true, reply);
             // Reached with code 1 when "cid" is missing or differs, so a success code alone is
             // not enough for the card to count as used.
             callback(false, NetworkFailure(ErrorCode::Fail));
         });
}

void Network::NewPayOrder(const Order& order, Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "pkg", "ver"});
    // The whole order travels as one text field, in the form that Order::Text gives it.
    params["ext"] = order.Text();
    // Common is not asked for "pid" here, and the assignment would replace one anyway.
    params["pid"] = PlatformName;
    auto request = ForPlayer(params);
    Post(Config::addorder() + request.query, time, 15, request.body,
         [callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!callback) return;
             if (!ok) return callback(false, NetworkFailure(ErrorCode::NoNetwork));
             auto code = ReplyCode(reply);
             // Kept apart from the other refusals so that the caller can recognise Resubmit; codes
             // other than 1 and -1 end in Unexpected.
             if (code == -1) return callback(false, NetworkFailure(ErrorCode::Resubmit));
             if (code == 1) return callback(true, reply);
             Unexpected(callback, reply);
         });
}

// Sends an empty mail field through the overload below.
void Network::Feedback(const std::string& adid, const std::string& msg, Callback callback) {
    Feedback(adid, msg, "", std::move(callback));
}

void Network::Feedback(const std::string& adid, const std::string& msg, const std::string& mail, Callback callback) {
    auto time = RequestTime();
    auto params = PlayerParams(time);
    params.insert({{"adid", adid}, {"msg", msg}, {"mail", mail}});
    // OkOrFail makes code 1 the only success, so the caller need not look at the code.
    Post(Config::feedback() + Form_to_Http(params), time, 5, std::nullopt,
         OkOrFail(std::move(callback)));
}

void Network::UploadLog(const std::vector<ActionLog>& logs, Callback callback) {
    // Without a uid nothing is sent, and the callback runs at once, before this method returns. It
    // gets false with an empty reply instead of a NetworkFailure, so it must not dereference the
    // reply unchecked.
    if (userdata.uid.empty()) {
        if (callback) callback(false, std::nullopt);
        return;
    }
    auto time = RequestTime();
    auto params = PlayerParams(time);
    params["channel"] = userdata.channel;
    // The logs go into the body as JSON text, while the player's fields stay in the query.
    Post(Config::uploadlog() + Form_to_Http(params), time, 5, Form{{"data", Tool::ListToJson(logs)}},
         OkOrFail(std::move(callback)));
}

void Network::GetHuodong(std::int64_t last, Callback callback) {
    auto time = RequestTime();
    auto params = Common(time, {"time", "apkname", "ver", "pid"});
    params.insert({{"scode", userdata.scode}, {"userid", userdata.uid}, {"last", std::to_string(last)}});
    Post(Config::huodongurl() + Form_to_Http(params), time, 5, std::nullopt,
         [callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!callback) return;
             if (!ok) return callback(false, NetworkFailure(ErrorCode::NoNetwork));
             if (auto bad = Unreadable(reply)) return callback(false, *bad);
             // Copied because the reply is const and a text may have to be added.
             Reply answer = reply;
             // Code -1 is no failure here: the caller still gets true, with the text in "info".
             if (ReplyCode(answer) == -1) (*answer)["info"] = "没有新的活动数据";
             callback(true, answer);
         });
}

}  // namespace VoreloFW
