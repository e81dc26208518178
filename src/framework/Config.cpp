/*
 * Puts together server addresses as text, reading the settings at the time of the call. The
 * game-server addresses share one host builder and differ by label, while the two SDK addresses
 * start from a base of their own.
 */
#include "framework/Config.h"

#include "framework/VorFWSettings.h"
#include "sdk/VoreloApp.h"

namespace VoreloFW {
namespace {

const VorFWSettings& Settings() { return VorFWSettings::Instance(); }

// The host: the label (when there is one), the production name and the domain, by dots.
std::string Base(const std::string& label) {
    const auto& settings = Settings();
    std::string host = label.empty() ? "" : label + ".";
    host += settings.正式服服务器名称 + "." + settings.正式服服务器域名;
    return settings.scheme + "://" + host + "/";
}

std::string SdkBase() {
    std::string base = Settings().sdkServer;
    // An empty base stays empty, so no lone slash is put before the path.
    if (!base.empty() && !base.ends_with('/')) base += '/';
    return base;
}

}  // namespace

const std::string& Config::Key() { return Settings().key; }

std::string Config::Chatroom() {
    return "ws://" + Settings().正式服服务器名称 + "." + Settings().正式服服务器域名 + ":9948/?";
}

std::string Config::onlineUrl() { return Base("api"); }
std::string Config::mainUrl() { return Base("member"); }
std::string Config::serverUrl() { return Base("s1"); }
std::string Config::orderUrl() { return Base(""); }
std::string Config::staticUrl() { return Base("") + "uploadfiles/" + VoreloSDK::VoreloApp::PackageName() + "/"; }
std::string Config::sdkUrl() { return SdkBase() + "api/gameinit.php?act=init"; }
std::string Config::gamelevelurl() { return SdkBase() + "api/level.php?act=getpass"; }

bool Config::HasDomain() {
    std::string domain = Settings().正式服服务器域名;
    // The port goes first, so that "invalid.:80" becomes "invalid." and then "invalid", which is
    // refused.
    if (auto colon = domain.find(':'); colon != std::string::npos) domain.erase(colon);
    while (!domain.empty() && domain.back() == '.') domain.pop_back();
    return !domain.empty() && domain != "invalid" && !domain.ends_with(".invalid");
}

}  // namespace VoreloFW
