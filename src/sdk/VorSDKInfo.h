#pragma once
// The SDK's initialisation answer as the game last received it. Main thread only.

#include <string>

namespace VoreloSDK {

struct VorSDKInfo {
    static VorSDKInfo& Instance();  // the installed SdkState's

    bool isInited = false;  // nothing in this program sets it
    std::string adid;
    std::string adgroup;
    std::string network = "organic";  // normalised
    bool isZrl = true;                // the organic flag
    bool isJFC = false;               // the network is one of the offerwall networks
};

}  // namespace VoreloSDK
