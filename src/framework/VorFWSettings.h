#pragma once
// The game-server client's settings: server names and domains, the network time-out, and
// the deployment data that has no place in the code (the signing key, the client text of
// the account login, the SDK server's address, the game's code). Shipped as the resource
// "VorFWSettings" with placeholders under ".invalid", so that nothing is sent until a
// deployment sets a domain; a file VorFWSettings.json in the data folder overrides it
// field by field. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace VoreloFW {

class VorFWSettings {
public:
    static constexpr const char* AssetName = "VorFWSettings";
    static constexpr const char* OverrideFileName = "VorFWSettings.json";  // in the data folder
    static constexpr const char* PlaceholderDomain = "vorelo.invalid";

    // Only the production fields and the time-out are read.
    std::string 开发服服务器域名 = PlaceholderDomain;
    std::string 开发服服务器名称 = "dev";
    std::string 正式服服务器域名 = PlaceholderDomain;
    std::string 正式服服务器名称 = "morvanta";
    std::int32_t 网络模块默认超时秒数 = 8;
    // Deployment data. The scheme of the server bases: "http" as the servers were built,
    // or "https". A domain may carry a port ("localhost:8080").
    std::string scheme = "http";
    std::string sdkServer = "http://sdk.vorelo.invalid/";  // base of game-init and level-pass
    std::string key;         // signs requests and replies: never logged or sent
    std::string clientText;  // its MD5 is the login's "lver"
    std::string gamecode = "morvanta";
    // A PEM file of the CAs the servers' certificates must come from (relative to the data
    // folder unless absolute); empty: the system's store.
    std::string caFile;

    // The held settings: the resource and the override file, read on first use; the
    // defaults when there is no resource.
    static VorFWSettings& Instance();
    static VorFWSettings* NullableInstance();
    static void Unload();  // the next use reads them again (tests, a new data folder)

    // Applies every field present in `json`; a malformed one is logged and skipped.
    void Apply(const nlohmann::json& json, std::string_view source);

private:
    template <class Settings, class Visit>
    static void ForEachField(Settings& settings, Visit&& visit);
};

}  // namespace VoreloFW
