/*
 * Chooses the folder the engine loads assets from, accepting only one with a Resources directory
 * inside. A folder given by the user is the only one tried; otherwise the candidates beside the
 * executable are tried in order and the first fit wins. On failure the engine's path is left as it
 * was, and main ends with status 2.
 */
#include "app/Assets.h"

#include <string>
#include <system_error>
#include <vector>

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Log.h"

namespace {

// With an error_code, a missing or unreadable folder gives false instead of an exception.
bool HoldsResources(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "Resources", error);
}

// Resolves "..": /opt/m/bin/../share/morvanta becomes /opt/m/share/morvanta, without needing the
// folder to exist.
std::filesystem::path Tidy(const std::filesystem::path& folder) {
    std::error_code error;
    auto tidy = std::filesystem::weakly_canonical(folder, error);
    return error ? folder : tidy;
}

}  // namespace

bool UseAssets(const std::optional<std::filesystem::path>& given) {
    using engine::Log;
    if (given) {
        if (!HoldsResources(*given)) {
            Log::Error("morvanta: --assets \"{}\" holds no Resources folder", given->string());
            return false;
        }
        engine::Application::SetAssetsPath(*given);
        Log::Info("morvanta: assets from \"{}\" (--assets)", given->string());
        return true;
    }
    std::vector<std::filesystem::path> candidates;
    // SDL hands over the string, so it is copied into a path before being freed.
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path bin = base;
        SDL_free(base);
        candidates.push_back(Tidy(bin / ".." / "share" / "morvanta"));
        candidates.push_back(Tidy(bin / "assets"));
    }
    for (const auto& folder : candidates) {
        if (!HoldsResources(folder)) continue;
        engine::Application::SetAssetsPath(folder);
        Log::Info("morvanta: assets from \"{}\"", folder.string());
        return true;
    }
    std::string looked;
    for (const auto& folder : candidates) looked += (looked.empty() ? "\"" : ", \"") + folder.string() + "\"";
    Log::Error("morvanta: no assets folder (looked in {}); --assets DIR names one", looked);
    return false;
}
