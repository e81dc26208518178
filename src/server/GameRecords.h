#pragma once
// The records the game-server side keeps: accounts, players on each game server, saves,
// mail and notices, gift cards, orders, logs, events and content tables.

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct Account {
    std::string username, passHash, country, continent;
    std::string lastServer;  // the code of the game server entered last, empty before
    bool banned = false;
    std::int64_t created = 0;
};

struct GameServerEntry {
    std::string code, id, name, ip;
    bool open = true;  // false: under maintenance, logins are answered busy
};

// An account on one game server.
struct Player {
    std::int64_t uid = 0;
    std::string scode, username, secretDigest, savePwd;
    std::optional<std::string> nickname;
};

struct SaveRecord {
    std::string secretDigest, username;  // whose save: the secret of the latest server login
    std::int64_t ver = 0;
    std::string data, skill, mer, bag, bag2, pid, appVer, pkg;
    std::string extra;  // the request's other fields, as a JSON object
    std::int64_t time = 0;
};

enum class SaveResult { Saved, OtherDevice, Stale };
enum class NicknameResult { Set, Taken, NoPlayer };

struct LoadResult {
    enum class Kind { Loaded, Empty, OtherDevice } kind = Kind::OtherDevice;
    SaveRecord save;      // when Loaded
    std::string savePwd;  // when Loaded or Empty
};

// A mail to one player ("userid" the player's uid) or to every player of a game server
// ("all"), or a notice ("notice" kind, usually to "all" of "all").
struct MailEntry {
    std::int64_t id = 0;
    std::string kind = "mail";
    std::string scode = "all", userid = "all", lang;  // lang empty: every language
    std::string title, content, attach;
    std::int64_t time = 0;
};

struct MailQuery {
    std::string kind, scode, userid, lang;
    std::int64_t after = 0;  // only mail newer than this
    std::int64_t limit = 50;
};

struct GiftCard {
    std::string code, reward;
    std::int64_t expires = 0;  // 0: never
};

// Used also answers a use retried with the first one's cid, with the first one's reward.
struct GiftCardUse {
    enum class Kind { Used, NoSuchCard, AlreadyUsed } kind = Kind::NoSuchCard;
    std::string reward;
};

struct OrderEntry {
    std::string orderNo, ext, sdk, scode, username, channel, version, openid, libaoid, proid, pkg, ver, pid;
    std::int64_t setup = 0, time = 0;
};

struct ErrorLogEntry {
    std::int64_t time = 0;
    std::string pid, sdk, ver, pname, pkgver, log, scode, sid, adid;
};

struct ActionLogEntry {
    std::int64_t time = 0;  // when the server received it
    std::string sid, scode, nickname, country, continent, channel, pkg, ver;
    std::string actionType, action, data;
    std::int64_t actionTime = 0;
};

struct InstallEntry {
    std::int64_t time = 0;
    std::string pid, sdk, ver, pkg, apkdir, locale, os, device;
};

struct EventEntry {
    std::int64_t id = 0;
    std::string scode = "all", title, data;
    std::int64_t starts = 0, ends = 0, updtime = 0;
};

// A content table fetched by code with a freshness time: game tables ("excel") and
// level-pass data ("pass").
struct ContentEntry {
    std::string kind, code, data;
    std::int64_t updtime = 0;
};

struct LevelEntry {
    std::string mode;
    std::int64_t group = 0, levelnum = 0;
    std::string data;
    std::int64_t updtime = 0;
};

// A level a player made; its id is the author's own name for it.
struct UserLevel {
    std::string owner, id, ldata, pkg, extra;
    std::int64_t time = 0;
};

}  // namespace server
