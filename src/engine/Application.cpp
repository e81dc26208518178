#include "engine/Application.h"

#include <cstdlib>
#include <system_error>

#include <SDL.h>

#include "engine/Log.h"

namespace engine {
namespace {

std::filesystem::path& DataFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path& AssetsFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path DefaultDataFolder() {
    if (const char* env = std::getenv("MORVANTA_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("kelvra", "com.kelvra.morvanta")) {
        std::filesystem::path folder = pref;
        SDL_free(pref);
        return folder;
    }
    return std::filesystem::temp_directory_path() / "com.kelvra.morvanta";
}

std::filesystem::path DefaultAssetsFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder = std::filesystem::path(base) / "assets";
        SDL_free(base);
        return folder;
    }
    return "assets";
}

}  // namespace

const std::filesystem::path& Application::PersistentDataPath() {
    if (DataFolder().empty()) SetPersistentDataPath(DefaultDataFolder());
    return DataFolder();
}

void Application::SetPersistentDataPath(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Application: cannot create data folder \"{}\": {}", folder.string(), error.message());
    DataFolder() = folder;
}

const std::filesystem::path& Application::AssetsPath() {
    if (AssetsFolder().empty()) AssetsFolder() = DefaultAssetsFolder();
    return AssetsFolder();
}

void Application::SetAssetsPath(const std::filesystem::path& folder) { AssetsFolder() = folder; }

}  // namespace engine
