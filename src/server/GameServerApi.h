#pragma once
// The game-server side of the reference server: the SDK server's game-init and level-pass
// addresses, and the general servers' accounts, server list, game servers (several, chosen
// by code), saves, nicknames, boards, mail, notices, gift cards, orders, logs, events and
// content tables. Requests and replies are signed with the framework's key.
//
// One process serves every host of the address scheme (api., member., s1., ...): the
// paths do not overlap. A game server is the first label of the Host the request was sent
// to, or else the server whose ip the request's "sip" names.
//
// A call that acts for a player carries the token "t" that Login and Register answered, as a
// body field signed with the query; only what the token's account owns is reached with it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/Limits.h"
#include "server/Request.h"
#include "server/Storage.h"

namespace server {

struct ServerOptions;

// The codes of this server's own refusals, used by no route of the protocol: the token does
// not prove the account the request acts for; a limit was reached ("retry" says how many
// seconds until it lifts).
constexpr int CredentialRefused = -10, Limited = -11;

class GameServerApi {
public:
    GameServerApi(const ServerOptions& options, Storage& storage);

    bool Serves(std::string_view path) const;
    Answer Handle(std::string_view path, std::string_view query, std::string_view body, std::string_view host,
                  std::string_view peer, std::int64_t now);
    // The answer when it needs no store: a refusal of the request's operation, signature or
    // time, or the clock; nothing when a worker must go on with it (Handle).
    std::optional<Answer> Quick(std::string_view path, std::string_view query, std::string_view body,
                                std::string_view host, std::string_view peer, std::int64_t now);

    enum class LogKind { ErrorLog, Install, Feedback, ActionLog };
    // A refusal when the client (its address, and the device the request names) has sent
    // its quota of this kind this minute; else none, the request counted.
    std::optional<nlohmann::json> OverQuota(LogKind kind, const Request& r, std::string_view device,
                                            std::string_view peer, std::int64_t now);

    // What a handler sees besides the fields.
    struct Call {
        std::int64_t now = 0;
        std::string_view host, peer;
        std::optional<GameServerEntry> server;  // the game server addressed, for its routes
    };
    using Handler = nlohmann::json (GameServerApi::*)(const Request&, const Call&);

    // The operations, one per route; each answers the reply object to sign.
    nlohmann::json GameInit(const Request& r, const Call& c);
    nlohmann::json LevelPass(const Request& r, const Call& c);
    nlohmann::json ServerTime(const Request& r, const Call& c);
    nlohmann::json ErrorLog(const Request& r, const Call& c);
    nlohmann::json ActionLogs(const Request& r, const Call& c);
    nlohmann::json GiftCardUse(const Request& r, const Call& c);
    nlohmann::json Mail(const Request& r, const Call& c);
    nlohmann::json Notices(const Request& r, const Call& c);
    nlohmann::json Feedback(const Request& r, const Call& c);
    nlohmann::json SaveLevel(const Request& r, const Call& c);
    nlohmann::json LoadLevel(const Request& r, const Call& c);
    nlohmann::json LevelConfig(const Request& r, const Call& c);
    nlohmann::json Register(const Request& r, const Call& c);
    nlohmann::json Login(const Request& r, const Call& c);
    nlohmann::json ServerList(const Request& r, const Call& c);
    nlohmann::json Excel(const Request& r, const Call& c);
    nlohmann::json Events(const Request& r, const Call& c);
    nlohmann::json AddOrder(const Request& r, const Call& c);
    nlohmann::json ServerLogin(const Request& r, const Call& c);
    nlohmann::json Save(const Request& r, const Call& c);
    nlohmann::json Load(const Request& r, const Call& c);
    nlohmann::json SetNickname(const Request& r, const Call& c);
    nlohmann::json UploadScore(const Request& r, const Call& c);
    nlohmann::json ReadScores(const Request& r, const Call& c);
    nlohmann::json ReadHistory(const Request& r, const Call& c);
    nlohmann::json ReadMatch(const Request& r, const Call& c);

private:
    // Handle, or with quick only as far as no store is needed.
    std::optional<Answer> Respond(std::string_view path, std::string_view query, std::string_view body,
                                  std::string_view host, std::string_view peer, std::int64_t now, bool quick);
    // The account the request's token belongs to; none when it is missing or unknown.
    std::optional<std::string> Caller(const Request& r);
    // The caller's player on the game server as the protocol names it (the code and uid).
    std::optional<std::string> CallerSid(const std::string& account, const std::string& scode);
    nlohmann::json MailOf(const MailQuery& query);
    nlohmann::json ContentReply(const std::string& kind, const Request& r);
    std::optional<GameServerEntry> ResolveServer(const Request& r, std::string_view host);

    const ServerOptions& options_;
    Storage& storage_;
    HashPool passwords_;
    RateLimiter registrations_, loginFailures_;
    RateLimiter logs_[4];  // by LogKind
};

}  // namespace server
