#pragma once
// Built-in resources under <assets>/Resources, loaded by path without extension
// ("Prefabs/UI/UIMain", "Sound/ClickCubeSound", "Image/Skins/0/cube_7"). Each kind
// tries its own extensions; a missing resource logs one error and yields nothing.
// Templates load through Template::Load; sprites and clips are decoded by the
// presentation from the file that FindFile names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ResourceKind {
    Text,       // .txt .json .tsv .bytes, or none
    Sprite,     // .png .jpg
    AudioClip,  // .ogg .wav .mp3
    Template,   // .json .prefab
    Any,        // the path exactly as given
};

class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::string> LoadBytes(std::string_view path, ResourceKind kind);
    // The file a resource path names, or nothing (no log line: callers decide).
    static std::optional<std::filesystem::path> FindFile(std::string_view path, ResourceKind kind);
    static bool Exists(std::string_view path, ResourceKind kind = ResourceKind::Text);
    static std::filesystem::path Root();  // <assets>/Resources
};

}  // namespace engine
