// The SQLite backend of Storage: one connection, one statement at a time.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/Passwords.h"
#include "server/Schema.h"
#include "server/Storage.h"

namespace server {
namespace {

// A statement broke a constraint (a unique name, a key): the callers that expect one catch it.
struct ConstraintError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(std::int64_t value) {
        sqlite3_bind_int64(statement_, ++index_, value);
        return *this;
    }
    Statement& Bind(const std::string& value) {
        sqlite3_bind_text(statement_, ++index_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(const std::optional<std::string>& value) {
        if (value) return Bind(*value);
        sqlite3_bind_null(statement_, ++index_);
        return *this;
    }
    bool Step() {
        int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        std::string error = std::string("SQLite: ") + sqlite3_errmsg(db_);
        if ((result & 0xff) == SQLITE_CONSTRAINT) throw ConstraintError(error);
        throw std::runtime_error(error);
    }
    // Runs a statement that returns no rows; the number of rows it changed.
    int Run() {
        Step();
        return sqlite3_changes(db_);
    }
    bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string{};
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int index_ = 0;
};

constexpr const char* EntryColumns =
    "pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, ext1, ext2, ceng, time, board";

ScoreEntry ReadEntry(const Statement& s) {
    ScoreEntry e;
    e.pmtype = static_cast<std::int32_t>(s.Int(0));
    e.periodEnd = s.Int(1);
    e.group = s.Int(2);
    e.sid = s.Text(3);
    e.nickname = s.Text(4);
    e.country = s.Text(5);
    e.continent = s.Text(6);
    e.icon = s.Text(7);
    e.iconk = s.Text(8);
    e.ext1 = s.Text(9);
    e.ext2 = s.Text(10);
    e.ceng = s.Int(11);
    e.time = s.Int(12);
    e.board = s.Text(13);
    return e;
}

// The board's rows under the query's filters, with only the filters given, so that the
// rank index serves the board in order; BindFilter binds them in the same order.
std::string BoardFilter(const BoardQuery& q) {
    std::string where = " WHERE board = ? AND pmtype = ? AND period_end = ? AND grp = ?";
    if (!q.country.empty()) where += " AND country = ?";
    if (!q.continent.empty()) where += " AND continent = ?";
    return where;
}

void BindFilter(Statement& s, const BoardQuery& q) {
    s.Bind(q.board).Bind(q.pmtype).Bind(q.periodEnd).Bind(q.group);
    if (!q.country.empty()) s.Bind(q.country);
    if (!q.continent.empty()) s.Bind(q.continent);
}

// The database holds password hashes and digests: the file (created so) and its journals,
// which SQLite makes with the file's mode, are the owner's only.
void MakePrivate(const std::filesystem::path& file) {
    if (file.empty() || file == ":memory:") return;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::chmod((file.string() + suffix).c_str(), 0600);
}

// sha256_hex(text): the migrations' digest of the tokens and secrets kept before.
void Sha256Hex(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    auto digest = Digest(text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))) : "");
    sqlite3_result_text(context, digest.c_str(), static_cast<int>(digest.size()), SQLITE_TRANSIENT);
}

class SqliteStorage final : public Storage {
public:
    explicit SqliteStorage(const std::filesystem::path& file) {
        MakePrivate(file);
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("SQLite: cannot open " + file.string() + ": " + error);
        }
        try {
            sqlite3_busy_timeout(db_, 5000);
            Exec("PRAGMA journal_mode = WAL");
            Exec("PRAGMA synchronous = NORMAL");
            Exec("PRAGMA foreign_keys = ON");
            if (sqlite3_create_function(db_, "sha256_hex", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Sha256Hex,
                                        nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
            Migrate();
        } catch (...) {
            // No destructor runs for a constructor that throws: close the connection here.
            sqlite3_close(db_);
            throw;
        }
    }
    ~SqliteStorage() override { sqlite3_close(db_); }

    void SubmitScore(const ScoreEntry& e) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, R"sql(
            INSERT INTO scores (pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk, ext1, ext2, ceng, time, board)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
            ON CONFLICT (board, pmtype, period_end, grp, sid) DO UPDATE SET
                nickname = excluded.nickname, country = excluded.country, continent = excluded.continent,
                icon = excluded.icon, iconk = excluded.iconk, ext1 = excluded.ext1, ext2 = excluded.ext2,
                time = CASE WHEN excluded.ceng > scores.ceng THEN excluded.time ELSE scores.time END,
                ceng = MAX(scores.ceng, excluded.ceng))sql");
        s.Bind(e.pmtype).Bind(e.periodEnd).Bind(e.group).Bind(e.sid).Bind(e.nickname).Bind(e.country)
            .Bind(e.continent).Bind(e.icon).Bind(e.iconk).Bind(e.ext1).Bind(e.ext2).Bind(e.ceng).Bind(e.time).Bind(e.board);
        s.Step();
    }

    BoardPage ReadBoard(const BoardQuery& q) override {
        std::lock_guard lock(mutex_);
        BoardPage page;
        {
            Statement s(db_, (std::string("SELECT ") + EntryColumns + " FROM scores" + BoardFilter(q) +
                              " ORDER BY ceng DESC, time ASC, sid ASC LIMIT ? OFFSET ?").c_str());
            BindFilter(s, q);
            s.Bind(q.count).Bind(q.start);
            std::int64_t rank = q.start;
            while (s.Step()) page.rows.push_back({ReadEntry(s), ++rank});
        }
        {
            Statement s(db_, (std::string("SELECT COUNT(*) FROM scores") + BoardFilter(q)).c_str());
            BindFilter(s, q);
            if (s.Step()) page.sum = s.Int(0);
        }
        if (!q.sid.empty()) {
            Statement own(db_, (std::string("SELECT ") + EntryColumns + " FROM scores" + BoardFilter(q) +
                                " AND sid = ?").c_str());
            BindFilter(own, q);
            own.Bind(q.sid);
            if (own.Step()) page.own = Ranked(q, ReadEntry(own));
        }
        return page;
    }

    std::vector<RankedEntry> ReadMatches(const BoardQuery& q, std::int64_t ceng, std::int64_t count) override {
        std::lock_guard lock(mutex_);
        std::vector<ScoreEntry> near;
        {
            Statement s(db_, (std::string("SELECT ") + EntryColumns + " FROM scores" + BoardFilter(q) +
                              " AND sid <> ? ORDER BY ABS(CAST(ceng AS REAL) - ?), time, sid LIMIT ?").c_str());
            BindFilter(s, q);
            s.Bind(q.sid).Bind(ceng).Bind(count);
            while (s.Step()) near.push_back(ReadEntry(s));
        }
        std::vector<RankedEntry> rows;
        for (auto& entry : near) rows.push_back(Ranked(q, std::move(entry)));
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
        return rows;
    }

    void AddFeedback(const FeedbackEntry& f, std::int64_t keep) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        Statement s(db_, "INSERT INTO feedback (time, sid, nickname, country, continent, adid, msg, mail, pkg, ver, "
                         "data1, data2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.Bind(f.time).Bind(f.sid).Bind(f.nickname).Bind(f.country).Bind(f.continent).Bind(f.adid).Bind(f.msg)
            .Bind(f.mail).Bind(f.pkg).Bind(f.ver).Bind(f.data1).Bind(f.data2);
        s.Step();
        Trim("feedback", keep);
        transaction.Commit();
    }

    std::int64_t FeedbackCount() override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT COUNT(*) FROM feedback");
        return s.Step() ? s.Int(0) : 0;
    }

    bool AddAccount(const Account& a, const std::string& tokenDigest, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        Statement s(db_, "INSERT INTO accounts (username, pass_hash, country, continent, last_server, banned, "
                         "created) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (username) DO NOTHING");
        s.Bind(a.username).Bind(a.passHash).Bind(a.country).Bind(a.continent).Bind(a.lastServer)
            .Bind(a.banned ? 1 : 0).Bind(a.created);
        if (s.Run() != 1) return false;
        AddToken(a.username, tokenDigest, now);
        transaction.Commit();
        return true;
    }

    std::optional<Account> FindAccount(const std::string& username) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT username, pass_hash, country, continent, last_server, banned, created "
                         "FROM accounts WHERE username = ?");
        s.Bind(username);
        if (!s.Step()) return std::nullopt;
        return Account{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Int(5) != 0, s.Int(6)};
    }

    void RecordLogin(const std::string& username, const std::string& tokenDigest, const std::string& passHash,
                     std::int64_t now) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        Statement s(db_, "UPDATE accounts SET pass_hash = CASE WHEN ? = '' THEN pass_hash ELSE ? END "
                         "WHERE username = ?");
        s.Bind(passHash).Bind(passHash).Bind(username).Run();
        AddToken(username, tokenDigest, now);
        transaction.Commit();
    }

    std::optional<std::string> TokenAccount(const std::string& tokenDigest) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT username FROM account_tokens WHERE digest = ?");
        s.Bind(tokenDigest);
        if (!s.Step()) return std::nullopt;
        return s.Text(0);
    }

    std::optional<Player> FindPlayer(const std::string& scode, const std::string& username) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT uid, scode, username, secret_digest, save_pwd, nickname FROM players WHERE scode = ? "
                         "AND username = ?");
        s.Bind(scode).Bind(username);
        if (!s.Step()) return std::nullopt;
        Player p{s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), std::nullopt};
        if (!s.IsNull(5)) p.nickname = s.Text(5);
        return p;
    }

    std::vector<GameServerEntry> GameServers() override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT code, id, name, ip, open FROM game_servers ORDER BY code");
        std::vector<GameServerEntry> out;
        while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Int(4) != 0});
        return out;
    }

    void PutGameServer(const GameServerEntry& g) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "INSERT INTO game_servers (code, id, name, ip, open) VALUES (?, ?, ?, ?, ?) ON CONFLICT (code) "
                         "DO UPDATE SET id = excluded.id, name = excluded.name, ip = excluded.ip, open = excluded.open");
        s.Bind(g.code).Bind(g.id).Bind(g.name).Bind(g.ip).Bind(g.open ? 1 : 0).Run();
    }

    Player EnterGameServer(const std::string& scode, const std::string& username, const std::string& secretDigest,
                           const std::string& savePwd, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        Statement(db_, "INSERT INTO players (scode, username, nickname, secret_digest, save_pwd, created) VALUES "
                       "(?, ?, NULL, ?, ?, ?) ON CONFLICT (scode, username) DO UPDATE SET "
                       "secret_digest = excluded.secret_digest")
            .Bind(scode).Bind(username).Bind(secretDigest).Bind(savePwd).Bind(now).Run();
        Statement(db_, "UPDATE accounts SET last_server = ? WHERE username = ?").Bind(scode).Bind(username).Run();
        Statement s(db_, "SELECT uid, scode, username, secret_digest, save_pwd, nickname FROM players WHERE scode = ? "
                         "AND username = ?");
        s.Bind(scode).Bind(username);
        if (!s.Step()) throw std::runtime_error("SQLite: the player just entered is missing");
        Player p{s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), std::nullopt};
        if (!s.IsNull(5)) p.nickname = s.Text(5);
        transaction.Commit();
        return p;
    }

    NicknameResult SetNickname(const std::string& scode, const std::string& username,
                               const std::string& nickname) override {
        std::lock_guard lock(mutex_);
        try {
            Statement s(db_, "UPDATE players SET nickname = ? WHERE scode = ? AND username = ?");
            return s.Bind(nickname).Bind(scode).Bind(username).Run() == 1 ? NicknameResult::Set
                                                                           : NicknameResult::NoPlayer;
        } catch (const ConstraintError&) {
            return NicknameResult::Taken;
        }
    }

    SaveResult StoreSave(const SaveRecord& v) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        auto uid = PlayerBySecret(v.secretDigest, v.username);
        if (!uid) return SaveResult::OtherDevice;
        Statement s(db_, R"sql(
            INSERT INTO saves (uid, ver, data, skill, mer, bag, bag2, pid, app_ver, pkg, extra, time)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
            ON CONFLICT (uid) DO UPDATE SET ver = excluded.ver, data = excluded.data, skill = excluded.skill,
                mer = excluded.mer, bag = excluded.bag, bag2 = excluded.bag2, pid = excluded.pid,
                app_ver = excluded.app_ver, pkg = excluded.pkg, extra = excluded.extra, time = excluded.time
            WHERE saves.ver < excluded.ver)sql");
        s.Bind(*uid).Bind(v.ver).Bind(v.data).Bind(v.skill).Bind(v.mer).Bind(v.bag).Bind(v.bag2).Bind(v.pid)
            .Bind(v.appVer).Bind(v.pkg).Bind(v.extra).Bind(v.time);
        SaveResult result = SaveResult::Saved;
        if (s.Run() == 0) {
            Statement same(db_, "SELECT COUNT(*) FROM saves WHERE uid = ? AND ver = ? AND data = ?");
            same.Bind(*uid).Bind(v.ver).Bind(v.data);
            if (!same.Step() || same.Int(0) == 0) result = SaveResult::Stale;
        }
        transaction.Commit();
        return result;
    }

    LoadResult LoadSave(const std::string& secretDigest, const std::string& username) override {
        std::lock_guard lock(mutex_);
        LoadResult result;
        Statement p(db_, "SELECT uid, save_pwd FROM players WHERE secret_digest = ? AND username = ?");
        p.Bind(secretDigest).Bind(username);
        if (!p.Step()) return result;
        result.savePwd = p.Text(1);
        Statement s(db_, "SELECT ver, data, skill, mer, bag, bag2, pid, app_ver, pkg, extra, time FROM saves "
                         "WHERE uid = ?");
        s.Bind(p.Int(0));
        if (!s.Step()) {
            result.kind = LoadResult::Kind::Empty;
            return result;
        }
        result.kind = LoadResult::Kind::Loaded;
        result.save = {secretDigest, username, s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5),
                       s.Text(6), s.Text(7), s.Text(8), s.Text(9), s.Int(10)};
        return result;
    }

    void AddMail(const MailEntry& m) override {
        std::lock_guard lock(mutex_);
        Statement(db_, "INSERT INTO mail (kind, scode, userid, lang, title, content, attach, time) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(m.kind).Bind(m.scode).Bind(m.userid).Bind(m.lang).Bind(m.title).Bind(m.content).Bind(m.attach)
            .Bind(m.time).Run();
    }

    std::vector<MailEntry> ReadMail(const MailQuery& q) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT id, kind, scode, userid, lang, title, content, attach, time FROM mail WHERE kind = ? "
                         "AND time > ? AND scode IN (?, 'all') AND userid IN (?, 'all') AND lang IN (?, '') "
                         "ORDER BY time, id LIMIT ?");
        s.Bind(q.kind).Bind(q.after).Bind(q.scode).Bind(q.userid).Bind(q.lang).Bind(q.limit);
        std::vector<MailEntry> out;
        while (s.Step())
            out.push_back({s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5), s.Text(6), s.Text(7),
                           s.Int(8)});
        return out;
    }

    void PutGiftCard(const GiftCard& c) override {
        std::lock_guard lock(mutex_);
        Statement(db_, "INSERT INTO gift_cards (code, reward, expires) VALUES (?, ?, ?) ON CONFLICT (code) DO UPDATE "
                       "SET reward = excluded.reward, expires = excluded.expires")
            .Bind(c.code).Bind(c.reward).Bind(c.expires).Run();
    }

    GiftCardUse UseGiftCard(const std::string& code, const std::string& account, const std::string& userid,
                            const std::string& cid, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        GiftCardUse use;
        // A retry of a use that was stored: its first answer, even once the card expired.
        Statement first(db_, "SELECT cid, reward FROM gift_card_uses WHERE code = ? AND account = ?");
        first.Bind(code).Bind(account);
        if (first.Step()) {
            bool retry = !cid.empty() && first.Text(0) == cid;
            use.kind = retry ? GiftCardUse::Kind::Used : GiftCardUse::Kind::AlreadyUsed;
            if (retry) use.reward = first.Text(1);
            return use;
        }
        Statement card(db_, "SELECT reward FROM gift_cards WHERE code = ? AND (expires = 0 OR expires > ?)");
        card.Bind(code).Bind(now);
        if (!card.Step()) return use;
        use.reward = card.Text(0);
        Statement s(db_, "INSERT INTO gift_card_uses (code, account, userid, time, cid, reward) VALUES (?, ?, ?, ?, ?, ?)");
        s.Bind(code).Bind(account).Bind(userid).Bind(now).Bind(cid).Bind(use.reward).Run();
        use.kind = GiftCardUse::Kind::Used;
        transaction.Commit();
        return use;
    }

    bool AddOrder(const OrderEntry& o) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "INSERT INTO orders (order_no, ext, sdk, scode, username, setup, channel, version, openid, "
                         "libaoid, proid, pkg, ver, pid, time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                         "ON CONFLICT (order_no) DO NOTHING");
        s.Bind(o.orderNo).Bind(o.ext).Bind(o.sdk).Bind(o.scode).Bind(o.username).Bind(o.setup).Bind(o.channel)
            .Bind(o.version).Bind(o.openid).Bind(o.libaoid).Bind(o.proid).Bind(o.pkg).Bind(o.ver).Bind(o.pid)
            .Bind(o.time);
        return s.Run() == 1;
    }

    void AddErrorLog(const ErrorLogEntry& e, std::int64_t keep) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        Statement(db_, "INSERT INTO error_logs (time, pid, sdk, ver, pname, pkgver, log, scode, sid, adid) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(e.time).Bind(e.pid).Bind(e.sdk).Bind(e.ver).Bind(e.pname).Bind(e.pkgver).Bind(e.log).Bind(e.scode)
            .Bind(e.sid).Bind(e.adid).Run();
        Trim("error_logs", keep);
        transaction.Commit();
    }

    void AddActionLogs(const std::vector<ActionLogEntry>& entries, std::int64_t keep) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        for (const auto& e : entries) {
            Statement(db_, "INSERT INTO action_logs (time, sid, scode, nickname, country, continent, channel, pkg, "
                           "ver, action_type, action_time, action, data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .Bind(e.time).Bind(e.sid).Bind(e.scode).Bind(e.nickname).Bind(e.country).Bind(e.continent)
                .Bind(e.channel).Bind(e.pkg).Bind(e.ver).Bind(e.actionType).Bind(e.actionTime).Bind(e.action)
                .Bind(e.data).Run();
        }
        Trim("action_logs", keep);
        transaction.Commit();
    }

    void AddInstall(const InstallEntry& e, std::int64_t keep) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(*this);
        Statement(db_, "INSERT INTO installs (time, pid, sdk, ver, pkg, apkdir, locale, os, device) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(e.time).Bind(e.pid).Bind(e.sdk).Bind(e.ver).Bind(e.pkg).Bind(e.apkdir).Bind(e.locale).Bind(e.os)
            .Bind(e.device).Run();
        Trim("installs", keep);
        transaction.Commit();
    }

    void AddEvent(const EventEntry& e) override {
        std::lock_guard lock(mutex_);
        Statement(db_, "INSERT INTO events (scode, title, data, starts, ends, updtime) VALUES (?, ?, ?, ?, ?, ?)")
            .Bind(e.scode).Bind(e.title).Bind(e.data).Bind(e.starts).Bind(e.ends).Bind(e.updtime).Run();
    }

    std::vector<EventEntry> ReadEvents(const std::string& scode, std::int64_t after, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT id, scode, title, data, starts, ends, updtime FROM events WHERE scode IN (?, 'all') "
                         "AND updtime > ? AND starts <= ? AND ends > ? ORDER BY updtime, id LIMIT 100");
        s.Bind(scode).Bind(after).Bind(now).Bind(now);
        std::vector<EventEntry> out;
        while (s.Step()) out.push_back({s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Int(4), s.Int(5), s.Int(6)});
        return out;
    }

    void PutContent(const ContentEntry& c) override {
        std::lock_guard lock(mutex_);
        Statement(db_, "INSERT INTO content (kind, code, data, updtime) VALUES (?, ?, ?, ?) ON CONFLICT (kind, code) "
                       "DO UPDATE SET data = excluded.data, updtime = excluded.updtime")
            .Bind(c.kind).Bind(c.code).Bind(c.data).Bind(c.updtime).Run();
    }

    std::optional<ContentEntry> GetContent(const std::string& kind, const std::string& code) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT kind, code, data, updtime FROM content WHERE kind = ? AND code = ?");
        s.Bind(kind).Bind(code);
        if (!s.Step()) return std::nullopt;
        return ContentEntry{s.Text(0), s.Text(1), s.Text(2), s.Int(3)};
    }

    void PutLevel(const LevelEntry& l) override {
        std::lock_guard lock(mutex_);
        Statement(db_, "INSERT INTO levels (mode, grp, levelnum, data, updtime) VALUES (?, ?, ?, ?, ?) ON CONFLICT "
                       "(mode, grp, levelnum) DO UPDATE SET data = excluded.data, updtime = excluded.updtime")
            .Bind(l.mode).Bind(l.group).Bind(l.levelnum).Bind(l.data).Bind(l.updtime).Run();
    }

    std::vector<LevelEntry> ReadLevels(const std::string& mode, std::int64_t group, std::int64_t first,
                                       std::int64_t end) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT mode, grp, levelnum, data, updtime FROM levels WHERE mode = ? AND grp = ? AND "
                         "levelnum >= ? AND levelnum < ? ORDER BY levelnum LIMIT 1000");
        s.Bind(mode).Bind(group).Bind(first).Bind(end);
        std::vector<LevelEntry> out;
        while (s.Step()) out.push_back({s.Text(0), s.Int(1), s.Int(2), s.Text(3), s.Int(4)});
        return out;
    }

    void SaveUserLevel(const UserLevel& l) override {
        std::lock_guard lock(mutex_);
        Statement(db_, "INSERT INTO user_levels (owner, id, ldata, pkg, extra, time) VALUES (?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (owner, id) DO UPDATE SET ldata = excluded.ldata, pkg = excluded.pkg, "
                       "extra = excluded.extra, time = excluded.time")
            .Bind(l.owner).Bind(l.id).Bind(l.ldata).Bind(l.pkg).Bind(l.extra).Bind(l.time).Run();
    }

    std::optional<UserLevel> LoadUserLevel(const std::string& owner, const std::string& id) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT owner, id, ldata, pkg, extra, time FROM user_levels WHERE owner = ? AND id = ?");
        s.Bind(owner).Bind(id);
        if (!s.Step()) return std::nullopt;
        return UserLevel{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Int(5)};
    }

    std::int64_t RowCount(Table table) override {
        const char* sql = "SELECT COUNT(*) FROM error_logs";
        switch (table) {
        case Table::ErrorLogs: break;
        case Table::ActionLogs: sql = "SELECT COUNT(*) FROM action_logs"; break;
        case Table::Orders: sql = "SELECT COUNT(*) FROM orders"; break;
        case Table::Installs: sql = "SELECT COUNT(*) FROM installs"; break;
        case Table::GiftCardUses: sql = "SELECT COUNT(*) FROM gift_card_uses"; break;
        }
        std::lock_guard lock(mutex_);
        Statement s(db_, sql);
        return s.Step() ? s.Int(0) : 0;
    }

private:
    // BEGIN IMMEDIATE takes the write lock at once, so that another process's writer waits
    // (busy time-out) instead of failing half-way; rolled back unless committed.
    class Transaction {
    public:
        explicit Transaction(SqliteStorage& owner) : owner_(owner) { owner_.Exec("BEGIN IMMEDIATE"); }
        ~Transaction() {
            if (!done_) sqlite3_exec(owner_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            owner_.Exec("COMMIT");
            done_ = true;
        }

    private:
        SqliteStorage& owner_;
        bool done_ = false;
    };

    std::optional<std::int64_t> PlayerBySecret(const std::string& secretDigest, const std::string& username) {
        Statement s(db_, "SELECT uid FROM players WHERE secret_digest = ? AND username = ?");
        s.Bind(secretDigest).Bind(username);
        if (!s.Step()) return std::nullopt;
        return s.Int(0);
    }

    // A new token of the account; the oldest beyond TokensKept are let go.
    void AddToken(const std::string& username, const std::string& tokenDigest, std::int64_t now) {
        Statement(db_, "INSERT INTO account_tokens (digest, username, created) VALUES (?, ?, ?)")
            .Bind(tokenDigest).Bind(username).Bind(now).Run();
        Statement(db_, "DELETE FROM account_tokens WHERE username = ? AND digest NOT IN (SELECT digest FROM "
                       "account_tokens WHERE username = ? ORDER BY rowid DESC LIMIT ?)")
            .Bind(username).Bind(username).Bind(TokensKept).Run();
    }

    // Keeps the table's newest keep rows (0: all); table is one of the log tables' names.
    void Trim(const char* table, std::int64_t keep) {
        if (keep <= 0) return;
        Statement(db_, (std::string("DELETE FROM ") + table + " WHERE rowid <= (SELECT MAX(rowid) FROM " + table +
                        ") - ?").c_str())
            .Bind(keep).Run();
    }

    // The entry's rank on the query's board: one more than the rows ahead of it.
    RankedEntry Ranked(const BoardQuery& q, ScoreEntry entry) {
        Statement above(db_, (std::string("SELECT COUNT(*) FROM scores") + BoardFilter(q) +
                              " AND (ceng > ? OR (ceng = ? AND (time < ? OR (time = ? AND sid < ?))))").c_str());
        BindFilter(above, q);
        above.Bind(entry.ceng).Bind(entry.ceng).Bind(entry.time).Bind(entry.time).Bind(entry.sid);
        std::int64_t ahead = above.Step() ? above.Int(0) : 0;
        return RankedEntry{std::move(entry), ahead + 1};
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string text = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("SQLite: " + text);
        }
    }

    void Migrate() {
        std::int64_t version = 0;
        {
            Statement s(db_, "PRAGMA user_version");
            if (s.Step()) version = s.Int(0);
        }
        const auto migrations = SchemaMigrations(SqlDialect::Sqlite);
        const auto latest = static_cast<std::int64_t>(migrations.size());
        if (version > latest)
            throw std::runtime_error("SQLite: the database is of a newer schema (" + std::to_string(version) + ")");
        for (; version < latest; ++version) {
            Exec("BEGIN");
            try {
                Exec(migrations[static_cast<std::size_t>(version)].c_str());
                Exec(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
                Exec("COMMIT");
            } catch (...) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
    }

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& file) {
    return std::make_unique<SqliteStorage>(file);
}

}  // namespace server
