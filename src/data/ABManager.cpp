/*
 * Resolves bundle names and asset paths to loaded bundles and their bytes. Two maps in the current
 * DataState carry everything between calls: name to bundle, and listed asset path to bundle name.
 * Enter fills both and UnLoadResource takes one bundle out of both. A look-up by path reads only
 * the second map, so a bundle has to be loaded before its assets can be found that way; until then
 * the request goes to the built-in resources or fails. Failures come back as null or nullopt.
 */
#include "data/ABManager.h"

#include <filesystem>
#include <system_error>

#include "data/DataState.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Fetched anew on each call, so the functions below work on whichever DataState is current at that
// moment.
LoadedBundles& Loaded() { return DataState::Current().bundles; }

}  // namespace

namespace {

// The dot has to come after the last slash: "a/b.txt" has an extension, while "pack.v2/map" has
// none and still gets a default one in Lookup.
bool HasExtension(std::string_view path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// The error_code overload makes a missing or unreachable path plain false instead of an exception.
bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// One line for either way a data-folder bundle is set aside.
void LogPackagedInstead(std::string_view name, const std::filesystem::path& file, std::string_view why) {
    engine::Log::Error("ABManager: the bundle \"{}\" in the data folder (\"{}\") {}; using the packaged one", name,
                       file.string(), why);
}

}  // namespace

std::string_view ABManager::DefaultExtension(AssetKind kind) {
    switch (kind) {
        case AssetKind::Template: return ".prefab";
        case AssetKind::Sprite: return ".png";
        case AssetKind::AudioClip: return ".mp3";
        case AssetKind::AnimationClip: return ".anim";
        case AssetKind::TextAsset: return ".json";
        case AssetKind::Other: return "";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// Case does not matter: "A.PNG" is a Sprite. A path without a dot, or with an extension not listed
// here, is Other.
AssetKind ABManager::KindOf(std::string_view assetPath) {
    auto dot = assetPath.find_last_of('.');
    std::string ext = dot == std::string_view::npos ? std::string() : engine::ToLower(assetPath.substr(dot));
    for (auto text : {".txt", ".json", ".bytes", ".csv", ".tsv", ".xml", ".html", ".htm", ".yaml", ".md", ".fnt"})
        if (ext == text) return AssetKind::TextAsset;
    for (auto image : {".png", ".jpg", ".jpeg", ".tga", ".bmp"})
        if (ext == image) return AssetKind::Sprite;
    for (auto audio : {".mp3", ".ogg", ".wav"})
        if (ext == audio) return AssetKind::AudioClip;
    if (ext == ".prefab") return AssetKind::Template;
    if (ext == ".anim") return AssetKind::AnimationClip;
    return AssetKind::Other;
}

std::string ABManager::GetStreamingAssetsPath() { return engine::Application::StreamingAssetsPath(); }

std::filesystem::path ABManager::DataFolderFile(std::string_view name) {
    return engine::Application::PersistentDataPath() / std::string(name);
}

std::filesystem::path ABManager::PackagedFile(std::string_view name) {
    // Joined as plain text, unlike DataFolderFile: no separator is put between the path and the
    // name.
    return GetStreamingAssetsPath() + std::string(name);
}

std::shared_ptr<engine::AssetBundle> ABManager::LoadAssetBundle(std::string_view name) {
    auto& loaded = Loaded().loadedBundles;
    // A loaded bundle is returned without looking at the disk, so a file that has since arrived in
    // the data folder is picked up only after UnLoadResource.
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    // The name is joined to folder paths, and ".." or a leading slash could lead out of them. The
    // test is for any two dots in a row, so "a..b" is refused too.
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') {
        engine::Log::Error("ABManager: cannot load bundle \"{}\": not a bundle name", name);
        return nullptr;
    }
    const auto inData = DataFolderFile(name);
    if (IsFile(inData)) {
        std::string error;
        if (auto bundle = engine::AssetBundle::LoadFromFile(inData, std::string(name), &error))
            return Enter(name, std::move(bundle));
        // A damaged download must not hide the bundle the game was installed with.
        LogPackagedInstead(name, inData, "cannot be read: " + error);
    }
    // Nothing entered on failure: a later call tries again.
    return Enter(name, engine::AssetBundle::LoadFromFile(PackagedFile(name), std::string(name)));
}

// The unload comes first because Enter does not replace a bundle already held under the name. If
// the packaged file then fails to load, the name is left unloaded. `name` is used after the
// unload, so it must not be a view of a string held in the two maps.
std::shared_ptr<engine::AssetBundle> ABManager::UsePackaged(std::string_view name, std::string_view why) {
    LogPackagedInstead(name, DataFolderFile(name), why);
    UnLoadResource(name);
    return Enter(name, engine::AssetBundle::LoadFromFile(PackagedFile(name), std::string(name)));
}

// The one place where bundles are recorded. A null bundle passes through and leaves both maps as
// they were, so callers can hand over a load result unchecked.
std::shared_ptr<engine::AssetBundle> ABManager::Enter(std::string_view name, std::shared_ptr<engine::AssetBundle> bundle) {
    if (!bundle) return nullptr;
    auto& [loaded, assetToBundle] = Loaded();
    loaded.emplace(std::string(name), bundle);
    // When two bundles list the same path, the one entered last owns it.
    for (auto& path : bundle->GetAllAssetNames()) assetToBundle[path] = std::string(name);
    return bundle;
}

bool ABManager::IsFromDataFolder(std::string_view bundleName) {
    auto& loaded = Loaded().loadedBundles;
    auto it = loaded.find(bundleName);
    // Tells the source by the file the bundle was opened from, not by what is in the folder now; a
    // bundle that is not loaded gives false.
    return it != loaded.end() && it->second->File() == DataFolderFile(bundleName);
}

// Tries three keys and takes the first that is listed. "DataFile/LEVEL_7" as a TextAsset becomes
// "datafile/level_7.json", then "assets/datafile/level_7.json", then
// "assets/resources/datafile/level_7.json". The key returned is the one that matched, ready for
// use inside the bundle.
std::optional<ABManager::Found> ABManager::Lookup(std::string_view path, AssetKind kind) {
    std::string requested(path);
    if (!HasExtension(requested)) requested += DefaultExtension(kind);
    std::string key = engine::ToLower(requested);
    const auto& assetToBundle = Loaded().assetToBundle;
    for (auto candidate : {key, "assets/" + key, "assets/resources/" + key})
        if (auto it = assetToBundle.find(candidate); it != assetToBundle.end()) return Found{candidate, it->second};
    return std::nullopt;
}

std::optional<std::string> ABManager::LoadResourceBytes(std::string_view path, AssetKind kind) {
    auto found = Lookup(path, kind);
    if (!found) {
        // Paths that start with "Assets", in exactly this case, are never looked for in the
        // built-in resources.
        if (path.starts_with("Assets")) return std::nullopt;
        if (kind == AssetKind::TextAsset) return engine::Resources::LoadText(path);
        return engine::Resources::LoadBytes(path, kind == AssetKind::Sprite      ? engine::ResourceKind::Sprite
                                                  : kind == AssetKind::AudioClip ? engine::ResourceKind::AudioClip
                                                                                 : engine::ResourceKind::Any);
    }
    auto bundle = LoadAssetBundle(found->bundle);
    if (!bundle) return std::nullopt;
    // The extension of the matched key decides the kind, so asking for a Sprite by a ".txt" path
    // fails; Other accepts whatever is found.
    if (KindOf(found->key) != kind && kind != AssetKind::Other) return std::nullopt;
    return bundle->LoadBytes(found->key);
}

std::optional<TextAsset> ABManager::LoadResource(std::string_view path) {
    auto text = LoadResourceBytes(path, AssetKind::TextAsset);
    if (!text) return std::nullopt;
    // The name is the path as the caller gave it, not the lower-case key that matched.
    return TextAsset{std::string(path), std::move(*text)};
}

// Loads the bundle itself when needed, unlike the look-up by path. No default extension is added:
// a name without one is of kind Other and gives nullopt.
std::optional<TextAsset> ABManager::LoadResource(std::string_view assetName, std::string_view bundleName) {
    if (bundleName.empty()) return std::nullopt;
    auto bundle = LoadAssetBundle(bundleName);
    if (!bundle || KindOf(assetName) != AssetKind::TextAsset) return std::nullopt;
    auto text = bundle->LoadBytes(assetName);
    if (!text) return std::nullopt;
    return TextAsset{std::string(assetName), std::move(*text)};
}

// Does nothing for a name that is not loaded. `bundleName` is compared while path entries are
// being erased, so it must not be a view of a value in assetToBundle.
void ABManager::UnLoadResource(std::string_view bundleName) {
    auto& [loaded, assetToBundle] = Loaded();
    auto it = loaded.find(bundleName);
    if (it == loaded.end()) return;
    // Only paths still pointing at this bundle are erased; those taken over by a bundle entered
    // later stay with it.
    for (auto& path : it->second->GetAllAssetNames())
        if (auto a = assetToBundle.find(path); a != assetToBundle.end() && a->second == bundleName) assetToBundle.erase(a);
    it->second->Unload();  // what was taken from it stays valid: those are copies
    loaded.erase(it);
}

bool ABManager::IsLoaded(std::string_view bundleName) { return Loaded().loadedBundles.contains(bundleName); }

// Needs the full listed path in any case: neither a default extension nor the "assets/" prefixes
// of Lookup are tried.
std::optional<std::string> ABManager::BundleOf(std::string_view assetPath) {
    const auto& assetToBundle = Loaded().assetToBundle;
    auto it = assetToBundle.find(engine::ToLower(assetPath));
    if (it == assetToBundle.end()) return std::nullopt;
    return it->second;
}

// Starts again from begin() each round, since every unload erases an entry. The key is copied
// because erasing the entry destroys the original string.
void ABManager::UnloadAll() {
    while (!Loaded().loadedBundles.empty()) UnLoadResource(std::string(Loaded().loadedBundles.begin()->first));
    Loaded().assetToBundle.clear();
}
