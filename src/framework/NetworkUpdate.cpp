// Network: content updates from the game's static files, and the store pages.

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/Config.h"
#include "framework/ErrorCode.h"
#include "framework/Network.h"
#include "sdk/ReplyFields.h"
#include "sdk/VoreloApp.h"

namespace VoreloFW {
namespace {

using engine::Log;

constexpr const char* StorePackage = "com.android.vending";

// A file name from the server names a file in the data folder itself, nothing else.
bool SafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 4 is given because the list itself holds a zero byte. Without it the string would
    // end at that byte, and a name with a zero byte or a colon would pass.
    if (name.find_first_of(std::string("/\\\0:", 4)) != std::string::npos) return false;
    // Two dots are refused anywhere in the name, so "a..b" is turned away too.
    return name.find("..") == std::string::npos;
}

// The identifier is joined to a web address without escaping, so only letters, digits, dots and
// underscores pass. The cast matters because std::isalnum is undefined for a negative char.
bool PackageIdentifier(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
    return true;
}

std::filesystem::path DataFile(const std::string& name) { return engine::Application::PersistentDataPath() / name; }

}  // namespace

void Network::GetExcel(const std::string& code, Callback callback) {
    auto params = Common(0, {"time", "apkname", "ver", "pid", "pkgver"});
    params["macode"] = userdata.username;
    params["code"] = code;
    // Sends the time of the cached copy held under the same code, next to the code itself.
    params["updtime"] = std::to_string(GetCacheTime(code));
    Post(Config::gameexcelurl() + Form_to_Http(params), 0, 99, std::nullopt, code,
         [callback = std::move(callback)](bool ok, const Reply& reply) {
             if (!callback) return;
             // Wrongly signed with no cached copy to stand in, or without a readable code: a
             // failure, not a success the caller cannot read.
             if (auto bad = ok ? Unreadable(reply) : std::nullopt) return callback(false, *bad);
             callback(ok, reply);
         });
}

void Network::CheckUpdate(const std::string& code,
                          std::function<void(bool ok, const std::vector<UpdateList>&)> callback) {
    // The list is passed on only when the reply's "code" is 1 and "data" is an array whose entries
    // all have a "ver" and an "abname". An empty array counts as success with nothing to update.
    GetExcel(code, [callback = std::move(callback)](bool ok, const Reply& reply) {
        std::vector<UpdateList> list;
        bool read = ok && reply && VoreloSDK::ReplyInt(*reply, "code") == 1;
        // The order of the tests matters: the reply may be null, and the placeholder iterator must
        // not be compared with end(), so both are touched only while read is true.
        auto data = read ? reply->find("data") : Json::const_iterator{};
        read = read && data != reply->end() && data->is_array();
        if (read) {
            for (const auto& entry : *data) {
                auto ver = entry.is_object() ? VoreloSDK::ReplyInt(entry, "ver") : std::nullopt;
                auto abname = entry.is_object() ? VoreloSDK::ReplyText(entry, "abname") : std::nullopt;
                if (!ver || !abname) {
                    // One bad entry fails the whole check. The entries read before it are dropped,
                    // since the callback then gets an empty list.
                    read = false;
                    break;
                }
                list.push_back({static_cast<std::int32_t>(*ver), *abname});
            }
        }
        if (!callback) return;
        if (read) callback(true, list);
        else callback(false, {});
    });
}

// Handles one file per call and continues by calling itself from the download's completion. With
// three files and the first already on disk, the loop stops at position 1, progress is reported as
// 2 of 3, and the next call starts at position 2.
void Network::DownloadUpdate(std::vector<UpdateList> list, std::function<void(const DownloadData&)> callback,
                             std::int32_t index) {
    const auto count = static_cast<std::int32_t>(list.size());
    std::int32_t position = index < 0 ? 0 : index;
    for (; position < count; ++position) {
        const std::string& name = list[static_cast<std::size_t>(position)].abname;
        if (!SafeFileName(name)) {
            Log::Error("Network: update file name \"{}\" would leave the data folder; skipped", name);
            continue;
        }
        // With an error code exists() does not throw. A failed look-up gives false, so the file is
        // treated as absent and downloaded.
        std::error_code error;
        if (!std::filesystem::exists(DataFile(name), error)) break;
    }
    // Also reached at once for an empty list or an index past the end. The closing call has 0 of 0
    // bytes, which sets it apart from the last file's own report: 3 of 3 with its full size, then
    // 3 of 3 with zeros.
    if (position >= count) {
        if (callback) callback({position, count, list.empty() ? std::string{} : list.back().abname, 0, 0});
        return;
    }
    // Copied before the list is moved from on the next line, after which indexing it would be
    // invalid.
    const std::string name = list[static_cast<std::size_t>(position)].abname;
    // The completion handler shares one list, so copying the handler does not copy the vector.
    auto shared = std::make_shared<std::vector<UpdateList>>(std::move(list));
    // Downloads go to a ".temp" name, which the existence test above does not look for, so a
    // partial file is not taken for an installed one.
    DownloadFile(Config::staticUrl() + name, name + ".temp",
                 [this, shared, callback, position, count, name](std::int64_t done, std::int64_t total) {
                     DownloadData data{position + 1, count, name, done, total};
                     if (done < total) {
                         if (callback) callback(data);
                         return;
                     }
                     auto temporary = DataFile(name + ".temp");
                     std::error_code error;
                     // The size on disk is compared with the announced total before anything is
                     // installed. On a mismatch the chain ends here and the temporary file stays.
                     auto size = std::filesystem::file_size(temporary, error);
                     if (error || static_cast<std::int64_t>(size) != total) {
                         Log::Error("Network: update file \"{}\" has {} of {} bytes; not installed", name,
                                    error ? 0 : size, total);
                         return;
                     }
                     // The rename puts the checked file under its final name in one step, so the
                     // next call's existence test finds it complete.
                     std::filesystem::rename(temporary, DataFile(name), error);
                     if (error) {
                         Log::Error("Network: cannot install update file \"{}\": {}", name, error.message());
                         return;
                     }
                     // Reported only after the rename, so a report with done equal to total means
                     // the file is in place.
                     if (callback) callback(data);
                     DownloadUpdate(*shared, callback, position + 1);
                 },
                 [name](const std::string& reason) {
                     // The one line of a failed download; a later call resumes from what arrived.
                     Log::Error("Network: update file \"{}\" was not downloaded: {}", name, reason);
                 });
}

// The desktop has no store app: the store's web page for the package opens instead.
void Network::RateToOther(const std::string& packageId, const std::string& storePackage) {
    if (!PackageIdentifier(packageId)) {
        Log::Error("Network: \"{}\" is not a package identifier; no store page opened", packageId);
        return;
    }
    // Another store is only noted in the log; the same Google Play page opens for it.
    if (storePackage != StorePackage) Log::Info("Network: store {} has no page on the desktop; opening Google Play's", storePackage);
    engine::Application::OpenURL("https://play.google.com/store/apps/details?id=" + packageId);
}

void Network::JumpToAppStore() { RateToOther(VoreloSDK::VoreloApp::PackageName(), StorePackage); }

void Network::JumpToUpdate() {
    if (!storeid.empty()) RateToOther(storeid, StorePackage);
}

std::string Network::GetLocale() { return VoreloSDK::VoreloApp::GetLocale(); }

// The name of the program's folder, as a phone names where its package lies; never the
// whole path, which may hold the user's home folder.
std::string Network::GetApkInfo() {
    // On Linux this link points to the running program: "/opt/game/bin/run" gives "bin". If it
    // cannot be read, the result is empty.
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string{} : path.parent_path().filename().string();
}

}  // namespace VoreloFW
