#pragma once
// A resource bundle: a zip archive mounted read-only with PhysFS. It lists its asset
// paths in lower case, as look-ups by lower-cased key expect; PhysFS itself is
// case-sensitive, so the bundle keeps the archive's own spelling for each entry.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundle {
public:
    // Yields nullptr when the file is missing, empty or not a zip archive, and logs
    // "AssetBundle: cannot load \"file\": ..."; or, given `error`, puts the reason there
    // instead, for a caller that has a better line to write.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, std::string name,
                                                     std::string* error = nullptr);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return name_; }
    const std::filesystem::path& File() const { return file_; }
    const std::vector<std::string>& GetAllAssetNames() const { return lowerNames_; }  // lower case
    bool Contains(std::string_view assetName) const;  // any letter case
    std::optional<std::string> LoadBytes(std::string_view assetName) const;
    void Unload();  // unmounts; later loads yield nothing
    bool IsLoaded() const { return mounted_; }

    AssetBundle(std::filesystem::path file, std::string name, std::string mountPoint);

private:
    void List(const std::string& folder);

    std::filesystem::path file_;
    std::string name_;
    std::string mountPoint_;
    std::vector<std::string> lowerNames_;
    std::map<std::string, std::string, std::less<>> actual_;  // lower case -> archive spelling
    bool mounted_ = false;
};

std::string ToLower(std::string_view text);

}  // namespace engine
