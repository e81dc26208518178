#pragma once
// The SDK's initialisation answer as the game last received it. Main thread only.

#include <string>

namespace VoreloSDK {

struct VorSDKInfo {
    static inline bool isInited = false;  // nothing in this program sets it
    static inline std::string adid;
    static inline std::string adgroup;
    static inline std::string network = "organic";  // normalised
    static inline bool isZrl = true;                // the organic flag
    static inline bool isJFC = false;               // the network is one of the offerwall networks

    static void Reset() {
        isInited = false;
        adid.clear();
        adgroup.clear();
        network = "organic";
        isZrl = true;
        isJFC = false;
    }
};

}  // namespace VoreloSDK
