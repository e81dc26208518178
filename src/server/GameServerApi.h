#pragma once
// The game-server side of the reference server: the SDK server's game-init and level-pass
// addresses, and the general servers' accounts, server list, game servers (several, chosen
// by code), saves, nicknames, boards, mail, notices, gift cards, orders, logs, events and
// content tables. Requests and replies are signed with the framework's key.
//
// One process serves every host of the address scheme (api., member., s1., ...): the
// paths do not overlap. A game server is the first label of the Host the request was sent
// to, or else the server whose ip the request's "sip" names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/Request.h"
#include "server/Storage.h"

namespace server {

struct ServerOptions;

class GameServerApi {
public:
    GameServerApi(const ServerOptions& options, Storage& storage);

    bool Serves(std::string_view path) const;
    Answer Handle(std::string_view path, std::string_view query, std::string_view body, std::string_view host,
                  std::int64_t now);

    // What a handler sees besides the fields.
    struct Call {
        std::int64_t now = 0;
        std::string_view host;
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
    nlohmann::json MailOf(const MailQuery& query);
    nlohmann::json ContentReply(const std::string& kind, const Request& r);
    std::optional<GameServerEntry> ResolveServer(const Request& r, std::string_view host);

    const ServerOptions& options_;
    Storage& storage_;
};

}  // namespace server
