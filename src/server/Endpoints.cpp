/*
 * Turns parsed requests into store calls and JSON replies for the clock, leaderboards and
 * feedback. Each operation that takes a request parses and bounds its fields first and touches the
 * store last, so a refused request leaves nothing behind. Uploads and reads of the current board
 * both derive the period end from the server's clock, which is what makes them meet on the same
 * board. The functions keep no state of their own.
 */
#include "server/Endpoints.h"

#include <algorithm>
#include <limits>

#include "server/Periods.h"

namespace server {
namespace {

using nlohmann::json;

// One shape for list rows and for the caller's own row, so a client reads both alike. The rank
// comes from the query's result, not from the entry itself.
json Row(const RankedEntry& ranked) {
    const auto& e = ranked.entry;
    return {{"pm_sid", e.sid},       {"pm_ceng", e.ceng},           {"pm_paiming", ranked.rank},
            {"pm_group", e.group},   {"pm_icon", e.icon},           {"pm_iconk", e.iconk},
            {"pm_nickname", e.nickname}, {"pm_ext1", e.ext1},       {"pm_ext2", e.ext2},
            {"pm_time", e.time},     {"pm_type", e.pmtype},         {"pm_end", e.periodEnd},
            {"pm_country", e.country}, {"pm_continent", e.continent}};
}

// Starting from an explicit array makes an empty page come out as [] rather than null.
json Rows(const std::vector<RankedEntry>& rows) {
    json list = json::array();
    for (const auto& row : rows) list.push_back(Row(row));
    return list;
}

// The board of the request's kind, period, place filters and caller.
BoardQuery QueryOf(const Request& r, const std::string& board, std::int64_t pmtype, std::int64_t periodEnd) {
    // Sets only what the score and match reads have in common. ReadScores adds group, start and
    // count afterwards; ReadMatch leaves those at their defaults.
    BoardQuery q;
    q.board = board;
    q.pmtype = static_cast<std::int32_t>(pmtype);
    q.periodEnd = periodEnd;
    q.country = r.Text("country");
    q.continent = r.Text("continent");
    q.sid = r.Text("sid");
    return q;
}

}  // namespace

json Refusal(std::string_view msg) { return {{"code", -1}, {"msg", msg}}; }

std::int64_t ScoreLimits::Of(std::int32_t pmtype) const {
    switch (KindOf(pmtype)) {
    case PeriodKind::Week: return week;
    case PeriodKind::Month: return month;
    case PeriodKind::Day: break;
    }
    // Day boards leave the switch and end here, so every path returns a limit.
    return day;
}

std::string ReplyText(const json& reply) { return reply.dump(-1, ' ', false, json::error_handler_t::replace); }

json ServerTimeReply(std::int64_t now) {
    auto periods = PeriodsAt(now);
    return {{"code", 1}, {"systime", now}, {"dend", periods.dayEnd}, {"wend", periods.weekEnd},
            {"mend", periods.monthEnd}};
}

json UploadScore(const Request& r, const std::string& board, const ScoreLimits& limits, std::int64_t now,
                 Storage& storage) {
    auto pmtype = r.Int("pmtype");
    auto ceng = r.Int("ceng");
    // A request without "end" gets the largest value and so passes the period check further down.
    auto end = r.Int("end", std::numeric_limits<std::int64_t>::max());
    if (!pmtype || !ceng || !end || r.Text("sid").empty() || r.Text("nickname").empty())
        return Refusal("missing or malformed field");
    // Both ends are allowed: with the default limit 0 and 1000000000 are taken, while -1 and
    // 1000000001 are refused.
    if (*ceng < 0 || *ceng > limits.Of(static_cast<std::int32_t>(*pmtype))) return Refusal("score out of range");
    if (!r.TooLong({{"sid", MaxName}, {"nickname", MaxName}, {"country", MaxPlace}, {"continent", MaxPlace},
                    {"icon", MaxExtra}, {"iconk", MaxExtra}, {"ext1", MaxExtra}, {"ext2", MaxExtra}})
             .empty())
        return Refusal("field too long");
    // The client's "end" only tells whether its score comes too late, for example one sent after
    // midnight for the day before. An end equal to now still counts.
    if (*end < now) return Refusal("period ended");
    ScoreEntry e;
    e.board = board;
    e.pmtype = static_cast<std::int32_t>(*pmtype);
    // The period stored is the one running on the server's clock, never the client's "end"; a
    // client with a wrong end cannot open a board of its own.
    e.periodEnd = PeriodEnd(e.pmtype, now);
    e.sid = r.Text("sid");
    e.nickname = r.Text("nickname");
    e.country = r.Text("country");
    e.continent = r.Text("continent");
    e.icon = r.Text("icon");
    e.iconk = r.Text("iconk");
    e.ext1 = r.Text("ext1");
    e.ext2 = r.Text("ext2");
    e.ceng = *ceng;
    e.time = now;
    storage.SubmitScore(e);
    return {{"code", 1}};
}

json ReadScores(const Request& r, const std::string& board, bool history, std::int64_t now, Storage& storage) {
    auto pmtype = r.Int("pmtype");
    auto count = r.Int("count", 100);
    auto start = r.Int("start", 0);
    auto group = r.Int("group", 0);
    auto end = r.Int("end", 0);
    if (!pmtype || !count || !start || !group || !end || *start < 0) return Refusal("missing or malformed field");
    auto kind = static_cast<std::int32_t>(*pmtype);
    // With history, an end of 0 or below means the previous period. Without it "end" is ignored,
    // though it must still parse.
    auto q = QueryOf(r, board, kind, history ? (*end > 0 ? *end : PreviousPeriodEnd(kind, now)) : PeriodEnd(kind, now));
    q.group = *group;
    q.start = *start;
    // An odd count is bent into range instead of refused: 0 becomes 1 and 1000 becomes 500.
    q.count = std::clamp<std::int64_t>(*count, 1, 500);
    auto page = storage.ReadBoard(q);
    // A page past the last row still succeeds when the caller has a row: the list is then empty
    // and "data" holds that row.
    if (page.rows.empty() && !page.own) return Refusal("no data");
    json reply = {{"code", 1}, {"list", Rows(page.rows)}};
    if (page.own) reply["data"] = Row(*page.own);
    if (r.Text("needsum") == "1") reply["sum"] = page.sum;
    return reply;
}

json ReadMatch(const Request& r, const std::string& board, const ScoreLimits& limits, std::int64_t now,
               Storage& storage) {
    auto pmtype = r.Int("pmtype");
    auto ceng = r.Int("ceng");
    auto count = r.Int("count", 10);
    if (!pmtype || !ceng || !count) return Refusal("missing or malformed field");
    auto kind = static_cast<std::int32_t>(*pmtype);
    auto q = QueryOf(r, board, kind, PeriodEnd(kind, now));
    // Scores lie in the board's range; so does the one to match, before any distance is taken.
    auto near = std::clamp<std::int64_t>(*ceng, 0, std::max<std::int64_t>(0, limits.Of(kind)));
    // With a limit of 1000, a "ceng" of 5000 is matched as 1000 and one of -5 as 0. The count is
    // held between 1 and 50.
    auto rows = storage.ReadMatches(q, near, std::clamp<std::int64_t>(*count, 1, 50));
    if (rows.empty()) return Refusal("no data");
    return {{"code", 1}, {"list", Rows(rows)}};
}

json StoreFeedback(const Request& r, std::int64_t now, std::int64_t kept, Storage& storage) {
    FeedbackEntry f;
    // The two data fields are read through BodyText and the rest through Text, so the length check
    // below has to use the copies taken here.
    f.data1 = r.BodyText("data1");
    f.data2 = r.BodyText("data2");
    if (r.Text("msg").size() > MaxText || r.Text("mail").size() > MaxExtra || f.data1.size() > MaxText ||
        f.data2.size() > MaxText || !r.TooLong({{"sid", MaxName}, {"nickname", MaxName}, {"adid", MaxExtra}}).empty())
        return Refusal("field too long");
    f.time = now;
    f.sid = r.Text("sid");
    f.nickname = r.Text("nickname");
    f.country = r.Text("country");
    f.continent = r.Text("continent");
    f.adid = r.Text("adid");
    f.msg = r.Text("msg");
    f.mail = r.Text("mail");
    f.pkg = r.Text("pkg");
    f.ver = r.Text("ver");
    storage.AddFeedback(f, kept);
    return {{"code", 1}};
}

}  // namespace server
