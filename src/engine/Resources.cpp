#include "engine/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTextExtensions[] = {".txt", ".json", ".tsv", ""};

std::optional<std::filesystem::path> FindText(std::string_view path) {
    auto base = Application::AssetsPath() / "Resources" / std::string(path);
    for (auto ext : kTextExtensions) {
        auto candidate = base;
        candidate += std::string(ext);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindText(path);
    if (!file) {
        Log::Error("Resources: cannot load \"{}\": no such resource", path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        Log::Error("Resources: cannot read \"{}\"", file->string());
        return std::nullopt;
    }
    return text.str();
}

bool Resources::Exists(std::string_view path) { return FindText(path).has_value(); }

}  // namespace engine
