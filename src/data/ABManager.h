#pragma once
// The resource-bundle loader: bundles loaded by name (a bundle in the data folder
// takes precedence over the packaged one, unless it cannot be read), a map from each
// listed asset path (lower case) to its bundle, and look-ups that fall back to the
// built-in resources.
//
//   ABManager::LoadAssetBundle("leveldatafile");
//   auto level = ABManager::LoadResource("Assets/DataFile/LEVEL_7.txt");  // a text asset

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AssetBundle.h"

enum class AssetKind { Template, Sprite, AudioClip, AnimationClip, TextAsset, Other };

struct TextAsset {
    std::string name;  // the asset path it was loaded from
    std::string text;
};

class ABManager {
public:
    // The bundle in the data folder when there is one, else the packaged one. A data-folder
    // bundle that cannot be read gives way to the packaged one, with one error line.
    static std::shared_ptr<engine::AssetBundle> LoadAssetBundle(std::string_view name);
    // Replaces a loaded data-folder bundle with the packaged one of that name, with one error
    // line ending "`why`; using the packaged one" (for a bundle that reads but holds nothing
    // usable). Nothing when the packaged one cannot be loaded either.
    static std::shared_ptr<engine::AssetBundle> UsePackaged(std::string_view name, std::string_view why);
    static bool IsFromDataFolder(std::string_view bundleName);
    // A text asset by path; an extension-less path gets ".json".
    static std::optional<TextAsset> LoadResource(std::string_view path);
    static std::optional<TextAsset> LoadResource(std::string_view assetName, std::string_view bundleName);
    // The raw bytes of an asset of any kind (sprites, clips), by the same rules.
    static std::optional<std::string> LoadResourceBytes(std::string_view path, AssetKind kind);
    static void UnLoadResource(std::string_view bundleName);
    static std::string GetStreamingAssetsPath();

    static std::string_view DefaultExtension(AssetKind kind);
    static AssetKind KindOf(std::string_view assetPath);  // by extension
    static bool IsLoaded(std::string_view bundleName);
    static std::optional<std::string> BundleOf(std::string_view assetPath);  // from assetToBundle
    static void UnloadAll();  // tests

private:
    struct Found {
        std::string key;
        std::string bundle;
    };
    static std::optional<Found> Lookup(std::string_view path, AssetKind kind);
    static std::shared_ptr<engine::AssetBundle> Enter(std::string_view name, std::shared_ptr<engine::AssetBundle> bundle);
    static std::filesystem::path DataFolderFile(std::string_view name);
    static std::filesystem::path PackagedFile(std::string_view name);

};

// What ABManager has loaded, held by the data layer's state.
struct LoadedBundles {
    std::map<std::string, std::shared_ptr<engine::AssetBundle>, std::less<>> loadedBundles;
    std::map<std::string, std::string, std::less<>> assetToBundle;
};
