#pragma once
// The SDK server's endpoints and the signing key, all read from the settings. The
// client always talks to the production address, unless a run names another
// (`morvanta --sdk-server URL`).

#include <string>

namespace VoreloSDK {

struct Config {
    static const std::string& Key();  // the signing key: never log or send it
    static const std::string& serverUrl();
    // For this run only; an empty text goes back to the settings. False (and logged) when
    // the text is not an http or https address.
    static bool SetServerUrlOverride(const std::string& url);
    static std::string getdate() { return serverUrl() + "api/cfgdate.php?"; }
    static std::string log() { return serverUrl() + "api/cfgzsly.php?act=log"; }
    static std::string uploadlog() { return serverUrl() + "api/cfgzsly.php?act=uploadlog"; }
    static std::string feedback() { return serverUrl() + "api/cfgfeedback.php?act=feedback"; }
    static std::string uploadpm() { return serverUrl() + "api/cfgpm.php?act=uploadpm3"; }
    static std::string getpm() { return serverUrl() + "api/cfgpm.php?act=getpm2"; }
    static std::string getpmhist() { return serverUrl() + "api/cfgpm.php?act=getpmhist2"; }
    static std::string setnickname() { return serverUrl() + "nickname.php?act=setnickname"; }
};

}  // namespace VoreloSDK
