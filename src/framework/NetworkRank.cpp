// Network: leaderboards on the game server, their signed cache files and the merged
// boards kept in memory.

#include "framework/ErrorCode.h"
#include "framework/Network.h"
#include "framework/ServerConfig.h"
#include "sdk/ReplyFields.h"

namespace VoreloFW {
namespace {

// Asks the game server for leaderboards and keeps two local stores: cache files keyed by page, and
// merged boards in tempRankData keyed by board. Requests go out through RankRequest, which digests
// the reply into ok, reply and code; most routes then hand these to RankReply, while GetPMCache
// decides for itself. GetPMCache and GetPMHist feed the merged boards, and the two GetTemp readers
// only look there, so they find nothing until a page has been merged. The two ClearTemp methods
// drop a page file and the whole board together.
std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

// Start and count are in the key, so each page of a board has its own cache entry. With pmtype 3,
// start 0, count 100, country "CN" and an empty continent the key is "3s0c100cnCNct".
std::string Network::CacheKey(std::int32_t pmtype, std::int32_t start, std::int32_t count, const std::string& country,
                              const std::string& continent) {
    return Number(pmtype) + "s" + Number(start) + "c" + Number(count) + "cn" + country + "ct" + continent;
}

// Start and count are left out so that all pages of one board gather under one key, such as
// "3cnCNct". History boards use the same key with "hist" appended.
std::string Network::MergeKey(std::int32_t pmtype, const std::string& country, const std::string& continent) {
    return Number(pmtype) + "cn" + country + "ct" + continent;
}

// Shared by GetPM and GetPMCache, so both send the same fields for the same page.
Network::Params Network::PageParams(std::int32_t pmtype, const std::string& country, const std::string& continent,
                                    bool needsum, std::int32_t count, std::int32_t start) const {
    // "time" has to be among the fields asked of Common, because RankRequest reads it back from
    // the params.
    auto params = Common(RequestTime(), {"time"});
    params.insert({{"nickname", userdata.nickname},
                   {"pmtype", Number(pmtype)},
                   {"scode", userdata.scode},
                   {"country", country},
                   {"continent", continent},
                   {"needsum", needsum ? "1" : "0"},
                   {"count", Number(count)},
                   {"start", Number(start)},
                   {"sid", userdata.uid}});
    return params;
}

void Network::RankRequest(const std::string& path, const Params& params, bool forPlayer,
                          std::function<void(bool ok, const Reply& reply, std::int64_t code)> done) {
    // The time is taken from the params so that Post gets the very value that was sent as a field.
    // Params without "time" make at() throw, and text that is not a number makes stoll throw.
    auto time = std::stoll(params.at("time"));
    std::optional<Form> body;
    std::string query;
    // A player request is split by ForPlayer into query and body; any other puts all its params in
    // the query and leaves the body unset.
    if (forPlayer) {
        auto request = ForPlayer(params);
        query = std::move(request.query);
        body = std::move(request.body);
    } else {
        query = Form_to_Http(params);
    }
    Post(GameServerUrl(path, query), time, 5, body,
         [done = std::move(done)](bool ok, const Reply& reply) {
             // The code stays 0 on a transport failure, an empty reply, a reply that is no object
             // or one without a code. Code 1 therefore implies that the reply holds an object, and
             // the handlers rely on this when they dereference it.
             std::int64_t code = 0;
             if (ok && reply && reply->is_object()) code = VoreloSDK::ReplyInt(*reply, "code").value_or(0);
             done(ok, reply, code);
         });
}

// Transport failure: NoNetwork; code 1: the reply; no reply, -1 or any other code: Fail.
void Network::RankReply(const Callback& callback, bool ok, const Reply& reply, std::int64_t code) {
    if (!callback) return;
    // Tested before the code, which is 0 here too and would otherwise turn a transport failure
    // into Fail.
    if (!ok) return callback(false, NetworkFailure(ErrorCode::NoNetwork));
    if (code == 1) return callback(true, reply);
    callback(false, NetworkFailure(ErrorCode::Fail));
}

void Network::UploadPM(std::int32_t pmtype, std::int64_t ceng, std::int64_t end, Callback callback) {
    UploadPM(pmtype, ceng, end, "", "", std::move(callback), 0);
}

void Network::UploadPM(std::int32_t pmtype, std::int64_t ceng, std::int64_t end, const std::string& ext1,
                       Callback callback) {
    UploadPM(pmtype, ceng, end, ext1, "", std::move(callback), 0);
}

// The shorter overloads end here with empty ext texts and a pmlimit of 0.
void Network::UploadPM(std::int32_t pmtype, std::int64_t ceng, std::int64_t end, const std::string& ext1,
                       const std::string& ext2, Callback callback, std::int32_t pmlimit) {
    auto params = Common(RequestTime(), {"time"});
    params.insert({{"ceng", Number(ceng)},
                   {"nickname", userdata.nickname},
                   {"pmtype", Number(pmtype)},
                   {"scode", userdata.scode},
                   {"sid", userdata.uid},
                   {"country", userdata.country},
                   {"continent", userdata.continent},
                   {"ext1", ext1},
                   {"ext2", ext2},
                   {"icon", Number(userdata.icon)},
                   {"iconk", Number(userdata.iconk)},
                   {"end", Number(end)},
                   {"pmlimit", Number(pmlimit)}});
    // The only request in this group sent with forPlayer set, so its fields pass through
    // ForPlayer.
    RankRequest(ServerConfig::uploadpm, params, true, [callback = std::move(callback)](bool ok, const Reply& r, std::int64_t code) {
        RankReply(callback, ok, r, code);
    });
}

// Goes straight to the server and touches neither the cache files nor the merged boards;
// GetPMCache is the variant that does.
void Network::GetPM(std::int32_t pmtype, const std::string& country, const std::string& continent, Callback callback,
                    bool needsum, std::int32_t count, std::int32_t start) {
    auto params = PageParams(pmtype, country, continent, needsum, count, start);
    RankRequest(ServerConfig::getpm, params, false, [callback = std::move(callback)](bool ok, const Reply& r, std::int64_t code) {
        RankReply(callback, ok, r, code);
    });
}

void Network::GetPMHist(std::int32_t pmtype, std::int64_t end, const std::string& country,
                        const std::string& continent, Callback callback, std::int32_t count, std::int32_t start) {
    auto params = Common(RequestTime(), {"time"});
    params.insert({{"nickname", userdata.nickname},
                   {"pmtype", Number(pmtype)},
                   {"scode", userdata.scode},
                   {"end", Number(end)},
                   {"country", country},
                   {"continent", continent},
                   {"count", Number(count)},
                   {"start", Number(start)},
                   {"sid", userdata.uid}});
    // The handler captures this, so the Network must still exist when the reply arrives.
    RankRequest(ServerConfig::getpmhist, params, false,
                [this, pmtype, country, continent, callback = std::move(callback)](bool ok, const Reply& r,
                                                                                 std::int64_t code) {
                    // Code -1 discards the merged history board before the callback hears Fail, so
                    // a caller reading GetTempRankDataHist from its callback gets nullptr.
                    if (ok && code == -1) ClearTempRankDataHist(pmtype, country, continent, 0, 100);
                    // Merging comes before RankReply, so the callback can already read the updated
                    // board. The "hist" suffix must match the one in GetTempRankDataHist and
                    // ClearTempRankDataHist.
                    if (ok && code == 1) MergeRankData(MergeKey(pmtype, country, continent) + "hist", *r);
                    RankReply(callback, ok, r, code);
                });
}

void Network::GetMatch(std::int32_t pmtype, std::int32_t ceng, const std::string& country,
                       const std::string& continent, Callback callback, std::int32_t count) {
    auto params = Common(RequestTime(), {"time"});
    params.insert({{"nickname", userdata.nickname},
                   {"pmtype", Number(pmtype)},
                   {"scode", userdata.scode},
                   {"country", country},
                   {"continent", continent},
                   {"ceng", Number(ceng)},
                   {"count", Number(count)},
                   {"sid", userdata.uid}});
    // The reply goes to the caller alone; no board is merged and no page is cached.
    RankRequest(ServerConfig::getmatch, params, false, [callback = std::move(callback)](bool ok, const Reply& r, std::int64_t code) {
        RankReply(callback, ok, r, code);
    });
}

// The first page of a board creates an empty PMData through operator[]; later pages merge into
// that same object.
void Network::MergeRankData(const std::string& key, const Json& reply) { tempRankData[key].Merge(reply); }

// The cache answers at once when it can; the request then only refreshes it. Whatever the
// request's outcome, the caller hears exactly once.
void Network::GetPMCache(std::int32_t maxAge, std::int32_t pmtype, const std::string& country,
                         const std::string& continent, Callback callback, bool needsum, std::int32_t count,
                         std::int32_t start) {
    const std::string cacheKey = CacheKey(pmtype, start, count, country, continent);
    const std::string mergeKey = MergeKey(pmtype, country, continent);
    // Copied into the request handler below, where it keeps the callback from being called a
    // second time.
    bool delivered = false;
    if (auto cached = GetCacheData(cacheKey)) {
        // Merged before the callback runs, so the callback can already use GetTempRankData.
        MergeRankData(mergeKey, *cached);
        delivered = true;
        if (callback) callback(true, cached);
        // Fetch times are recorded by successful replies, so a cached page with no recorded time
        // is delivered and still refreshed. With maxAge 60 and a fetch at 1000, a call at 1059
        // stops here, while one at 1060 sends the request.
        auto fetched = pmFetchTimes.find(cacheKey);
        if (fetched != pmFetchTimes.end() && GetCurTime() - fetched->second < maxAge) return;
    }
    auto params = PageParams(pmtype, country, continent, needsum, count, start);
    RankRequest(ServerConfig::getpm, params, false,
                [this, cacheKey, mergeKey, delivered, callback = std::move(callback)](bool ok, const Reply& r,
                                                                                      std::int64_t code) {
                    if (ok && code == 1) {
                        pmFetchTimes[cacheKey] = GetCurTime();
                        SaveCache(cacheKey, *r);
                        // After a cached answer the reply renews only the fetch time and the file.
                        // The merged board takes in the new page when the next call reads it from
                        // the cache.
                        if (delivered) return;
                        MergeRankData(mergeKey, *r);
                        if (callback) callback(true, r);
                        return;
                    }
                    // Any outcome but code 1 is reported as NoNetwork, a refusal by the server
                    // included. If the cache has already answered, the failed refresh stays
                    // silent.
                    if (!delivered && callback) callback(false, NetworkFailure(ErrorCode::NoNetwork));
                });
}

// Returns nullptr when nothing was merged for the board. The pointer leads into tempRankData, so
// it must not be kept past a ClearTempRankData for the same board.
const PMData* Network::GetTempRankData(std::int32_t pmtype, const std::string& country,
                                       const std::string& continent) const {
    auto found = tempRankData.find(MergeKey(pmtype, country, continent));
    return found == tempRankData.end() ? nullptr : &found->second;
}

const PMData* Network::GetTempRankDataHist(std::int32_t pmtype, const std::string& country,
                                           const std::string& continent) const {
    auto found = tempRankData.find(MergeKey(pmtype, country, continent) + "hist");
    return found == tempRankData.end() ? nullptr : &found->second;
}

// Start and count choose the one page file to drop, while the merged board goes as a whole. The
// result tells only whether a merged board existed. The page's fetch time stays behind, but
// GetPMCache consults it only after a cache hit.
bool Network::ClearTempRankData(std::int32_t pmtype, const std::string& country, const std::string& continent,
                                std::int32_t start, std::int32_t count) {
    ClearCache(CacheKey(pmtype, start, count, country, continent));
    return tempRankData.erase(MergeKey(pmtype, country, continent)) > 0;
}

bool Network::ClearTempRankDataHist(std::int32_t pmtype, const std::string& country, const std::string& continent,
                                    std::int32_t start, std::int32_t count) {
    ClearCache(CacheKey(pmtype, start, count, country, continent));
    // Erase returns the number of entries removed, so the result is false when no history board
    // was held.
    return tempRankData.erase(MergeKey(pmtype, country, continent) + "hist") > 0;
}

}  // namespace VoreloFW
