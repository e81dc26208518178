#pragma once
// What the reference server keeps: the SDK server's leaderboards and feedback, and the game
// servers' accounts, players, saves, mail, gift cards, orders, logs and content. The endpoints
// see only this interface; SQLite is the default backend, and another database (PostgreSQL)
// can stand behind it. Every method may be called from several threads at once, also from
// several processes on one database: whatever must hold across them (ranks, unique names,
// save versions, a gift card's single use, an order's single entry) is decided by the
// database's constraints and transactions, never by the process's memory.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/GameRecords.h"

namespace server {

constexpr std::int64_t TokensKept = 8;
// A board is read from at most its MaxBoardStart-th row (a start beyond reads no rows; the
// caller's own row and the sum still come), at most MaxBoardCount rows at a time.
constexpr std::int64_t MaxBoardStart = 10000;
constexpr std::int64_t MaxBoardCount = 500;

struct ScoreEntry {
    std::string board;  // empty: the SDK server's boards; else the game server's code
    std::int32_t pmtype = 0;
    std::int64_t periodEnd = 0;  // the board's period, by the end of it
    std::int64_t group = 0;
    std::string sid, nickname, country, continent, icon, iconk, ext1, ext2;
    std::int64_t ceng = 0;  // the score
    std::int64_t time = 0;  // when the kept score was reached (server clock)
};

struct RankedEntry {
    ScoreEntry entry;
    std::int64_t rank = 0;  // from 1
};

struct BoardQuery {
    std::string board;
    std::int32_t pmtype = 0;
    std::int64_t periodEnd = 0;
    std::int64_t group = 0;
    std::string country, continent;  // empty: every row
    std::int64_t start = 0, count = 100;
    std::string sid;  // whose own row and rank to find
};

struct BoardPage {
    std::vector<RankedEntry> rows;  // highest score first; ties by who reached it first
    std::optional<RankedEntry> own;
    std::int64_t sum = 0;  // rows on the whole board under the query's filters
};

struct FeedbackEntry {
    std::int64_t time = 0;
    std::string sid, nickname, country, continent, adid, msg, mail, pkg, ver, data1, data2;
};

class Storage {
public:
    virtual ~Storage() = default;
    // Keeps the player's best score on the board; name, flag and extras follow the latest upload.
    virtual void SubmitScore(const ScoreEntry& entry) = 0;
    virtual BoardPage ReadBoard(const BoardQuery& query) = 0;
    // The log-like tables keep their newest keep rows (0: all).
    virtual void AddFeedback(const FeedbackEntry& entry, std::int64_t keep) = 0;
    virtual std::int64_t FeedbackCount() = 0;
    // Up to count rows of the board (the query's sid left out) whose scores lie nearest to
    // ceng, highest score first, each with its rank.
    virtual std::vector<RankedEntry> ReadMatches(const BoardQuery& query, std::int64_t ceng, std::int64_t count) = 0;

    // Accounts: false when the name is taken; the account's first token comes with it.
    // Tokens and secrets pass here as their digests only.
    virtual bool AddAccount(const Account& account, const std::string& tokenDigest, std::int64_t now) = 0;
    virtual std::optional<Account> FindAccount(const std::string& username) = 0;
    // A login: the new token, and the password hash when it was renewed (else empty). An
    // account keeps its TokensKept newest tokens, one per device it is logged in on.
    virtual void RecordLogin(const std::string& username, const std::string& tokenDigest, const std::string& passHash,
                             std::int64_t now) = 0;
    // The account a token belongs to.
    virtual std::optional<std::string> TokenAccount(const std::string& tokenDigest) = 0;
    // The account's player on the game server, once it entered it.
    virtual std::optional<Player> FindPlayer(const std::string& scode, const std::string& username) = 0;
    virtual std::vector<GameServerEntry> GameServers() = 0;
    virtual void PutGameServer(const GameServerEntry& server) = 0;
    // Enters a game server: creates the player on the first login, gives it the new secret
    // (the devices logged in before lose theirs) and remembers the server on the account.
    virtual Player EnterGameServer(const std::string& scode, const std::string& username, const std::string& secretDigest,
                                   const std::string& savePwd, std::int64_t now) = 0;
    virtual NicknameResult SetNickname(const std::string& scode, const std::string& username,
                                       const std::string& nickname) = 0;
    // Keeps the save when its version is above the stored one; the same version with the
    // same data again (a repeated request) counts as saved.
    virtual SaveResult StoreSave(const SaveRecord& save) = 0;
    virtual LoadResult LoadSave(const std::string& secretDigest, const std::string& username) = 0;

    virtual void AddMail(const MailEntry& mail) = 0;
    // Oldest first, so that a client's time cursor moves forward.
    virtual std::vector<MailEntry> ReadMail(const MailQuery& query) = 0;
    virtual void PutGiftCard(const GiftCard& card) = 0;
    // One use per account and card, decided by the key; a use retried with the same
    // (non-empty) cid is answered as the first one was.
    virtual GiftCardUse UseGiftCard(const std::string& code, const std::string& account, const std::string& userid,
                                    const std::string& cid, std::int64_t now) = 0;
    // False when an order of the same number is stored already.
    virtual bool AddOrder(const OrderEntry& order) = 0;
    virtual void AddErrorLog(const ErrorLogEntry& entry, std::int64_t keep) = 0;
    virtual void AddActionLogs(const std::vector<ActionLogEntry>& entries, std::int64_t keep) = 0;
    virtual void AddInstall(const InstallEntry& entry, std::int64_t keep) = 0;
    virtual void AddEvent(const EventEntry& event) = 0;
    // Events of the game server (or "all") running at now and changed after the cursor.
    virtual std::vector<EventEntry> ReadEvents(const std::string& scode, std::int64_t after, std::int64_t now) = 0;
    virtual void PutContent(const ContentEntry& entry) = 0;
    virtual std::optional<ContentEntry> GetContent(const std::string& kind, const std::string& code) = 0;
    virtual void PutLevel(const LevelEntry& level) = 0;
    // The levels of the mode and group with first <= levelnum < end, by number.
    virtual std::vector<LevelEntry> ReadLevels(const std::string& mode, std::int64_t group, std::int64_t first,
                                               std::int64_t end) = 0;
    virtual void SaveUserLevel(const UserLevel& level) = 0;
    virtual std::optional<UserLevel> LoadUserLevel(const std::string& owner, const std::string& id) = 0;

    enum class Table { ErrorLogs, ActionLogs, Orders, Installs, GiftCardUses };
    virtual std::int64_t RowCount(Table table) = 0;
};

// Opens (creating and migrating) the SQLite database file; throws std::runtime_error.
std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& file);
// Connects to the PostgreSQL database of the URL (postgresql://...) and migrates it; throws
// std::runtime_error. Several processes may open one database at once.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url);
bool IsPostgresUrl(const std::string& db);

}  // namespace server
