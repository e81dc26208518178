/*
 * Fills the record used for a manual initialisation, either from the stored settings or from
 * values the caller passes, and turns it into JSON text. Both constructors first log an error
 * telling the developer that initialisation is automatic. Both text forms come from one function
 * and differ only in the token handed to it.
 */
#include "sdk/VoreloConfigIS.h"

#include "engine/Log.h"
#include "sdk/VoreloSettings.h"

namespace VoreloSDK {
namespace {

void WarnManualInit() {
    engine::Log::Error("* 注意:新版本已在APP启动时自动初始化 无需再手动初始化 请调用 GetInitState 接口获取SDK初始化结果");
}

// The token is a parameter so that one field list serves both texts. A field added here shows up
// in the masked text as well, so a new secret must be passed in the same way. ordered_json keeps
// the keys in the order written.
nlohmann::ordered_json ToOrderedJson(const VoreloConfigIS& c, const std::string& adjustToken) {
    return {{"adjust_token", adjustToken},    {"event_adv_token", c.event_adv_token},
            {"event_active_token", c.event_active_token}, {"appkey", c.appkey},
            {"tapjoy_sdkkey", c.tapjoy_sdkkey}, {"tapjoy_offerwall", c.tapjoy_offerwall},
            {"admob_openadid", c.admob_openadid}, {"isAutoOpenAd", c.isAutoOpenAd},
            {"rewordvideo", c.rewordvideo},   {"interstitial", c.interstitial},
            {"banner", c.banner}};
}

}  // namespace

VoreloConfigIS::VoreloConfigIS() {
    WarnManualInit();
    adjust_token = VoreloSettings::AndAdjustToken();
    event_adv_token = VoreloSettings::AndEventAdvToken();
    event_active_token = VoreloSettings::AndEventActiveToken();
    appkey = VoreloSettings::AndAppkey();
    tapjoy_sdkkey = VoreloSettings::AndTapjoykey();
    admob_openadid = VoreloSettings::AndAdmobOpenAdId();
    isAutoOpenAd = VoreloSettings::AndAdmobIsAutoOpenAd();
    rewordvideo = VoreloSettings::AndRewordVideo();
    interstitial = VoreloSettings::AndIntersVideo();
    banner = VoreloSettings::AndBanner();
}

// The fields without a parameter keep their defaults: empty texts, and isAutoOpenAd false.
VoreloConfigIS::VoreloConfigIS(std::string adjust_token, std::string event_adv_token, std::string event_active_token,
                               std::string appkey, std::string tapjoy_sdkkey)
    : adjust_token(std::move(adjust_token)), event_adv_token(std::move(event_adv_token)),
      event_active_token(std::move(event_active_token)), appkey(std::move(appkey)),
      tapjoy_sdkkey(std::move(tapjoy_sdkkey)) {
    WarnManualInit();
}

std::string VoreloConfigIS::Json() const { return ToOrderedJson(*this, adjust_token).dump(); }

// An empty token stays empty instead of becoming the mask, so the log still shows that none was
// set.
std::string VoreloConfigIS::MaskedJson() const {
    return ToOrderedJson(*this, adjust_token.empty() ? "" : Mask).dump();
}

}  // namespace VoreloSDK
