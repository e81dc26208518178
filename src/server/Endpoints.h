#pragma once
// The operations the SDK server and the game servers share: the clock, leaderboards and
// feedback. A board is named: "" for the SDK server's, a game server's code for its own.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Request.h"
#include "server/Storage.h"

namespace server {

constexpr std::size_t MaxName = 64, MaxPlace = 16, MaxExtra = 256, MaxText = 4096;

// The highest score a board of each period kind takes; scores run from 0.
struct ScoreLimits {
    std::int64_t day = 1000000000, week = 1000000000, month = 1000000000;
    std::int64_t Of(std::int32_t pmtype) const;
};

// {"code": -1, "msg": msg}: a refusal, or no data.
nlohmann::json Refusal(std::string_view msg);

// The reply's text; a stored text that is not UTF-8 is written with replacement characters
// rather than failing the whole reply.
std::string ReplyText(const nlohmann::json& reply);

nlohmann::json ServerTimeReply(std::int64_t now);
nlohmann::json UploadScore(const Request& r, const std::string& board, const ScoreLimits& limits, std::int64_t now,
                           Storage& storage);
// The current period's board, or with history the one ending at "end" (the previous one when 0).
nlohmann::json ReadScores(const Request& r, const std::string& board, bool history, std::int64_t now,
                          Storage& storage);
// The rows nearest to "ceng" on the current board, for a match.
nlohmann::json ReadMatch(const Request& r, const std::string& board, const ScoreLimits& limits, std::int64_t now,
                         Storage& storage);
nlohmann::json StoreFeedback(const Request& r, std::int64_t now, std::int64_t kept, Storage& storage);

}  // namespace server
