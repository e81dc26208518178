// Storage over the SQL layer: each method's statements and logic, once for every backend.

#include "server/SqlStorage.h"

#include "server/BoardStatements.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

namespace server::sql {
namespace {

using Mode = Backend::Mode;

// Columns from first on (EntryColumns' order).
ScoreEntry ReadEntry(const Row& r, int first = 0) {
    // Takes fourteen columns in a row, first to first + 13. ReadMatches starts at 0 and finds its
    // rank at 14; ReadBoard starts at 1, because column 0 tells the kind of row, and finds its
    // extra number at 15. A column added here moves both of those and the statements' lists.
    ScoreEntry e;
    e.pmtype = static_cast<std::int32_t>(r.Int(first));
    e.periodEnd = r.Int(first + 1);
    e.group = r.Int(first + 2);
    e.sid = r.Text(first + 3);
    e.nickname = r.Text(first + 4);
    e.country = r.Text(first + 5);
    e.continent = r.Text(first + 6);
    e.icon = r.Text(first + 7);
    e.iconk = r.Text(first + 8);
    e.ext1 = r.Text(first + 9);
    e.ext2 = r.Text(first + 10);
    e.ceng = r.Int(first + 11);
    e.time = r.Int(first + 12);
    e.board = r.Text(first + 13);
    return e;
}

// Guards limits and sizes: SQLite takes a negative LIMIT as no limit, PostgreSQL refuses it, and a
// negative count cast to size_t turns huge. A caller asking for -1 rows gets none.
std::int64_t NonNegative(std::int64_t value) { return std::max<std::int64_t>(value, 0); }

// Highest score first; ties by who reached it first.
bool Ahead(const ScoreEntry& a, const ScoreEntry& b) {
    // With sid as the last key no two different players compare equal, so sorting the same rows
    // gives the same order each time. For example 900 at time 50 comes before 900 at time 60, and
    // both before 800 at time 10.
    if (a.ceng != b.ceng) return a.ceng > b.ceng;
    return std::tie(a.time, a.sid) < std::tie(b.time, b.sid);
}

// Two bits, so 0 to 3: 1 for a country, 2 for a continent, 3 for both, 0 for the whole board. The
// number picks the variant of the board and match statements, so both readers must build it here.
int ScopeOf(const BoardQuery& q) { return (q.country.empty() ? 0 : 1) | (q.continent.empty() ? 0 : 2); }

// ---- the other statements -------------------------------------------------------------

const Statement SubmitScoreSql(R"sql(
    INSERT INTO scores (pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, ext1, ext2, ceng, time, board)
    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
    ON CONFLICT (board, pmtype, period_end, grp, sid) DO UPDATE SET
        nickname = excluded.nickname, country = excluded.country, continent = excluded.continent,
        icon = excluded.icon, iconk = excluded.iconk, ext1 = excluded.ext1, ext2 = excluded.ext2,
        time = CASE WHEN excluded.ceng > scores.ceng THEN excluded.time ELSE scores.time END,
        ceng = CASE WHEN excluded.ceng > scores.ceng THEN excluded.ceng ELSE scores.ceng END)sql");
const Statement AddFeedbackSql("INSERT INTO feedback (time, sid, nickname, country, continent, adid, msg, mail, pkg, "
                               "ver, data1, data2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// A taken username changes no row and raises no error; AddAccount reads the count of 0 as its
// answer.
const Statement AddAccountSql("INSERT INTO accounts (username, pass_hash, country, continent, last_server, banned, "
                              "created) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (username) DO NOTHING");
// The columns stand in the order of Account's fields, which FindAccount fills by position.
const Statement FindAccountSql("SELECT username, pass_hash, country, continent, last_server, banned, created "
                               "FROM accounts WHERE username = ?");
// An empty hash writes the old one back instead of skipping the row: the update must still happen,
// since RecordLogin relies on the row lock it takes.
const Statement RenewHashSql("UPDATE accounts SET pass_hash = CASE WHEN :hash = '' THEN pass_hash ELSE :hash END "
                             "WHERE username = :username");
const Statement AddTokenSql("INSERT INTO account_tokens (digest, username, created) VALUES (?, ?, ?)");
// The new token stays whatever the numbering of tokens added at once by other processes.
const Statement TrimTokensSql("DELETE FROM account_tokens WHERE username = :username AND digest <> :digest AND digest "
                              "NOT IN (SELECT digest FROM account_tokens WHERE username = :username AND digest <> "
                              ":digest ORDER BY {rowid} DESC LIMIT :keep)");
const Statement TokenAccountSql("SELECT username FROM account_tokens WHERE digest = ?");
const Statement FindPlayerSql("SELECT uid, scode, username, secret_digest, save_pwd, nickname FROM players "
                              "WHERE scode = ? AND username = ?");
const Statement GameServersSql("SELECT code, id, name, ip, open FROM game_servers ORDER BY code");
const Statement PutGameServerSql("INSERT INTO game_servers (code, id, name, ip, open) VALUES (?, ?, ?, ?, ?) "
                                 "ON CONFLICT (code) DO UPDATE SET id = excluded.id, name = excluded.name, "
                                 "ip = excluded.ip, open = excluded.open");
// One statement serves the first entry and each later one. On a later entry only secret_digest
// changes; uid, nickname, save_pwd and created stay as first stored. RETURNING gives the stored
// row in both cases, so the save_pwd handed back may differ from the one passed in.
const Statement EnterPlayerSql("INSERT INTO players (scode, username, nickname, secret_digest, save_pwd, created) "
                               "VALUES (?, ?, NULL, ?, ?, ?) ON CONFLICT (scode, username) DO UPDATE SET "
                               "secret_digest = excluded.secret_digest RETURNING uid, scode, username, "
                               "secret_digest, save_pwd, nickname");
const Statement LastServerSql("UPDATE accounts SET last_server = ? WHERE username = ?");
const Statement SetNicknameSql("UPDATE players SET nickname = ? WHERE scode = ? AND username = ?");
// The upsert locks the player's save, so saves at once (also from other processes) are
// ordered by the database and only a higher version replaces the stored one.
const Statement StoreSaveSql(R"sql(
    INSERT INTO saves (uid, ver, data, skill, mer, bag, bag2, pid, app_ver, pkg, extra, time)
    SELECT uid, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? FROM players WHERE secret_digest = ? AND username = ?
    ON CONFLICT (uid) DO UPDATE SET ver = excluded.ver, data = excluded.data, skill = excluded.skill,
        mer = excluded.mer, bag = excluded.bag, bag2 = excluded.bag2, pid = excluded.pid,
        app_ver = excluded.app_ver, pkg = excluded.pkg, extra = excluded.extra, time = excluded.time
    WHERE saves.ver < excluded.ver)sql");
// The LEFT JOIN keeps three cases apart: no row when digest and username match no player, a row
// with a null ver when the player has no save, and a full row otherwise. An inner join would merge
// the first two.
const Statement StoredSaveSql("SELECT s.ver, s.data FROM players AS p LEFT JOIN saves AS s ON s.uid = p.uid "
                              "WHERE p.secret_digest = ? AND p.username = ?");
// Joined like StoredSaveSql, so that save_pwd comes back even for a player with no save yet.
const Statement LoadSaveSql("SELECT p.save_pwd, s.ver, s.data, s.skill, s.mer, s.bag, s.bag2, s.pid, s.app_ver, "
                            "s.pkg, s.extra, s.time FROM players AS p LEFT JOIN saves AS s ON s.uid = p.uid "
                            "WHERE p.secret_digest = ? AND p.username = ?");
const Statement AddMailSql("INSERT INTO mail (kind, scode, userid, lang, title, content, attach, time) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?)");
// 'all' in scode or userid and an empty lang address everyone. The time bound is strict: with
// after = 100 a mail of time 100 is left out and one of 101 is read. The id settles the order of
// mails with the same time.
const Statement ReadMailSql("SELECT id, kind, scode, userid, lang, title, content, attach, time FROM mail WHERE "
                            "kind = ? AND time > ? AND scode IN (?, 'all') AND userid IN (?, 'all') AND lang IN "
                            "(?, '') ORDER BY time, id LIMIT ?");
// Putting a known code again changes the card only; rows in gift_card_uses keep the reward they
// were written with.
const Statement PutGiftCardSql("INSERT INTO gift_cards (code, reward, expires) VALUES (?, ?, ?) ON CONFLICT (code) "
                               "DO UPDATE SET reward = excluded.reward, expires = excluded.expires");
// An expires of 0 means no end. Otherwise the end is exclusive: a card with expires 500 is found
// at 499 and no longer at 500.
const Statement GiftCardSql("SELECT reward FROM gift_cards WHERE code = ? AND (expires = 0 OR expires > ?)");
const Statement UseGiftCardSql("INSERT INTO gift_card_uses (code, account, userid, time, cid, reward) VALUES "
                               "(?, ?, ?, ?, ?, ?) ON CONFLICT (code, account) DO NOTHING");
const Statement GiftCardUseSql("SELECT cid, reward FROM gift_card_uses WHERE code = ? AND account = ?");
// The first order of a number stays as stored; a repeat changes no row, which AddOrder reports as
// false.
const Statement AddOrderSql("INSERT INTO orders (order_no, ext, sdk, scode, username, setup, channel, version, openid, "
                            "libaoid, proid, pkg, ver, pid, time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?) ON CONFLICT (order_no) DO NOTHING");
const Statement AddErrorLogSql("INSERT INTO error_logs (time, pid, sdk, ver, pname, pkgver, log, scode, sid, adid) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const Statement AddActionLogSql("INSERT INTO action_logs (time, sid, scode, nickname, country, continent, channel, "
                                "pkg, ver, action_type, action_time, action, data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?)");
const Statement AddInstallSql("INSERT INTO installs (time, pid, sdk, ver, pkg, apkdir, locale, os, device) VALUES "
                              "(?, ?, ?, ?, ?, ?, ?, ?, ?)");
const Statement AddEventSql("INSERT INTO events (scode, title, data, starts, ends, updtime) VALUES (?, ?, ?, ?, ?, ?)");
// An event is live from starts up to but not including ends: with starts 10 and ends 20 it is read
// at 10 and at 19, not at 20. Named parameters let :now stand in both comparisons.
const Statement ReadEventsSql("SELECT id, scode, title, data, starts, ends, updtime FROM events WHERE scode IN "
                              "(:scode, 'all') AND updtime > :after AND starts <= :now AND ends > :now "
                              "ORDER BY updtime, id LIMIT 100");
const Statement PutContentSql("INSERT INTO content (kind, code, data, updtime) VALUES (?, ?, ?, ?) ON CONFLICT "
                              "(kind, code) DO UPDATE SET data = excluded.data, updtime = excluded.updtime");
const Statement GetContentSql("SELECT kind, code, data, updtime FROM content WHERE kind = ? AND code = ?");
const Statement PutLevelSql("INSERT INTO levels (mode, grp, levelnum, data, updtime) VALUES (?, ?, ?, ?, ?) "
                            "ON CONFLICT (mode, grp, levelnum) DO UPDATE SET data = excluded.data, "
                            "updtime = excluded.updtime");
// The range is half open, so first 1 and end 101 read levels 1 to 100. A wider range is cut to its
// 1000 lowest levels, and a caller can go on from the last levelnum plus one.
const Statement ReadLevelsSql("SELECT mode, grp, levelnum, data, updtime FROM levels WHERE mode = ? AND grp = ? AND "
                              "levelnum >= ? AND levelnum < ? ORDER BY levelnum LIMIT 1000");
const Statement SaveUserLevelSql("INSERT INTO user_levels (owner, id, ldata, pkg, extra, time) VALUES "
                                 "(?, ?, ?, ?, ?, ?) ON CONFLICT (owner, id) DO UPDATE SET ldata = excluded.ldata, "
                                 "pkg = excluded.pkg, extra = excluded.extra, time = excluded.time");
const Statement LoadUserLevelSql("SELECT owner, id, ldata, pkg, extra, time FROM user_levels WHERE owner = ? AND "
                                 "id = ?");

// The log-like tables: their rows counted, and trimmed to the newest (by insertion).
struct LogTable {
    // The name goes into the SQL text as it is, so it must be a fixed table name. The trim counts
    // back from the newest number: with a maximum of 1000 and 100 to keep, rows up to 900 go and
    // 901 to 1000 stay. Gaps in the numbering leave fewer than 100. On an empty table MAX is null,
    // the comparison is not true and nothing is deleted.
    explicit LogTable(const std::string& name)
        : count("SELECT COUNT(*) FROM " + name),
          trim("DELETE FROM " + name + " WHERE {rowid} <= (SELECT MAX({rowid}) FROM " + name + ") - ?") {}
    Statement count, trim;
};
// Built once and kept for the program's life, like the statements above: a Statement cannot be
// copied, and the backends' caches of prepared statements go by its id.
const LogTable Feedback("feedback"), ErrorLogs("error_logs"), ActionLogs("action_logs"), Installs("installs");
const Statement OrdersCountSql("SELECT COUNT(*) FROM orders");
const Statement GiftCardUsesCountSql("SELECT COUNT(*) FROM gift_card_uses");

// Holds no state but the backend. Each method hands its statements to Run as a lambda that
// captures the result by reference. As the backend may run that lambda more than once, results are
// cleared or assigned whole inside it; rows gathered by a failed attempt would otherwise be
// returned along with those of the next.
class SqlStorage final : public Storage {
public:
    explicit SqlStorage(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

    // Keeps one row per player, board, type, period and group. The profile fields are always
    // replaced, but ceng and time move together and only to a higher score. With 500 at time 10
    // stored, 500 at time 20 leaves both as they are, so the player keeps the earlier place among
    // ties; 600 at time 30 stores 600 and 30. Both CASEs compare with the old row, so the order of
    // the assignments does not matter.
    void SubmitScore(const ScoreEntry& e) override {
        Run(Mode::Write, [&](Session& s) {
            s.Run(SubmitScoreSql, {e.pmtype, e.periodEnd, e.group, e.sid, e.nickname, e.country, e.continent, e.icon,
                                   e.iconk, e.ext1, e.ext2, e.ceng, e.time, e.board});
        });
    }

    // A single statement brings the page, the reader's own row and the sum, so all three come from
    // one state of the table.
    BoardPage ReadBoard(const BoardQuery& q) override {
        BoardPage page;
        // Beyond the bound no page is read; the own row and the sum still are.
        const auto count = q.start > MaxBoardStart ? 0 : std::clamp<std::int64_t>(q.count, 0, MaxBoardCount);
        // A negative start reads from the top. A start beyond the bound is lowered to it, which
        // has no effect on the page, as count is 0 then.
        const auto start = std::clamp<std::int64_t>(q.start, 0, MaxBoardStart);
        Run(Mode::Read, [&](Session& s) {
            page = {};
            s.RunNamed(BoardRead(ScopeOf(q)),
                       {{"board", q.board}, {"pmtype", q.pmtype}, {"period", q.periodEnd}, {"grp", q.group},
                        {"country", q.country}, {"continent", q.continent}, {"count", count}, {"start", start},
                        {"sid", q.sid}},
                       [&](const Row& r) {
                           // Column 0 tells the kind of row: 0 for the page, 1 for the reader's
                           // own, anything else for the sum. Columns 1 to 14 hold the entry and 15
                           // the own rank or the sum.
                           switch (r.Int(0)) {
                           // The rank of 0 is a placeholder until the page is sorted.
                           case 0: page.rows.push_back({ReadEntry(r, 1), 0}); break;
                           case 1: page.own = RankedEntry{ReadEntry(r, 1), r.Int(15)}; break;
                           default: page.sum = r.Int(15); break;
                           }
                       });
        });
        // The page is not taken to arrive in order, so it is sorted before the positions become
        // ranks.
        std::sort(page.rows.begin(), page.rows.end(), [](const auto& a, const auto& b) { return Ahead(a.entry, b.entry); });
        // Ranks count from 1: with start 20 the third row (i = 2) gets 23. This holds only while
        // the statement picks its page by the same order as Ahead; change one and the other must
        // follow.
        for (std::size_t i = 0; i < page.rows.size(); ++i) page.rows[i].rank = start + static_cast<std::int64_t>(i) + 1;
        // A query without a sid has no own row, even if an entry stored with an empty sid was
        // matched.
        if (q.sid.empty()) page.own.reset();
        return page;
    }

    // Finds the entries whose scores are nearest to ceng. The candidates are sorted by distance,
    // cut to count and then put back in rank order, so the cut must come between the two sorts.
    std::vector<RankedEntry> ReadMatches(const BoardQuery& q, std::int64_t ceng, std::int64_t count) override {
        std::vector<RankedEntry> rows;
        Run(Mode::Read, [&](Session& s) {
            rows.clear();
            s.RunNamed(MatchRead(ScopeOf(q)),
                       {{"board", q.board}, {"pmtype", q.pmtype}, {"period", q.periodEnd}, {"grp", q.group},
                        {"country", q.country}, {"continent", q.continent}, {"sid", q.sid}, {"ceng", ceng},
                        {"count", std::clamp<std::int64_t>(count, 0, MaxBoardCount)}},
                       [&](const Row& r) { rows.push_back({ReadEntry(r), r.Int(14)}); });
        });
        // Nearest first, by distances that overflow no score.
        auto distance = [&](const RankedEntry& row) {
            // The difference of two 64-bit scores may need 65 bits: the largest one minus -1 is
            // already past the range. The wider type also lets the negation below hold for each
            // difference.
            auto d = static_cast<__int128>(row.entry.ceng) - ceng;
            return d < 0 ? -d : d;
        };
        std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            // At equal distance the earlier time wins, then the smaller sid, so the cut is
            // repeatable. For ceng 100 and a count of 1, a 110 reached at time 3 is kept over a 90
            // reached at time 5.
            return std::tuple(distance(a), a.entry.time, a.entry.sid) < std::tuple(distance(b), b.entry.time, b.entry.sid);
        });
        // The candidates may be more than count. A count of 0 or less leaves an empty list.
        if (rows.size() > static_cast<std::size_t>(NonNegative(count))) rows.resize(static_cast<std::size_t>(NonNegative(count)));
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
        return rows;
    }

    // The insert and the trim commit together, so a failure in either leaves the table as it was.
    // The other log writers below work the same way.
    void AddFeedback(const FeedbackEntry& f, std::int64_t keep) override {
        Run(Mode::Transaction, [&](Session& s) {
            s.Run(AddFeedbackSql, {f.time, f.sid, f.nickname, f.country, f.continent, f.adid, f.msg, f.mail, f.pkg,
                                   f.ver, f.data1, f.data2});
            Trim(s, Feedback, keep);
        });
    }

    std::int64_t FeedbackCount() override { return Count(Feedback.count); }

    // Returns false for a username already stored and writes no token then, so that the existing
    // account does not gain a login. A new account and its first token are stored together or not
    // at all.
    bool AddAccount(const Account& a, const std::string& tokenDigest, std::int64_t now) override {
        bool added = false;
        Run(Mode::Transaction, [&](Session& s) {
            // Flags are stored as 0 or 1 and read back by comparing with 0.
            added = s.Run(AddAccountSql, {a.username, a.passHash, a.country, a.continent, a.lastServer,
                                          std::int64_t{a.banned ? 1 : 0}, a.created}) == 1;
            if (added) AddToken(s, a.username, tokenDigest, now);
        });
        return added;
    }

    std::optional<Account> FindAccount(const std::string& username) override {
        std::optional<Account> account;
        Run(Mode::Read, [&](Session& s) {
            account.reset();
            s.Run(FindAccountSql, {username}, [&](const Row& r) {
                account = Account{r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4), r.Int(5) != 0, r.Int(6)};
            });
        });
        return account;
    }

    // Stores a login's token and, unless passHash is empty, a new password hash. The account must
    // exist already, as the lock that orders the logins is on its row.
    void RecordLogin(const std::string& username, const std::string& tokenDigest, const std::string& passHash,
                     std::int64_t now) override {
        Run(Mode::Transaction, [&](Session& s) {
            // The account's row lock orders logins of one account, so that the newest tokens stay.
            s.RunNamed(RenewHashSql, {{"hash", passHash}, {"username", username}});
            // Must follow the update above: only with the row locked does the trim see the tokens
            // of the logins before this one.
            AddToken(s, username, tokenDigest, now);
        });
    }

    // Gives nothing for an unknown digest, which includes a token trimmed away by later logins.
    std::optional<std::string> TokenAccount(const std::string& tokenDigest) override {
        std::optional<std::string> username;
        Run(Mode::Read, [&](Session& s) {
            username.reset();
            s.Run(TokenAccountSql, {tokenDigest}, [&](const Row& r) { username = r.Text(0); });
        });
        return username;
    }

    std::optional<Player> FindPlayer(const std::string& scode, const std::string& username) override {
        std::optional<Player> player;
        Run(Mode::Read, [&](Session& s) {
            player.reset();
            s.Run(FindPlayerSql, {scode, username}, [&](const Row& r) { player = ReadPlayer(r); });
        });
        return player;
    }

    std::vector<GameServerEntry> GameServers() override {
        std::vector<GameServerEntry> out;
        Run(Mode::Read, [&](Session& s) {
            out.clear();
            s.Run(GameServersSql, {}, [&](const Row& r) {
                out.push_back({r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Int(4) != 0});
            });
        });
        return out;
    }

    void PutGameServer(const GameServerEntry& g) override {
        Run(Mode::Write, [&](Session& s) {
            s.Run(PutGameServerSql, {g.code, g.id, g.name, g.ip, std::int64_t{g.open ? 1 : 0}});
        });
    }

    // Creates the player or takes over the existing one by replacing its secret digest. StoreSave
    // and LoadSave look players up by digest and username, so the digest of an earlier entry stops
    // matching from then on. savePwd counts only on the first entry. The account's last server
    // changes in the same transaction.
    Player EnterGameServer(const std::string& scode, const std::string& username, const std::string& secretDigest,
                           const std::string& savePwd, std::int64_t now) override {
        std::optional<Player> player;
        Run(Mode::Transaction, [&](Session& s) {
            player.reset();
            s.Run(EnterPlayerSql, {scode, username, secretDigest, savePwd, now},
                  [&](const Row& r) { player = ReadPlayer(r); });
            s.Run(LastServerSql, {scode, username});
        });
        // The upsert returns a row whether it inserts or updates, so no row at all means a broken
        // expectation and not an ordinary outcome.
        if (!player) throw std::runtime_error("storage: the player just entered is missing");
        return *player;
    }

    // The database's unique constraint decides whether a name is free, so two players asking for
    // one name at once cannot both get it. Looking first and updating afterwards would leave a gap
    // between the two. Setting the name a player already has still matches its row and gives Set.
    NicknameResult SetNickname(const std::string& scode, const std::string& username,
                               const std::string& nickname) override {
        try {
            std::int64_t changed = 0;
            Run(Mode::Write, [&](Session& s) { changed = s.Run(SetNicknameSql, {nickname, scode, username}); });
            return changed == 1 ? NicknameResult::Set : NicknameResult::NoPlayer;
        } catch (const ConstraintError&) {
            return NicknameResult::Taken;
        }
    }

    // One statement when the save is kept; the stored one is read only to tell why not.
    SaveResult StoreSave(const SaveRecord& v) override {
        std::int64_t stored = 0;
        Run(Mode::Write, [&](Session& s) {
            // The uid comes from the players row matching digest and username, the last two
            // parameters. If none matches, the SELECT is empty and nothing is inserted.
            stored = s.Run(StoreSaveSql, {v.ver, v.data, v.skill, v.mer, v.bag, v.bag2, v.pid, v.appVer, v.pkg, v.extra,
                                          v.time, v.secretDigest, v.username});
        });
        if (stored == 1) return SaveResult::Saved;
        // Stays when the read below finds no player for this digest and username, as after an
        // entry from another device replaced the digest.
        auto result = SaveResult::OtherDevice;
        Run(Mode::Read, [&](Session& s) {
            result = SaveResult::OtherDevice;
            s.Run(StoredSaveSql, {v.secretDigest, v.username}, [&](const Row& r) {
                // The same version with the same data is a repeat of a save already kept, for
                // instance after a lost answer, and counts as saved. With version 8 stored,
                // sending 8 again unchanged gives Saved; 8 with other data, or 7, gives Stale. A
                // null version comes from the LEFT JOIN and must not be read as a stored 0.
                bool same = !r.IsNull(0) && r.Int(0) == v.ver && r.Text(1) == v.data;
                result = same ? SaveResult::Saved : SaveResult::Stale;
            });
        });
        return result;
    }

    // Has three outcomes: the default result when digest and username match no player, Empty for a
    // player without a save, and Loaded with the save.
    LoadResult LoadSave(const std::string& secretDigest, const std::string& username) override {
        LoadResult result;
        Run(Mode::Read, [&](Session& s) {
            result = {};
            s.Run(LoadSaveSql, {secretDigest, username}, [&](const Row& r) {
                // Set before the check for a save, so that Empty carries it too.
                result.savePwd = r.Text(0);
                if (r.IsNull(1)) {
                    result.kind = LoadResult::Kind::Empty;
                    return;
                }
                result.kind = LoadResult::Kind::Loaded;
                // Filled by position in SaveRecord's order. Digest and username come from the
                // arguments, and the save's columns start at 1, after save_pwd.
                result.save = {secretDigest, username, r.Int(1), r.Text(2), r.Text(3), r.Text(4), r.Text(5),
                               r.Text(6), r.Text(7), r.Text(8), r.Text(9), r.Text(10), r.Int(11)};
            });
        });
        return result;
    }

    void AddMail(const MailEntry& m) override {
        Run(Mode::Write, [&](Session& s) {
            s.Run(AddMailSql, {m.kind, m.scode, m.userid, m.lang, m.title, m.content, m.attach, m.time});
        });
    }

    std::vector<MailEntry> ReadMail(const MailQuery& q) override {
        std::vector<MailEntry> out;
        Run(Mode::Read, [&](Session& s) {
            out.clear();
            // The values follow the order of the question marks, so time comes before scode here,
            // unlike in the table's columns.
            s.Run(ReadMailSql, {q.kind, q.after, q.scode, q.userid, q.lang, NonNegative(q.limit)}, [&](const Row& r) {
                out.push_back({r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4), r.Text(5), r.Text(6), r.Text(7),
                               r.Int(8)});
            });
        });
        return out;
    }

    void PutGiftCard(const GiftCard& c) override {
        Run(Mode::Write, [&](Session& s) { s.Run(PutGiftCardSql, {c.code, c.reward, c.expires}); });
    }

    // The key (code, account) decides: of two uses at once one inserts nothing and then sees
    // the other's stored use, which tells whether it was a retry of it (the same cid).
    GiftCardUse UseGiftCard(const std::string& code, const std::string& account, const std::string& userid,
                            const std::string& cid, std::int64_t now) override {
        GiftCardUse use;
        Run(Mode::Transaction, [&](Session& s) {
            // An unknown or expired code with no earlier use by this account leaves this default
            // as the answer.
            use = {};
            std::optional<std::string> reward;
            s.Run(GiftCardSql, {code, now}, [&](const Row& r) { reward = r.Text(0); });
            // The card's reward is copied into the use, so a later retry gets what was granted
            // even if the card has changed since.
            if (reward && s.Run(UseGiftCardSql, {code, account, userid, now, cid, *reward}) == 1) {
                use = {GiftCardUse::Kind::Used, *reward};
                return;
            }
            // Reached also when the card is unknown or has expired by now, so a retry that comes
            // after the end still gets its reward. For example a use with cid "a" gives Used, "a"
            // again gives Used with the same reward, and "b" gives AlreadyUsed without one.
            s.Run(GiftCardUseSql, {code, account}, [&](const Row& r) {
                // An empty cid cannot identify a request, so two empty ones are not taken for a
                // retry.
                bool retry = !cid.empty() && r.Text(0) == cid;
                use.kind = retry ? GiftCardUse::Kind::Used : GiftCardUse::Kind::AlreadyUsed;
                if (retry) use.reward = r.Text(1);
            });
        });
        return use;
    }

    bool AddOrder(const OrderEntry& o) override {
        std::int64_t added = 0;
        Run(Mode::Write, [&](Session& s) {
            added = s.Run(AddOrderSql, {o.orderNo, o.ext, o.sdk, o.scode, o.username, o.setup, o.channel, o.version,
                                        o.openid, o.libaoid, o.proid, o.pkg, o.ver, o.pid, o.time});
        });
        return added == 1;
    }

    void AddErrorLog(const ErrorLogEntry& e, std::int64_t keep) override {
        Run(Mode::Transaction, [&](Session& s) {
            s.Run(AddErrorLogSql, {e.time, e.pid, e.sdk, e.ver, e.pname, e.pkgver, e.log, e.scode, e.sid, e.adid});
            Trim(s, ErrorLogs, keep);
        });
    }

    // The batch is stored whole or not at all and trimmed once at its end, not after each entry.
    // An empty batch still trims.
    void AddActionLogs(const std::vector<ActionLogEntry>& entries, std::int64_t keep) override {
        Run(Mode::Transaction, [&](Session& s) {
            for (const auto& e : entries)
                s.Run(AddActionLogSql, {e.time, e.sid, e.scode, e.nickname, e.country, e.continent, e.channel, e.pkg,
                                        e.ver, e.actionType, e.actionTime, e.action, e.data});
            Trim(s, ActionLogs, keep);
        });
    }

    void AddInstall(const InstallEntry& e, std::int64_t keep) override {
        Run(Mode::Transaction, [&](Session& s) {
            s.Run(AddInstallSql, {e.time, e.pid, e.sdk, e.ver, e.pkg, e.apkdir, e.locale, e.os, e.device});
            Trim(s, Installs, keep);
        });
    }

    void AddEvent(const EventEntry& e) override {
        Run(Mode::Write, [&](Session& s) {
            s.Run(AddEventSql, {e.scode, e.title, e.data, e.starts, e.ends, e.updtime});
        });
    }

    std::vector<EventEntry> ReadEvents(const std::string& scode, std::int64_t after, std::int64_t now) override {
        std::vector<EventEntry> out;
        Run(Mode::Read, [&](Session& s) {
            out.clear();
            s.RunNamed(ReadEventsSql, {{"scode", scode}, {"after", after}, {"now", now}}, [&](const Row& r) {
                out.push_back({r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Int(4), r.Int(5), r.Int(6)});
            });
        });
        return out;
    }

    void PutContent(const ContentEntry& c) override {
        Run(Mode::Write, [&](Session& s) { s.Run(PutContentSql, {c.kind, c.code, c.data, c.updtime}); });
    }

    // Gives nothing when no content is stored under this kind and code.
    std::optional<ContentEntry> GetContent(const std::string& kind, const std::string& code) override {
        std::optional<ContentEntry> out;
        Run(Mode::Read, [&](Session& s) {
            out.reset();
            s.Run(GetContentSql, {kind, code},
                  [&](const Row& r) { out = ContentEntry{r.Text(0), r.Text(1), r.Text(2), r.Int(3)}; });
        });
        return out;
    }

    void PutLevel(const LevelEntry& l) override {
        Run(Mode::Write, [&](Session& s) { s.Run(PutLevelSql, {l.mode, l.group, l.levelnum, l.data, l.updtime}); });
    }

    std::vector<LevelEntry> ReadLevels(const std::string& mode, std::int64_t group, std::int64_t first,
                                       std::int64_t end) override {
        std::vector<LevelEntry> out;
        Run(Mode::Read, [&](Session& s) {
            out.clear();
            s.Run(ReadLevelsSql, {mode, group, first, end},
                  [&](const Row& r) { out.push_back({r.Text(0), r.Int(1), r.Int(2), r.Text(3), r.Int(4)}); });
        });
        return out;
    }

    // The pair of owner and id is the key: saving again replaces the level, and two owners may use
    // the same id.
    void SaveUserLevel(const UserLevel& l) override {
        Run(Mode::Write, [&](Session& s) { s.Run(SaveUserLevelSql, {l.owner, l.id, l.ldata, l.pkg, l.extra, l.time}); });
    }

    std::optional<UserLevel> LoadUserLevel(const std::string& owner, const std::string& id) override {
        std::optional<UserLevel> out;
        Run(Mode::Read, [&](Session& s) {
            out.reset();
            s.Run(LoadUserLevelSql, {owner, id}, [&](const Row& r) {
                out = UserLevel{r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4), r.Int(5)};
            });
        });
        return out;
    }

    std::int64_t RowCount(Table table) override {
        // There is no default case, so a compiler that checks enum switches can point out a table
        // added without a count here.
        switch (table) {
        case Table::ErrorLogs: return Count(ErrorLogs.count);
        case Table::ActionLogs: return Count(ActionLogs.count);
        case Table::Orders: return Count(OrdersCountSql);
        case Table::Installs: return Count(Installs.count);
        case Table::GiftCardUses: return Count(GiftCardUsesCountSql);
        }
        return 0;
    }

private:
    // The lambdas hold references to the caller's locals, so a backend has to finish the work
    // before its Run returns and must not keep it for later.
    template <class Work>
    void Run(Mode mode, Work&& work) {
        backend_->Run(mode, std::forward<Work>(work));
    }

    // COUNT without GROUP BY gives exactly one row, also for an empty table.
    std::int64_t Count(const Statement& statement) {
        std::int64_t count = 0;
        Run(Mode::Read, [&](Session& s) { s.Run(statement, {}, [&](const Row& r) { count = r.Int(0); }); });
        return count;
    }

    // FindPlayerSql and the RETURNING list of EnterPlayerSql name the same six columns in this
    // order; change all three together. A null nickname means none was set yet and stays distinct
    // from an empty text.
    static Player ReadPlayer(const Row& r) {
        Player p{r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4), std::nullopt};
        if (!r.IsNull(5)) p.nickname = r.Text(5);
        return p;
    }

    // A new token of the account; the oldest beyond TokensKept are let go.
    static void AddToken(Session& s, const std::string& username, const std::string& tokenDigest, std::int64_t now) {
        // Belongs inside a transaction, so that the new token and the removal of old ones take
        // effect together.
        s.Run(AddTokenSql, {tokenDigest, username, now});
        // The statement sets the new digest apart and keeps TokensKept - 1 of the others. Were
        // TokensKept 5, the new token and the 4 newest others would stay.
        s.RunNamed(TrimTokensSql, {{"username", username}, {"digest", tokenDigest}, {"keep", TokensKept - 1}});
    }

    // Keeps the table's newest keep rows (0: all).
    static void Trim(Session& s, const LogTable& table, std::int64_t keep) {
        // A negative keep trims nothing either. The caller runs this after its insert, so the new
        // row counts among those kept.
        if (keep > 0) s.Run(table.trim, {keep});
    }

    std::unique_ptr<Backend> backend_;
};

}  // namespace

// Takes over the backend, which lives as long as the storage. It must not be null, as each call
// goes straight through it.
std::unique_ptr<Storage> MakeStorage(std::unique_ptr<Backend> backend) {
    return std::make_unique<SqlStorage>(std::move(backend));
}

}  // namespace server::sql
