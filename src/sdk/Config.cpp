/*
 * Chooses the server address: the run's override if there is one, otherwise the settings' address.
 * The override lives in the current SdkState.
 */
#include "sdk/Config.h"

#include "engine/Log.h"
#include "sdk/Http.h"
#include "sdk/SdkState.h"
#include "sdk/VoreloSettings.h"

namespace VoreloSDK {
namespace {
std::string& ServerOverride() { return SdkState::Current().serverUrlOverride; }
}  // namespace

const std::string& Config::Key() { return VoreloSettings::AndAdjustToken(); }

const std::string& Config::serverUrl() {
    if (!ServerOverride().empty()) return ServerOverride();
    return VoreloSettings::Instance().正式服地址;
}

bool Config::SetServerUrlOverride(const std::string& url) {
    if (url.empty()) {
        ServerOverride().clear();
        return true;
    }
    // A refused address changes nothing. An accepted ".../sdk" is kept as ".../sdk/", so log()
    // yields ".../sdk/api/cfgzsly.php?act=log".
    if (!Http::IsConfiguredUrl(url)) {
        engine::Log::Error("--sdk-server: \"{}\" is not an http or https address; the settings' server stays", url);
        return false;
    }
    // The endpoints are appended to it: it names a folder.
    ServerOverride() = url.ends_with('/') ? url : url + "/";
    return true;
}

}  // namespace VoreloSDK
