#include "server/Schema.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace server {
namespace {

constexpr const char* Migrations[] = {
    R"sql(
    CREATE TABLE scores (
        pmtype INTEGER NOT NULL, period_end INTEGER NOT NULL, grp INTEGER NOT NULL, sid TEXT NOT NULL,
        nickname TEXT NOT NULL, country TEXT NOT NULL, continent TEXT NOT NULL, icon TEXT NOT NULL,
        iconk TEXT NOT NULL, ext1 TEXT NOT NULL, ext2 TEXT NOT NULL, ceng INTEGER NOT NULL, time INTEGER NOT NULL,
        PRIMARY KEY (pmtype, period_end, grp, sid));
    CREATE INDEX scores_rank ON scores (pmtype, period_end, grp, ceng DESC, time, sid);
    CREATE TABLE feedback (
        id {id}, time INTEGER NOT NULL, sid TEXT NOT NULL, nickname TEXT NOT NULL,
        country TEXT NOT NULL, continent TEXT NOT NULL, adid TEXT NOT NULL, msg TEXT NOT NULL,
        mail TEXT NOT NULL, pkg TEXT NOT NULL, ver TEXT NOT NULL, data1 TEXT NOT NULL, data2 TEXT NOT NULL);
    )sql",
    // The game servers: each keeps boards of its own beside the SDK server's (board '').
    R"sql(
    CREATE TABLE scores_by_board (
        board TEXT NOT NULL, pmtype BIGINT NOT NULL, period_end BIGINT NOT NULL, grp BIGINT NOT NULL,
        sid TEXT NOT NULL, nickname TEXT NOT NULL, country TEXT NOT NULL, continent TEXT NOT NULL,
        icon TEXT NOT NULL, iconk TEXT NOT NULL, ext1 TEXT NOT NULL, ext2 TEXT NOT NULL, ceng BIGINT NOT NULL,
        time BIGINT NOT NULL, PRIMARY KEY (board, pmtype, period_end, grp, sid));
    INSERT INTO scores_by_board SELECT '', pmtype, period_end, grp, sid, nickname, country, continent, icon, iconk,
        ext1, ext2, ceng, time FROM scores;
    DROP TABLE scores;
    ALTER TABLE scores_by_board RENAME TO scores;
    CREATE INDEX scores_rank ON scores (board, pmtype, period_end, grp, ceng DESC, time, sid);
    CREATE INDEX scores_match ON scores (board, pmtype, period_end, grp, ceng);

    CREATE TABLE accounts (
        username TEXT PRIMARY KEY, pass_hash TEXT NOT NULL, token TEXT NOT NULL, country TEXT NOT NULL,
        continent TEXT NOT NULL, last_server TEXT NOT NULL, banned BIGINT NOT NULL, created BIGINT NOT NULL);
    CREATE TABLE game_servers (
        code TEXT PRIMARY KEY, id TEXT NOT NULL, name TEXT NOT NULL, ip TEXT NOT NULL, open BIGINT NOT NULL);
    INSERT INTO game_servers (code, id, name, ip, open) VALUES
        ('s1', '1', 'Server 1', 's1', 1), ('s2', '2', 'Server 2', 's2', 1), ('s4', '4', 'Server 4', 's4', 1);
    CREATE TABLE players (
        uid {id}, scode TEXT NOT NULL, username TEXT NOT NULL REFERENCES accounts (username),
        nickname TEXT, secret TEXT NOT NULL, save_pwd TEXT NOT NULL, created BIGINT NOT NULL,
        UNIQUE (scode, username), UNIQUE (scode, nickname));
    CREATE UNIQUE INDEX players_secret ON players (secret);
    CREATE TABLE saves (
        uid BIGINT PRIMARY KEY REFERENCES players (uid), ver BIGINT NOT NULL, data TEXT NOT NULL,
        skill TEXT NOT NULL, mer TEXT NOT NULL, bag TEXT NOT NULL, bag2 TEXT NOT NULL, pid TEXT NOT NULL,
        app_ver TEXT NOT NULL, pkg TEXT NOT NULL, extra TEXT NOT NULL, time BIGINT NOT NULL);
    CREATE TABLE mail (
        id {id}, kind TEXT NOT NULL, scode TEXT NOT NULL, userid TEXT NOT NULL, lang TEXT NOT NULL,
        title TEXT NOT NULL, content TEXT NOT NULL, attach TEXT NOT NULL, time BIGINT NOT NULL);
    CREATE INDEX mail_by_time ON mail (kind, time);
    CREATE TABLE gift_cards (code TEXT PRIMARY KEY, reward TEXT NOT NULL, expires BIGINT NOT NULL);
    CREATE TABLE gift_card_uses (
        code TEXT NOT NULL REFERENCES gift_cards (code), account TEXT NOT NULL, userid TEXT NOT NULL,
        time BIGINT NOT NULL, PRIMARY KEY (code, account));
    CREATE TABLE orders (
        order_no TEXT PRIMARY KEY, ext TEXT NOT NULL, sdk TEXT NOT NULL, scode TEXT NOT NULL,
        username TEXT NOT NULL, setup BIGINT NOT NULL, channel TEXT NOT NULL, version TEXT NOT NULL,
        openid TEXT NOT NULL, libaoid TEXT NOT NULL, proid TEXT NOT NULL, pkg TEXT NOT NULL, ver TEXT NOT NULL,
        pid TEXT NOT NULL, time BIGINT NOT NULL);
    CREATE TABLE error_logs (
        time BIGINT NOT NULL, pid TEXT NOT NULL, sdk TEXT NOT NULL, ver TEXT NOT NULL, pname TEXT NOT NULL,
        pkgver TEXT NOT NULL, log TEXT NOT NULL, scode TEXT NOT NULL, sid TEXT NOT NULL, adid TEXT NOT NULL);
    CREATE TABLE action_logs (
        time BIGINT NOT NULL, sid TEXT NOT NULL, scode TEXT NOT NULL, nickname TEXT NOT NULL,
        country TEXT NOT NULL, continent TEXT NOT NULL, channel TEXT NOT NULL, pkg TEXT NOT NULL,
        ver TEXT NOT NULL, action_type TEXT NOT NULL, action_time BIGINT NOT NULL, action TEXT NOT NULL,
        data TEXT NOT NULL);
    CREATE TABLE installs (
        time BIGINT NOT NULL, pid TEXT NOT NULL, sdk TEXT NOT NULL, ver TEXT NOT NULL, pkg TEXT NOT NULL,
        apkdir TEXT NOT NULL, locale TEXT NOT NULL, os TEXT NOT NULL, device TEXT NOT NULL);
    CREATE TABLE events (
        id {id}, scode TEXT NOT NULL, title TEXT NOT NULL, data TEXT NOT NULL, starts BIGINT NOT NULL,
        ends BIGINT NOT NULL, updtime BIGINT NOT NULL);
    CREATE TABLE content (
        kind TEXT NOT NULL, code TEXT NOT NULL, data TEXT NOT NULL, updtime BIGINT NOT NULL,
        PRIMARY KEY (kind, code));
    CREATE TABLE levels (
        mode TEXT NOT NULL, grp BIGINT NOT NULL, levelnum BIGINT NOT NULL, data TEXT NOT NULL,
        updtime BIGINT NOT NULL, PRIMARY KEY (mode, grp, levelnum));
    CREATE TABLE user_levels (
        id TEXT PRIMARY KEY, ldata TEXT NOT NULL, pkg TEXT NOT NULL, extra TEXT NOT NULL, time BIGINT NOT NULL);
    )sql",
    // Only digests of tokens and secrets are kept; an account keeps several tokens (one per
    // device logged in); a gift card's use keeps the request's cid and its answer, for a retry;
    // user levels belong to their author. {digest}x{end} is SHA-256 in lower-case hexadecimal.
    R"sql(
    CREATE TABLE account_tokens (
        digest TEXT PRIMARY KEY, username TEXT NOT NULL REFERENCES accounts (username), created BIGINT NOT NULL);
    CREATE INDEX account_tokens_by_account ON account_tokens (username, created);
    INSERT INTO account_tokens (digest, username, created)
        SELECT {digest}token{end}, username, created FROM accounts WHERE token <> '';
    ALTER TABLE accounts DROP COLUMN token;
    UPDATE players SET secret = {digest}secret{end};
    ALTER TABLE players RENAME COLUMN secret TO secret_digest;
    ALTER TABLE gift_card_uses ADD COLUMN cid TEXT NOT NULL DEFAULT '';
    ALTER TABLE gift_card_uses ADD COLUMN reward TEXT NOT NULL DEFAULT '';
    CREATE TABLE user_levels_owned (
        owner TEXT NOT NULL, id TEXT NOT NULL, ldata TEXT NOT NULL, pkg TEXT NOT NULL, extra TEXT NOT NULL,
        time BIGINT NOT NULL, PRIMARY KEY (owner, id));
    INSERT INTO user_levels_owned SELECT '', id, ldata, pkg, extra, time FROM user_levels;
    DROP TABLE user_levels;
    ALTER TABLE user_levels_owned RENAME TO user_levels;
    {postgres}
    ALTER TABLE error_logs ADD COLUMN id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY;
    ALTER TABLE action_logs ADD COLUMN id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY;
    ALTER TABLE installs ADD COLUMN id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY;
    ALTER TABLE account_tokens ADD COLUMN n BIGINT GENERATED BY DEFAULT AS IDENTITY;
    )sql",
};

const std::string BandKeyColumns = "board, pmtype, period_end, grp, scope, country, continent, lvl, node";

// The counted nodes of one scores row (record: NEW, OLD, or a row of scores named so in from),
// each with the change delta: one per scope and level.
std::string BandNodes(const std::string& record, const std::string& delta, const std::string& from = "") {
    std::string scopes = "SELECT 0 AS scope", levels;
    for (int scope = 1; scope < BandScopes; ++scope) scopes += " UNION ALL SELECT " + std::to_string(scope);
    for (int level = 0; level < BandLevels; ++level)
        levels += (level ? " UNION ALL SELECT " : "SELECT ") + std::to_string(level) + (level ? ", " : " AS lvl, ") +
                  std::to_string(BandShifts[level]) + (level ? "" : " AS sh");
    const std::string r = record + ".";
    return "SELECT " + r + "board AS board, " + r + "pmtype AS pmtype, " + r + "period_end AS period_end, " + r +
           "grp AS grp, s.scope AS scope, CASE WHEN s.scope IN (1, 3) THEN " + r +
           "country ELSE '' END AS country, CASE WHEN s.scope IN (2, 3) THEN " + r +
           "continent ELSE '' END AS continent, l.lvl AS lvl, " + r + "ceng >> l.sh AS node, " + delta + " AS d FROM " +
           from + "(" + scopes + ") AS s, (" + levels + ") AS l";
}

// Node 0 above the lowest level is never counted: no rank needs it (the rows of scores from
// 0 under the level's span are counted below it), and it would be the one count every new
// row changes, a row each upload waits for.
const std::string Counted = "NOT (lvl > 0 AND node = 0)";

// Adds the nodes' deltas to the counts, net per node, in the order of the key: processes
// changing counts at once take the rows' locks in one order.
std::string AddToBands(const std::string& nodes) {
    return "INSERT INTO score_bands (" + BandKeyColumns + ", n) SELECT " + BandKeyColumns + ", SUM(d) FROM (" + nodes +
           ") AS e WHERE " + Counted + " GROUP BY " + BandKeyColumns + " HAVING SUM(d) <> 0 ORDER BY " + BandKeyColumns +
           " ON CONFLICT (" + BandKeyColumns + ") DO UPDATE SET n = score_bands.n + excluded.n";
}

// The boards' counts (see Schema.h), built for the rows there are and kept by triggers in
// the statement that changes a row, so in its transaction; the filtered boards get indexes
// of their own, and the matches above a score one in their order. PostgreSQL's token numbering takes the name the other log tables have.
std::string BandMigration() {
    const std::string inserted = AddToBands(BandNodes("NEW", "1")), deleted = AddToBands(BandNodes("OLD", "-1")),
                      updated = AddToBands(BandNodes("OLD", "-1") + " UNION ALL " + BandNodes("NEW", "1")),
                      moved = "OLD.ceng <> NEW.ceng OR OLD.country <> NEW.country OR OLD.continent <> NEW.continent";
    return R"sql(
    CREATE TABLE score_bands (
        board TEXT NOT NULL, pmtype BIGINT NOT NULL, period_end BIGINT NOT NULL, grp BIGINT NOT NULL,
        scope BIGINT NOT NULL, country TEXT NOT NULL, continent TEXT NOT NULL, lvl BIGINT NOT NULL,
        node BIGINT NOT NULL, n BIGINT NOT NULL,
        PRIMARY KEY (board, pmtype, period_end, grp, scope, country, continent, lvl, node)){counts_table};
    INSERT INTO score_bands ()sql" + BandKeyColumns + ", n) SELECT " + BandKeyColumns + ", COUNT(*) FROM (" +
           BandNodes("sc", "1", "scores AS sc, ") + ") AS e WHERE " + Counted + " GROUP BY " + BandKeyColumns + R"sql(;
    DROP INDEX scores_match;
    CREATE INDEX scores_near ON scores (board, pmtype, period_end, grp, ceng, time, sid);
    CREATE INDEX scores_by_country ON scores (board, pmtype, period_end, grp, country, ceng DESC, time, sid);
    CREATE INDEX scores_by_continent ON scores (board, pmtype, period_end, grp, continent, ceng DESC, time, sid);
    {sqlite}
    CREATE TRIGGER scores_bands_insert AFTER INSERT ON scores BEGIN )sql" + inserted + R"sql(; END;
    CREATE TRIGGER scores_bands_update AFTER UPDATE ON scores WHEN )sql" + moved + " BEGIN " + updated + R"sql(; END;
    CREATE TRIGGER scores_bands_delete AFTER DELETE ON scores BEGIN )sql" + deleted + R"sql(; END;
    {postgres}
    ALTER TABLE account_tokens RENAME COLUMN n TO id;
    CREATE FUNCTION scores_follow_bands() RETURNS trigger LANGUAGE plpgsql AS $$
    BEGIN
        IF TG_OP = 'INSERT' THEN )sql" + inserted + R"sql(;
        ELSIF TG_OP = 'UPDATE' THEN )sql" + updated + R"sql(;
        ELSE )sql" + deleted + R"sql(;
        END IF;
        RETURN NULL;
    END $$;
    CREATE TRIGGER scores_bands_insert AFTER INSERT ON scores FOR EACH ROW EXECUTE FUNCTION scores_follow_bands();
    CREATE TRIGGER scores_bands_update AFTER UPDATE ON scores FOR EACH ROW WHEN ()sql" + moved + R"sql()
        EXECUTE FUNCTION scores_follow_bands();
    CREATE TRIGGER scores_bands_delete AFTER DELETE ON scores FOR EACH ROW EXECUTE FUNCTION scores_follow_bands();
    )sql";
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Keeps the sections for the dialect: text after {sqlite} or {postgres} is that database's
// alone, up to the next such mark.
std::string Sections(const std::string& sql, SqlDialect dialect) {
    std::string out;
    bool keep = true;
    for (std::size_t at = 0; at < sql.size();) {
        auto sqliteMark = sql.find("{sqlite}", at), postgresMark = sql.find("{postgres}", at);
        auto next = std::min(sqliteMark, postgresMark);
        if (keep) out += sql.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (next == std::string::npos) break;
        keep = (next == sqliteMark) == (dialect == SqlDialect::Sqlite);
        at = next + (next == sqliteMark ? 8 : 10);
    }
    return out;
}

std::string Render(const std::string& text, SqlDialect dialect) {
    const bool sqlite = dialect == SqlDialect::Sqlite;
    std::string sql = Sections(text, dialect);
    ReplaceAll(sql, "{id}", sqlite ? "INTEGER PRIMARY KEY" : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    // SQLite's connection brings the function (SqliteStorage registers it); PostgreSQL has SHA-256.
    ReplaceAll(sql, "{digest}", sqlite ? "sha256_hex(" : "encode(sha256(convert_to(");
    ReplaceAll(sql, "{end}", sqlite ? ")" : ", 'UTF8')), 'hex')");
    // The boards' counts: on SQLite the key's tree alone; on PostgreSQL with room in each page
    // for a count's new version beside the old (a heap-only update, no index entry).
    ReplaceAll(sql, "{counts_table}", sqlite ? " WITHOUT ROWID" : " WITH (fillfactor = 50)");
    return sql;
}

}  // namespace

std::vector<std::string> SchemaMigrations(SqlDialect dialect) {
    std::vector<std::string> out;
    for (const char* sql : Migrations) out.push_back(Render(sql, dialect));
    out.push_back(Render(BandMigration(), dialect));
    return out;
}

}  // namespace server
