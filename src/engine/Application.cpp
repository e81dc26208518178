#include "engine/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"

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

struct NetworkState {
    std::mutex mutex;
    std::optional<bool> forced;
};

NetworkState& Network() {
    static NetworkState state;
    return state;
}

std::atomic<bool> headless{false};

std::filesystem::path DefaultDataFolder() {
#ifdef __EMSCRIPTEN__
    return "/data";  // the page mounts the browser's storage (IndexedDB) there
#endif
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

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::uint64_t Fnv1a(std::string_view text, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

bool AnyInterfaceUp() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#endif
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        if ((family == AF_INET || family == AF_INET6) && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING))
            up = true;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

// ---------------------------------------------------------------- folders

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

std::string Application::StreamingAssetsPath() {
    std::string path = AssetsPath().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path + "/";
}

// ---------------------------------------------------------------- life cycle

void Application::Quit() {
    if (Engine* engine = Engine::Current()) engine->Quit();
}

bool Application::IsHeadless() { return headless; }
void Application::SetHeadless(bool value) { headless = value; }

// ---------------------------------------------------------------- device

std::string Application::DeviceName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || !*name) return "localhost";
    return name;
}

std::string Application::DeviceModel() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string Application::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return fmt::format("{} {}", u.sysname, u.release);
}

std::string Application::DeviceUniqueIdentifier() {
    static std::once_flag once;
    static std::string id;
    std::call_once(once, [] {
        std::string machine = FirstLine("/etc/machine-id");
        if (machine.empty()) {
            // No machine id: make one once and keep it with the player's files.
            auto file = PersistentDataPath() / "device-id";
            machine = FirstLine(file);
            if (machine.empty()) {
                Random fresh = Random::Fresh();
                machine = fmt::format("{:08x}{:08x}", fresh.Range(0, 1 << 30), fresh.Range(0, 1 << 30));
                std::ofstream(file) << machine << '\n';
            }
        }
        // Keyed with the app's name so the raw machine id never leaves the device.
        id = fmt::format("{:016x}{:016x}", Fnv1a(machine, 1469598103934665603ULL ^ Fnv1a("com.kelvra.morvanta", 7)),
                         Fnv1a(machine, 0x9e3779b97f4a7c15ULL));
    });
    return id;
}

// ---------------------------------------------------------------- network

NetworkReachability Application::InternetReachability() {
    std::optional<bool> forced;
    {
        auto& n = Network();
        std::lock_guard lock(n.mutex);
        forced = n.forced;
    }
    bool reachable = forced ? *forced : AnyInterfaceUp();
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::SetNetworkOverride(std::optional<bool> reachable) {
    auto& n = Network();
    std::lock_guard lock(n.mutex);
    n.forced = reachable;
}

bool Application::OpenURL(std::string_view url) {
    bool web = url.starts_with("https://") || url.starts_with("http://");
    bool clean = url.find_first_of(" \t\r\n\"'`\\") == std::string_view::npos;
    if (!web || !clean) {
        Log::Error("Application: refused to open \"{}\": only plain http and https addresses open", url);
        return false;
    }
    if (IsHeadless()) {
        Log::Info("Application: would open \"{}\" (headless)", url);
        return true;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Error("Application: cannot open \"{}\": {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
