/*
 * Maps a resource path to a file below Root and reads it. FindFile turns down paths that fail
 * IsSafe, then tries the kind's extensions in turn; Exists and LoadBytes build on it, and LoadText
 * is LoadBytes for the Text kind. Failures are logged in LoadBytes, not in the lookup.
 */
#include "engine/Resources.h"

#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/File.h"
#include "engine/Log.h"

namespace engine {
namespace {

const std::vector<std::string_view>& Extensions(ResourceKind kind) {
    // The order is the priority: with both a.txt and a.json present, "a" finds a.txt. The empty
    // entry comes last and takes the path as written, such as "a.json".
    static const std::vector<std::string_view> text{".txt", ".json", ".tsv", ".bytes", ""};
    static const std::vector<std::string_view> sprite{".png", ".jpg", ""};
    static const std::vector<std::string_view> audio{".ogg", ".wav", ".mp3", ""};
    static const std::vector<std::string_view> tmpl{".json", ".prefab", ""};
    static const std::vector<std::string_view> any{""};
    switch (kind) {
        case ResourceKind::Text: return text;
        case ResourceKind::Sprite: return sprite;
        case ResourceKind::AudioClip: return audio;
        case ResourceKind::Template: return tmpl;
        case ResourceKind::Any: return any;
    }
    return any;
}

// Resource paths stay inside the resources folder.
bool IsSafe(std::string_view path) {
    // Joining an absolute path to Root() would replace Root() altogether, hence the test for a
    // leading slash.
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        auto part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Only a whole part counts: "a/../b" is refused, "a..b" passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

std::filesystem::path Resources::Root() { return Application::AssetsPath() / "Resources"; }

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path, ResourceKind kind) {
    if (!IsSafe(path)) return std::nullopt;
    auto base = Root() / std::string(path);
    for (auto ext : Extensions(kind)) {
        auto candidate = base;
        // += extends the file name, where / would begin a new path part: "cube_7" becomes
        // "cube_7.png".
        candidate += std::string(ext);
        std::error_code error;
        // With an error code passed in, a failed lookup gives false instead of throwing, and the
        // next extension is tried.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) { return LoadBytes(path, ResourceKind::Text); }

std::optional<std::string> Resources::LoadBytes(std::string_view path, ResourceKind kind) {
    auto file = FindFile(path, kind);
    if (!file) {
        Log::Error("Resources: cannot load \"{}\": no such resource", path);
        return std::nullopt;
    }
    auto read = ReadFile(*file);
    if (!read) Log::Error("Resources: cannot read \"{}\": {}", path, read.error);
    return std::move(read.bytes);
}

bool Resources::Exists(std::string_view path, ResourceKind kind) { return FindFile(path, kind).has_value(); }

}  // namespace engine
