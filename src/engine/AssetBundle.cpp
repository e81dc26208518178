/*
 * Mounts an archive in PhysFS under a folder of its own and serves its entries by name, ignoring
 * ASCII letter case. Loading mounts the file, then walks its tree once to map each lower-cased
 * path to the archive's spelling; look-ups go through that map, and PhysFS is touched again just
 * to read bytes or unmount. PhysFS state is process-wide, so loading, reading and unmounting share
 * one mutex. The map outlives the mount: after Unload names are still listed, but no bytes come
 * back.
 */
#include "engine/AssetBundle.h"

#include <atomic>
#include <mutex>
#include <system_error>

#include <physfs.h>

#include "engine/Log.h"

namespace engine {
namespace {

std::mutex physfsLock;

// Call with physfsLock held, so that two threads cannot both find PhysFS stopped and start it.
bool EnsurePhysfs() {
    if (PHYSFS_isInit()) return true;
#ifdef __EMSCRIPTEN__
    const char* argv0 = "/morvanta";  // no /proc/self/exe in the browser: the program's folder is the root
#else
    const char* argv0 = nullptr;
#endif
    if (PHYSFS_init(argv0)) return true;
    Log::Error("AssetBundle: cannot start PhysFS: {}", PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    return false;
}

const char* LastError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

}  // namespace

// Folds ASCII letters alone, whatever the locale, so UTF-8 sequences pass through unchanged and
// keys match on every machine.
std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file, std::string name,
                                                       std::string* error) {
    static std::atomic<int> counter{0};
    auto fail = [&](std::string_view why) -> std::shared_ptr<AssetBundle> {
        if (error) *error = why;
        else Log::Error("AssetBundle: cannot load \"{}\": {}", file.string(), why);
        return nullptr;
    };
    // The error_code overloads keep a file system error from throwing; a path that cannot be
    // examined counts as missing.
    std::error_code failure;
    if (!std::filesystem::is_regular_file(file, failure)) return fail("no such file");
    if (std::filesystem::file_size(file, failure) == 0) return fail("the file is empty");
    std::lock_guard lock(physfsLock);
    if (!EnsurePhysfs()) return nullptr;
    // Each load gets its own folder, "/bundle1" then "/bundle2", so equal paths in two bundles do
    // not hide each other.
    std::string mount = "/bundle" + std::to_string(++counter);
    if (!PHYSFS_mount(file.c_str(), mount.c_str(), 1)) {
        // Reading the code clears it. PhysFS says only "unsupported" for a file that no
        // archiver recognises.
        const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
        return fail(code == PHYSFS_ERR_UNSUPPORTED ? "not a readable zip archive" : PHYSFS_getErrorByCode(code));
    }
    auto bundle = std::make_shared<AssetBundle>(file, std::move(name), mount);
    bundle->mounted_ = true;
    // Runs under the lock taken above; List must not lock again, as std::mutex is not recursive.
    bundle->List("");
    return bundle;
}

AssetBundle::AssetBundle(std::filesystem::path file, std::string name, std::string mountPoint)
    : file_(std::move(file)), name_(std::move(name)), mountPoint_(std::move(mountPoint)) {}

AssetBundle::~AssetBundle() { Unload(); }

// `folder` is relative to the mount point, empty for the root. "Main.png" found in folder "ui" is
// stored as "ui/Main.png" under the key "ui/main.png".
void AssetBundle::List(const std::string& folder) {
    std::string dir = folder.empty() ? mountPoint_ : mountPoint_ + "/" + folder;
    char** entries = PHYSFS_enumerateFiles(dir.c_str());
    if (!entries) return;
    for (char** e = entries; *e; ++e) {
        std::string relative = folder.empty() ? std::string(*e) : folder + "/" + *e;
        PHYSFS_Stat stat{};
        if (!PHYSFS_stat((mountPoint_ + "/" + relative).c_str(), &stat)) continue;
        if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            List(relative);
        } else {
            std::string lower = ToLower(relative);
            // Of entries that differ only in case the first one wins, and the name list gets no
            // duplicate.
            if (actual_.emplace(lower, relative).second) lowerNames_.push_back(lower);
        }
    }
    PHYSFS_freeList(entries);
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return actual_.find(ToLower(assetName)) != actual_.end();
}

std::optional<std::string> AssetBundle::LoadBytes(std::string_view assetName) const {
    if (!mounted_) return std::nullopt;
    auto it = actual_.find(ToLower(assetName));
    if (it == actual_.end()) return std::nullopt;
    std::lock_guard lock(physfsLock);
    PHYSFS_File* f = PHYSFS_openRead((mountPoint_ + "/" + it->second).c_str());
    if (!f) {
        Log::Error("AssetBundle: cannot read \"{}\" in \"{}\": {}", it->second, file_.string(), LastError());
        return std::nullopt;
    }
    std::string bytes;
    PHYSFS_sint64 length = PHYSFS_fileLength(f);
    // A zero-length entry skips the read and yields an empty string, distinct from the nullopt of
    // a failure.
    if (length > 0) {
        bytes.resize(static_cast<size_t>(length));
        PHYSFS_sint64 got = PHYSFS_readBytes(f, bytes.data(), static_cast<PHYSFS_uint64>(length));
        if (got != length) {
            Log::Error("AssetBundle: cannot read \"{}\" in \"{}\": {}", it->second, file_.string(), LastError());
            PHYSFS_close(f);
            return std::nullopt;
        }
    }
    PHYSFS_close(f);
    return bytes;
}

void AssetBundle::Unload() {
    if (!mounted_) return;
    std::lock_guard lock(physfsLock);
    // PhysFS identifies an archive by the path given at mounting, not by its mount point.
    PHYSFS_unmount(file_.c_str());
    mounted_ = false;
}

}  // namespace engine
