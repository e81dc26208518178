#pragma once
// The record of a manual initialisation (InitByIS). It carries the signing key in
// adjust_token: write it to the log only through MaskedJson.

#include <string>

#include <nlohmann/json.hpp>

namespace VoreloSDK {

struct VoreloConfigIS {
    std::string adjust_token;
    std::string event_adv_token;
    std::string event_active_token;
    std::string appkey;
    std::string tapjoy_sdkkey;
    std::string tapjoy_offerwall;
    std::string admob_openadid;
    bool isAutoOpenAd = false;
    std::string rewordvideo;
    std::string interstitial;
    std::string banner;

    // Copies the settings (the SDK initialises itself; this path is kept for manual use).
    VoreloConfigIS();
    VoreloConfigIS(std::string adjust_token, std::string event_adv_token, std::string event_active_token,
                   std::string appkey, std::string tapjoy_sdkkey);

    std::string Json() const;        // every field: what the SDK receives
    std::string MaskedJson() const;  // the same with the secret fields masked: what the log shows

    static constexpr const char* Mask = "***";
};

}  // namespace VoreloSDK
