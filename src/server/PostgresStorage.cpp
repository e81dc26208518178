// The PostgreSQL backend of Storage, for several server processes on one database. Each
// call runs in one transaction on a pooled connection; what must hold across processes is
// left to the database: keys and unique constraints, INSERT ... ON CONFLICT, and row locks
// taken by the statements themselves. A connection the database dropped (a restart) is
// thrown away; the call fails and the next one connects afresh.

#include <pqxx/pqxx>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "server/Schema.h"
#include "server/Storage.h"

namespace server {
namespace {

constexpr const char* EntryColumns =
    "pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, ext1, ext2, ceng, time, board";

std::int64_t Int(const pqxx::field& f) { return f.as<std::int64_t>(); }
std::string Text(const pqxx::field& f) { return f.is_null() ? std::string{} : f.as<std::string>(); }

ScoreEntry ReadEntry(const pqxx::row& r) {
    ScoreEntry e;
    e.pmtype = static_cast<std::int32_t>(Int(r[0]));
    e.periodEnd = Int(r[1]);
    e.group = Int(r[2]);
    e.sid = Text(r[3]);
    e.nickname = Text(r[4]);
    e.country = Text(r[5]);
    e.continent = Text(r[6]);
    e.icon = Text(r[7]);
    e.iconk = Text(r[8]);
    e.ext1 = Text(r[9]);
    e.ext2 = Text(r[10]);
    e.ceng = Int(r[11]);
    e.time = Int(r[12]);
    e.board = Text(r[13]);
    return e;
}

// The board's rows under the query's filters, with only the filters given ($1..$4, then the
// country and continent when set), so that the rank index serves the board in order. The
// filter's values are quoted into the text; the rest of each statement is bound.
std::string BoardFilter(pqxx::work& w, const BoardQuery& q) {
    std::string where = " WHERE board = " + w.quote(q.board) + " AND pmtype = " + std::to_string(q.pmtype) +
                        " AND period_end = " + std::to_string(q.periodEnd) + " AND grp = " + std::to_string(q.group);
    if (!q.country.empty()) where += " AND country = " + w.quote(q.country);
    if (!q.continent.empty()) where += " AND continent = " + w.quote(q.continent);
    return where;
}

class PostgresStorage final : public Storage {
public:
    explicit PostgresStorage(std::string url) : url_(std::move(url)) {
        Transact([&](pqxx::work& w) {
            Migrate(w);
            return 0;
        });
    }

    void SubmitScore(const ScoreEntry& e) override {
        Transact([&](pqxx::work& w) {
            return w.exec_params(R"sql(
                INSERT INTO scores (pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, ext1, ext2,
                    ceng, time, board)
                VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)
                ON CONFLICT (board, pmtype, period_end, grp, sid) DO UPDATE SET
                    nickname = excluded.nickname, country = excluded.country, continent = excluded.continent,
                    icon = excluded.icon, iconk = excluded.iconk, ext1 = excluded.ext1, ext2 = excluded.ext2,
                    time = CASE WHEN excluded.ceng > scores.ceng THEN excluded.time ELSE scores.time END,
                    ceng = GREATEST(scores.ceng, excluded.ceng))sql",
                std::int64_t{e.pmtype}, e.periodEnd, e.group, e.sid, e.nickname, e.country, e.continent, e.icon,
                e.iconk, e.ext1, e.ext2, e.ceng, e.time, e.board).affected_rows();
        });
    }

    BoardPage ReadBoard(const BoardQuery& q) override {
        return Transact([&](pqxx::work& w) {
            BoardPage page;
            const std::string filter = BoardFilter(w, q);
            auto rows = w.exec_params(std::string("SELECT ") + EntryColumns + " FROM scores" + filter +
                                          " ORDER BY ceng DESC, time ASC, sid ASC LIMIT $1 OFFSET $2",
                                      std::max<std::int64_t>(q.count, 0), std::max<std::int64_t>(q.start, 0));
            std::int64_t rank = q.start;
            for (const auto& r : rows) page.rows.push_back({ReadEntry(r), ++rank});
            page.sum = Int(w.exec("SELECT COUNT(*) FROM scores" + filter)[0][0]);
            if (!q.sid.empty()) {
                auto own = w.exec_params(std::string("SELECT ") + EntryColumns + " FROM scores" + filter +
                                         " AND sid = $1", q.sid);
                if (!own.empty()) page.own = Ranked(w, filter, ReadEntry(own[0]));
            }
            return page;
        });
    }

    std::vector<RankedEntry> ReadMatches(const BoardQuery& q, std::int64_t ceng, std::int64_t count) override {
        return Transact([&](pqxx::work& w) {
            const std::string filter = BoardFilter(w, q);
            auto near = w.exec_params(std::string("SELECT ") + EntryColumns + " FROM scores" + filter +
                                          " AND sid <> $1 ORDER BY ABS(ceng::numeric - $2), time, sid LIMIT $3",
                                      q.sid, ceng, std::max<std::int64_t>(count, 0));
            std::vector<RankedEntry> rows;
            for (const auto& r : near) rows.push_back(Ranked(w, filter, ReadEntry(r)));
            std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
            return rows;
        });
    }

    void AddFeedback(const FeedbackEntry& f, std::int64_t keep) override {
        Transact([&](pqxx::work& w) {
            w.exec_params("INSERT INTO feedback (time, sid, nickname, country, continent, adid, msg, mail, pkg, "
                                 "ver, data1, data2) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)",
                                 f.time, f.sid, f.nickname, f.country, f.continent, f.adid, f.msg, f.mail, f.pkg, f.ver,
                                 f.data1, f.data2);
            Trim(w, "feedback", keep);
            return 0;
        });
    }

    std::int64_t FeedbackCount() override { return Count("SELECT COUNT(*) FROM feedback"); }

    bool AddAccount(const Account& a, const std::string& tokenDigest, std::int64_t now) override {
        return Transact([&](pqxx::work& w) {
            bool added = w.exec_params("INSERT INTO accounts (username, pass_hash, country, continent, last_server, "
                                       "banned, created) VALUES ($1, $2, $3, $4, $5, $6, $7) "
                                       "ON CONFLICT (username) DO NOTHING",
                                       a.username, a.passHash, a.country, a.continent, a.lastServer,
                                       std::int64_t{a.banned ? 1 : 0}, a.created).affected_rows() == 1;
            if (added) AddToken(w, a.username, tokenDigest, now);
            return added;
        });
    }

    std::optional<Account> FindAccount(const std::string& username) override {
        return Transact([&](pqxx::work& w) -> std::optional<Account> {
            auto r = w.exec_params("SELECT username, pass_hash, country, continent, last_server, banned, created "
                                   "FROM accounts WHERE username = $1", username);
            if (r.empty()) return std::nullopt;
            const auto& a = r[0];
            return Account{Text(a[0]), Text(a[1]), Text(a[2]), Text(a[3]), Text(a[4]), Int(a[5]) != 0, Int(a[6])};
        });
    }

    void RecordLogin(const std::string& username, const std::string& tokenDigest, const std::string& passHash,
                     std::int64_t now) override {
        Transact([&](pqxx::work& w) {
            // The account's row lock orders logins of one account across processes, so
            // that the newest TokensKept stay.
            w.exec_params("UPDATE accounts SET pass_hash = CASE WHEN $1 = '' THEN pass_hash ELSE $1 END "
                          "WHERE username = $2", passHash, username);
            AddToken(w, username, tokenDigest, now);
            return 0;
        });
    }

    std::optional<std::string> TokenAccount(const std::string& tokenDigest) override {
        return Transact([&](pqxx::work& w) -> std::optional<std::string> {
            auto r = w.exec_params("SELECT username FROM account_tokens WHERE digest = $1", tokenDigest);
            if (r.empty()) return std::nullopt;
            return Text(r[0][0]);
        });
    }

    std::optional<Player> FindPlayer(const std::string& scode, const std::string& username) override {
        return Transact([&](pqxx::work& w) -> std::optional<Player> {
            auto r = w.exec_params("SELECT uid, scode, username, secret_digest, save_pwd, nickname FROM players "
                                   "WHERE scode = $1 AND username = $2", scode, username);
            if (r.empty()) return std::nullopt;
            const auto& p = r[0];
            Player player{Int(p[0]), Text(p[1]), Text(p[2]), Text(p[3]), Text(p[4]), std::nullopt};
            if (!p[5].is_null()) player.nickname = Text(p[5]);
            return player;
        });
    }

    std::vector<GameServerEntry> GameServers() override {
        return Transact([&](pqxx::work& w) {
            std::vector<GameServerEntry> out;
            for (const auto& r : w.exec("SELECT code, id, name, ip, open FROM game_servers ORDER BY code"))
                out.push_back({Text(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Int(r[4]) != 0});
            return out;
        });
    }

    void PutGameServer(const GameServerEntry& g) override {
        Transact([&](pqxx::work& w) {
            return w.exec_params("INSERT INTO game_servers (code, id, name, ip, open) VALUES ($1, $2, $3, $4, $5) "
                                 "ON CONFLICT (code) DO UPDATE SET id = excluded.id, name = excluded.name, "
                                 "ip = excluded.ip, open = excluded.open",
                                 g.code, g.id, g.name, g.ip, std::int64_t{g.open ? 1 : 0}).affected_rows();
        });
    }

    Player EnterGameServer(const std::string& scode, const std::string& username, const std::string& secretDigest,
                           const std::string& savePwd, std::int64_t now) override {
        return Transact([&](pqxx::work& w) {
            auto r = w.exec_params("INSERT INTO players (scode, username, nickname, secret_digest, save_pwd, created) "
                                   "VALUES ($1, $2, NULL, $3, $4, $5) ON CONFLICT (scode, username) DO UPDATE SET "
                                   "secret_digest = excluded.secret_digest RETURNING uid, scode, username, "
                                   "secret_digest, save_pwd, nickname",
                                   scode, username, secretDigest, savePwd, now);
            w.exec_params("UPDATE accounts SET last_server = $1 WHERE username = $2", scode, username);
            const auto& p = r.at(0);
            Player player{Int(p[0]), Text(p[1]), Text(p[2]), Text(p[3]), Text(p[4]), std::nullopt};
            if (!p[5].is_null()) player.nickname = Text(p[5]);
            return player;
        });
    }

    NicknameResult SetNickname(const std::string& scode, const std::string& username,
                               const std::string& nickname) override {
        try {
            return Transact([&](pqxx::work& w) {
                return w.exec_params("UPDATE players SET nickname = $1 WHERE scode = $2 AND username = $3", nickname,
                                     scode, username).affected_rows() == 1 ? NicknameResult::Set
                                                                           : NicknameResult::NoPlayer;
            });
        } catch (const pqxx::unique_violation&) {
            return NicknameResult::Taken;
        }
    }

    SaveResult StoreSave(const SaveRecord& v) override {
        return Transact([&](pqxx::work& w) {
            auto uid = PlayerBySecret(w, v.secretDigest, v.username);
            if (!uid) return SaveResult::OtherDevice;
            // The upsert locks the player's row, so two processes storing at once are ordered
            // by the database and only a higher version replaces the stored one.
            auto stored = w.exec_params(R"sql(
                INSERT INTO saves (uid, ver, data, skill, mer, bag, bag2, pid, app_ver, pkg, extra, time)
                VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)
                ON CONFLICT (uid) DO UPDATE SET ver = excluded.ver, data = excluded.data, skill = excluded.skill,
                    mer = excluded.mer, bag = excluded.bag, bag2 = excluded.bag2, pid = excluded.pid,
                    app_ver = excluded.app_ver, pkg = excluded.pkg, extra = excluded.extra, time = excluded.time
                WHERE saves.ver < excluded.ver)sql",
                *uid, v.ver, v.data, v.skill, v.mer, v.bag, v.bag2, v.pid, v.appVer, v.pkg, v.extra, v.time);
            if (stored.affected_rows() == 1) return SaveResult::Saved;
            auto same = w.exec_params("SELECT COUNT(*) FROM saves WHERE uid = $1 AND ver = $2 AND data = $3", *uid,
                                      v.ver, v.data);
            return Int(same[0][0]) == 0 ? SaveResult::Stale : SaveResult::Saved;
        });
    }

    LoadResult LoadSave(const std::string& secretDigest, const std::string& username) override {
        return Transact([&](pqxx::work& w) {
            LoadResult result;
            auto p = w.exec_params("SELECT uid, save_pwd FROM players WHERE secret_digest = $1 AND username = $2",
                                   secretDigest, username);
            if (p.empty()) return result;
            result.savePwd = Text(p[0][1]);
            auto s = w.exec_params("SELECT ver, data, skill, mer, bag, bag2, pid, app_ver, pkg, extra, time FROM saves "
                                   "WHERE uid = $1", Int(p[0][0]));
            if (s.empty()) {
                result.kind = LoadResult::Kind::Empty;
                return result;
            }
            const auto& r = s[0];
            result.kind = LoadResult::Kind::Loaded;
            result.save = {secretDigest, username, Int(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Text(r[5]),
                           Text(r[6]), Text(r[7]), Text(r[8]), Text(r[9]), Int(r[10])};
            return result;
        });
    }

    void AddMail(const MailEntry& m) override {
        Transact([&](pqxx::work& w) {
            return w.exec_params("INSERT INTO mail (kind, scode, userid, lang, title, content, attach, time) VALUES "
                                 "($1, $2, $3, $4, $5, $6, $7, $8)",
                                 m.kind, m.scode, m.userid, m.lang, m.title, m.content, m.attach, m.time).affected_rows();
        });
    }

    std::vector<MailEntry> ReadMail(const MailQuery& q) override {
        return Transact([&](pqxx::work& w) {
            std::vector<MailEntry> out;
            for (const auto& r : w.exec_params(
                     "SELECT id, kind, scode, userid, lang, title, content, attach, time FROM mail WHERE kind = $1 "
                     "AND time > $2 AND scode IN ($3, 'all') AND userid IN ($4, 'all') AND lang IN ($5, '') "
                     "ORDER BY time, id LIMIT $6",
                     q.kind, q.after, q.scode, q.userid, q.lang, std::max<std::int64_t>(q.limit, 0)))
                out.push_back({Int(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Text(r[5]), Text(r[6]),
                               Text(r[7]), Int(r[8])});
            return out;
        });
    }

    void PutGiftCard(const GiftCard& c) override {
        Transact([&](pqxx::work& w) {
            return w.exec_params("INSERT INTO gift_cards (code, reward, expires) VALUES ($1, $2, $3) ON CONFLICT (code) "
                                 "DO UPDATE SET reward = excluded.reward, expires = excluded.expires",
                                 c.code, c.reward, c.expires).affected_rows();
        });
    }

    GiftCardUse UseGiftCard(const std::string& code, const std::string& account, const std::string& userid,
                            const std::string& cid, std::int64_t now) override {
        return Transact([&](pqxx::work& w) {
            GiftCardUse use;
            auto card = w.exec_params("SELECT reward FROM gift_cards WHERE code = $1 AND (expires = 0 OR expires > $2)",
                                      code, now);
            // The key (code, account) decides: of two processes inserting at once one waits for
            // the other and then inserts nothing; the stored use (committed by then, and seen
            // by the next statement) tells whether this was a retry of it.
            if (!card.empty()) {
                use.reward = Text(card[0][0]);
                auto inserted = w.exec_params("INSERT INTO gift_card_uses (code, account, userid, time, cid, reward) "
                                              "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (code, account) DO NOTHING",
                                              code, account, userid, now, cid, use.reward);
                if (inserted.affected_rows() == 1) {
                    use.kind = GiftCardUse::Kind::Used;
                    return use;
                }
            }
            auto first = w.exec_params("SELECT cid, reward FROM gift_card_uses WHERE code = $1 AND account = $2", code,
                                       account);
            if (first.empty()) return GiftCardUse{};
            bool retry = !cid.empty() && Text(first[0][0]) == cid;
            use.kind = retry ? GiftCardUse::Kind::Used : GiftCardUse::Kind::AlreadyUsed;
            use.reward = retry ? Text(first[0][1]) : std::string{};
            return use;
        });
    }

    bool AddOrder(const OrderEntry& o) override {
        return Transact([&](pqxx::work& w) {
            return w.exec_params("INSERT INTO orders (order_no, ext, sdk, scode, username, setup, channel, version, "
                                 "openid, libaoid, proid, pkg, ver, pid, time) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, "
                                 "$9, $10, $11, $12, $13, $14, $15) ON CONFLICT (order_no) DO NOTHING",
                                 o.orderNo, o.ext, o.sdk, o.scode, o.username, o.setup, o.channel, o.version, o.openid,
                                 o.libaoid, o.proid, o.pkg, o.ver, o.pid, o.time).affected_rows() == 1;
        });
    }

    void AddErrorLog(const ErrorLogEntry& e, std::int64_t keep) override {
        Transact([&](pqxx::work& w) {
            w.exec_params("INSERT INTO error_logs (time, pid, sdk, ver, pname, pkgver, log, scode, sid, adid) "
                                 "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
                                 e.time, e.pid, e.sdk, e.ver, e.pname, e.pkgver, e.log, e.scode, e.sid, e.adid);
            Trim(w, "error_logs", keep);
            return 0;
        });
    }

    void AddActionLogs(const std::vector<ActionLogEntry>& entries, std::int64_t keep) override {
        Transact([&](pqxx::work& w) {
            for (const auto& e : entries)
                w.exec_params("INSERT INTO action_logs (time, sid, scode, nickname, country, continent, channel, pkg, "
                              "ver, action_type, action_time, action, data) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, "
                              "$10, $11, $12, $13)",
                              e.time, e.sid, e.scode, e.nickname, e.country, e.continent, e.channel, e.pkg, e.ver,
                              e.actionType, e.actionTime, e.action, e.data);
            Trim(w, "action_logs", keep);
            return entries.size();
        });
    }

    void AddInstall(const InstallEntry& e, std::int64_t keep) override {
        Transact([&](pqxx::work& w) {
            w.exec_params("INSERT INTO installs (time, pid, sdk, ver, pkg, apkdir, locale, os, device) VALUES "
                                 "($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                                 e.time, e.pid, e.sdk, e.ver, e.pkg, e.apkdir, e.locale, e.os, e.device);
            Trim(w, "installs", keep);
            return 0;
        });
    }

    void AddEvent(const EventEntry& e) override {
        Transact([&](pqxx::work& w) {
            return w.exec_params("INSERT INTO events (scode, title, data, starts, ends, updtime) VALUES ($1, $2, $3, $4, "
                                 "$5, $6)", e.scode, e.title, e.data, e.starts, e.ends, e.updtime).affected_rows();
        });
    }

    std::vector<EventEntry> ReadEvents(const std::string& scode, std::int64_t after, std::int64_t now) override {
        return Transact([&](pqxx::work& w) {
            std::vector<EventEntry> out;
            for (const auto& r : w.exec_params(
                     "SELECT id, scode, title, data, starts, ends, updtime FROM events WHERE scode IN ($1, 'all') "
                     "AND updtime > $2 AND starts <= $3 AND ends > $3 ORDER BY updtime, id LIMIT 100",
                     scode, after, now))
                out.push_back({Int(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Int(r[4]), Int(r[5]), Int(r[6])});
            return out;
        });
    }

    void PutContent(const ContentEntry& c) override {
        Transact([&](pqxx::work& w) {
            return w.exec_params("INSERT INTO content (kind, code, data, updtime) VALUES ($1, $2, $3, $4) ON CONFLICT "
                                 "(kind, code) DO UPDATE SET data = excluded.data, updtime = excluded.updtime",
                                 c.kind, c.code, c.data, c.updtime).affected_rows();
        });
    }

    std::optional<ContentEntry> GetContent(const std::string& kind, const std::string& code) override {
        return Transact([&](pqxx::work& w) -> std::optional<ContentEntry> {
            auto r = w.exec_params("SELECT kind, code, data, updtime FROM content WHERE kind = $1 AND code = $2", kind,
                                   code);
            if (r.empty()) return std::nullopt;
            return ContentEntry{Text(r[0][0]), Text(r[0][1]), Text(r[0][2]), Int(r[0][3])};
        });
    }

    void PutLevel(const LevelEntry& l) override {
        Transact([&](pqxx::work& w) {
            return w.exec_params("INSERT INTO levels (mode, grp, levelnum, data, updtime) VALUES ($1, $2, $3, $4, $5) "
                                 "ON CONFLICT (mode, grp, levelnum) DO UPDATE SET data = excluded.data, "
                                 "updtime = excluded.updtime",
                                 l.mode, l.group, l.levelnum, l.data, l.updtime).affected_rows();
        });
    }

    std::vector<LevelEntry> ReadLevels(const std::string& mode, std::int64_t group, std::int64_t first,
                                       std::int64_t end) override {
        return Transact([&](pqxx::work& w) {
            std::vector<LevelEntry> out;
            for (const auto& r : w.exec_params("SELECT mode, grp, levelnum, data, updtime FROM levels WHERE mode = $1 "
                                               "AND grp = $2 AND levelnum >= $3 AND levelnum < $4 ORDER BY levelnum "
                                               "LIMIT 1000", mode, group, first, end))
                out.push_back({Text(r[0]), Int(r[1]), Int(r[2]), Text(r[3]), Int(r[4])});
            return out;
        });
    }

    void SaveUserLevel(const UserLevel& l) override {
        Transact([&](pqxx::work& w) {
            return w.exec_params("INSERT INTO user_levels (owner, id, ldata, pkg, extra, time) VALUES ($1, $2, $3, $4, "
                                 "$5, $6) ON CONFLICT (owner, id) DO UPDATE SET ldata = excluded.ldata, "
                                 "pkg = excluded.pkg, extra = excluded.extra, time = excluded.time",
                                 l.owner, l.id, l.ldata, l.pkg, l.extra, l.time).affected_rows();
        });
    }

    std::optional<UserLevel> LoadUserLevel(const std::string& owner, const std::string& id) override {
        return Transact([&](pqxx::work& w) -> std::optional<UserLevel> {
            auto r = w.exec_params("SELECT owner, id, ldata, pkg, extra, time FROM user_levels WHERE owner = $1 AND "
                                   "id = $2", owner, id);
            if (r.empty()) return std::nullopt;
            return UserLevel{Text(r[0][0]), Text(r[0][1]), Text(r[0][2]), Text(r[0][3]), Text(r[0][4]), Int(r[0][5])};
        });
    }

    std::int64_t RowCount(Table table) override {
        switch (table) {
        case Table::ErrorLogs: return Count("SELECT COUNT(*) FROM error_logs");
        case Table::ActionLogs: return Count("SELECT COUNT(*) FROM action_logs");
        case Table::Orders: return Count("SELECT COUNT(*) FROM orders");
        case Table::Installs: return Count("SELECT COUNT(*) FROM installs");
        case Table::GiftCardUses: return Count("SELECT COUNT(*) FROM gift_card_uses");
        }
        return 0;
    }

private:
    // Runs work in one transaction on an idle connection (a new one when none is idle) and
    // commits it. A connection the database broke is dropped, not pooled again. Idle ones a
    // restart of the database left dead are found before anything is sent (reading what their
    // socket holds shows it closed) and passed over for the next, at last for a new one.
    template <class Work>
    std::invoke_result_t<Work, pqxx::work&> Transact(Work work) {
        std::unique_ptr<pqxx::connection> connection;
        std::optional<pqxx::work> w;
        for (bool pooled = true; !w;) {
            connection = Acquire(pooled);
            try {
                if (pooled) connection->get_notifs();
                w.emplace(*connection);
            } catch (const pqxx::broken_connection& error) {
                if (!pooled) throw std::runtime_error(std::string("PostgreSQL: the connection was lost: ") + error.what());
            }
        }
        try {
            auto result = work(*w);
            w->commit();
            w.reset();
            Release(std::move(connection));
            return result;
        } catch (const pqxx::broken_connection& error) {
            throw std::runtime_error(std::string("PostgreSQL: the connection was lost: ") + error.what());
        } catch (const pqxx::in_doubt_error& error) {
            throw std::runtime_error(std::string("PostgreSQL: the connection was lost at commit: ") + error.what());
        } catch (...) {
            w.reset();
            if (connection->is_open()) Release(std::move(connection));
            throw;
        }
    }

    // An idle connection (pooled stays true), else a new one (pooled false).
    std::unique_ptr<pqxx::connection> Acquire(bool& pooled) {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
        }
        pooled = false;
        try {
            return std::make_unique<pqxx::connection>(url_);
        } catch (const pqxx::broken_connection& error) {
            throw std::runtime_error(std::string("PostgreSQL: cannot connect: ") + error.what());
        }
    }

    void Release(std::unique_ptr<pqxx::connection> connection) {
        std::lock_guard lock(mutex_);
        if (idle_.size() < MaxIdle) idle_.push_back(std::move(connection));
    }

    std::int64_t Count(const char* sql) {
        return Transact([&](pqxx::work& w) { return Int(w.exec(sql)[0][0]); });
    }

    static std::optional<std::int64_t> PlayerBySecret(pqxx::work& w, const std::string& secretDigest,
                                                      const std::string& username) {
        auto r = w.exec_params("SELECT uid FROM players WHERE secret_digest = $1 AND username = $2", secretDigest,
                               username);
        if (r.empty()) return std::nullopt;
        return Int(r[0][0]);
    }

    // A new token of the account; the oldest beyond TokensKept are let go.
    static void AddToken(pqxx::work& w, const std::string& username, const std::string& tokenDigest, std::int64_t now) {
        w.exec_params("INSERT INTO account_tokens (digest, username, created) VALUES ($1, $2, $3)", tokenDigest,
                      username, now);
        w.exec_params("DELETE FROM account_tokens WHERE username = $1 AND digest <> $2 AND digest NOT IN (SELECT "
                      "digest FROM account_tokens WHERE username = $1 AND digest <> $2 ORDER BY n DESC LIMIT $3)", username, tokenDigest, TokensKept - 1);
    }

    // Keeps the table's newest keep rows (0: all); table is one of the log tables' names.
    static void Trim(pqxx::work& w, const char* table, std::int64_t keep) {
        if (keep <= 0) return;
        w.exec_params(std::string("DELETE FROM ") + table + " WHERE id <= (SELECT MAX(id) FROM " + table + ") - $1",
                      keep);
    }

    // The entry's rank on the filtered board: one more than the rows ahead of it.
    static RankedEntry Ranked(pqxx::work& w, const std::string& filter, ScoreEntry entry) {
        auto above = w.exec_params("SELECT COUNT(*) FROM scores" + filter +
                                       " AND (ceng > $1 OR (ceng = $1 AND (time < $2 OR (time = $2 AND sid < $3))))",
                                   entry.ceng, entry.time, entry.sid);
        return RankedEntry{std::move(entry), Int(above[0][0]) + 1};
    }

    // The schema's version is the one row of schema_version. Processes starting at once on
    // one database take turns through a transaction-scoped advisory lock, so each migration
    // runs once.
    static void Migrate(pqxx::work& w) {
        w.exec("SELECT pg_advisory_xact_lock(7215006)");
        w.exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        auto row = w.exec("SELECT version FROM schema_version");
        std::int64_t version = row.empty() ? 0 : Int(row[0][0]);
        if (row.empty()) w.exec("INSERT INTO schema_version (version) VALUES (0)");
        const auto migrations = SchemaMigrations(SqlDialect::Postgres);
        const auto latest = static_cast<std::int64_t>(migrations.size());
        if (version > latest)
            throw std::runtime_error("PostgreSQL: the database is of a newer schema (" + std::to_string(version) + ")");
        for (; version < latest; ++version) w.exec(migrations[static_cast<std::size_t>(version)]);
        w.exec_params("UPDATE schema_version SET version = $1", latest);
    }

    static constexpr std::size_t MaxIdle = 32;
    const std::string url_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace

std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url) {
    try {
        return std::make_unique<PostgresStorage>(url);
    } catch (const pqxx::failure& error) {
        throw std::runtime_error(std::string("PostgreSQL: ") + error.what());
    }
}

bool IsPostgresUrl(const std::string& db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

}  // namespace server
