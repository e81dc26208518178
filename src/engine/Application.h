#pragma once
// The application as the game sees it. This first part holds the folders; the life
// cycle, device identity and reachability join it as the engine grows.

#include <filesystem>

namespace engine {

class Application {
public:
    // The per-user data folder: --data-dir, else $MORVANTA_DATA_DIR, else SDL's pref path.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& folder);  // creates it

    // The packaged assets folder beside the executable ("<exe dir>/assets").
    static const std::filesystem::path& AssetsPath();
    static void SetAssetsPath(const std::filesystem::path& folder);
};

}  // namespace engine
