#pragma once
// The application as the game sees it: its folders, its life cycle, the device it runs
// on and whether that device has a network.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // --- folders
    // The per-user data folder: --data-dir, else $MORVANTA_DATA_DIR, else SDL's pref path.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& folder);  // creates it
    // The packaged assets folder beside the executable ("<exe dir>/assets").
    static const std::filesystem::path& AssetsPath();
    static void SetAssetsPath(const std::filesystem::path& folder);
    // Where packaged resource bundles live: AssetsPath() followed by "/".
    static std::string StreamingAssetsPath();

    // --- life cycle (focus and pause reach components through the engine)
    static void Quit();  // the game's own quit: ends the run after this frame
    static bool IsHeadless();
    static void SetHeadless(bool headless);

    // --- device
    static std::string DeviceName();        // the host name
    static std::string DeviceModel();       // the machine's product name, or "PC"
    static std::string OperatingSystem();   // "Linux 6.1.0-18-amd64"
    // Stable per machine and app: derived from /etc/machine-id (never shown raw), else
    // made once and kept in the data folder.
    static std::string DeviceUniqueIdentifier();

    // --- network, as the platform reports it: reachable while an interface other than
    // loopback is up. It does not probe the internet. Tests and scripts may force it.
    static NetworkReachability InternetReachability();
    static void SetNetworkOverride(std::optional<bool> reachable);

    // Opens http and https addresses in the browser; anything else is refused and logged.
    static bool OpenURL(std::string_view url);
};

}  // namespace engine
