#pragma once
// The settings asset of the SDK bridge: advertising, attribution and server settings.
// Shipped as the JSON resource "VoreloSettings"; a file VoreloSettings.json in the data
// folder overrides it field by field, so a deployment sets its keys and addresses without
// a rebuild. Changes made at run time live only in memory. Main thread only.
//
// Sections: constants · fields · instance · properties · change callbacks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace VoreloSDK {

class VoreloSettings {
public:
    // --- constants
    static constexpr const char* VoreloSettingsAssetName = "VoreloSettings";
    static constexpr const char* VoreloSettingsPath = "FacebookSDK/SDK/Resources";
    static constexpr const char* VoreloSettingsAssetExtension = ".asset";
    static constexpr const char* OverrideFileName = "VoreloSettings.json";  // in the data folder
    static constexpr const char* DefaultDevelopmentServer = "https://dev.sdk.vorelo.invalid/";
    static constexpr const char* DefaultProductionServer = "https://sdk.vorelo.invalid/";

    struct UrlSchemes {
        explicit UrlSchemes(std::vector<std::string> list = {}) : list(std::move(list)) {}
        std::vector<std::string>& Schemes() { return list; }
        const std::vector<std::string>& Schemes() const { return list; }
        std::vector<std::string> list;
    };

    // --- fields, in declaration order ("none" texts are empty)
    std::int32_t selectedAndroidAppIndex = 0, selectedIOSAppIndex = 0;
    std::string ggclientId, andfacebookappId, iosfacebookappId;
    std::vector<std::string> clientTokens{""};
    std::vector<std::string> appIds{"0"};
    std::vector<std::string> appLabels{"App Name"};
    bool cookie = true, logging = true, status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::string androidKeystorePath, iosURLSuffix;
    std::vector<UrlSchemes> appLinkSchemes{UrlSchemes{}};
    std::string uploadAccessToken;
    bool autoLogAppEventsEnabled = true, advertiserIDCollectionEnabled = true;
    std::string andAdjustRetToken, andAdjustToken, andEventAdvToken, andEventActiveToken, andAppkey, andRewordVideo,
        andIntersVideo, andBanner, andAppsflyerkey;
    bool andFCM = false;
    bool andAutoInitSdk = true;
    std::string andfacebook_placement_ids, andapplovin_sdk_key, andadcolony_appId, andadcolony_allZoneIds,
        andmintegral_appId, andmintegral_appKey, andpangle_app_id, andtapjoy_sdkKey, andvungle_appId,
        andinmobi_accountid, andunity_gameId, andironsource_applicationKey, andchartboost_appId,
        andchartboost_appSignature, andfyber_appID, andapplovin_rew, andapplovin_int, andapplovin_ban, andAdmobAppId;
    bool andDefaultMAX = false;
    std::string iosAdjustRetToken, iosAdjustToken, iosEventAdvToken, iosEventActiveToken, iosAppkey, iosRewordVideo,
        iosIntersVideo, iosBanner, iosTapjoykey;
    bool iosInAppPurchase = false, iosSignInWithApple = false;
    std::string iosAdmobAppId, andAdmobOpenAdId;
    bool andAdmobIsAutoOpenAd = true;
    std::string iosapplovin_rew, iosapplovin_int, iosapplovin_ban, iosapplovin_sdk_key, iosappsflyer_key,
        iosappsflyer_appid, iosAdmobOpenAdId;
    bool iosAdmobIsAutoOpenAd = true;
    std::string 开发服地址 = DefaultDevelopmentServer;
    std::string 正式服地址 = DefaultProductionServer;
    std::int32_t 网络模块默认超时秒数 = 15;
    // Deployment data: a PEM file of the CAs the SDK server's certificate must come from
    // (relative to the data folder unless absolute); empty: the system's store.
    std::string caFile;

    // --- instance
    // The held settings; loads the resource on first use. Nothing when it is absent or malformed.
    static VoreloSettings* NullableInstance();
    // The held settings, created with the defaults when there is no resource.
    static VoreloSettings& Instance();
    // Drops the held settings so that the next use loads them again (tests, a new data folder).
    static void Unload();

    // Applies every field present in `json` (a malformed field is logged and skipped);
    // `source` names the file in the log line.
    void Apply(const nlohmann::json& json, std::string_view source);
    std::string ToJsonText(int indent = 2) const;  // every field, in declaration order

    // --- properties
#define VORELO_SETTING(Type, Property, field) \
    static const Type& Property() { return Instance().field; } \
    static void Set##Property(const Type& value) { Store(Instance().field, value, Notify::Yes); }
#define VORELO_SETTING_QUIET(Type, Property, field) \
    static const Type& Property() { return Instance().field; } \
    static void Set##Property(const Type& value) { Store(Instance().field, value, Notify::No); }
    using Texts = std::vector<std::string>;
    using Schemes = std::vector<UrlSchemes>;
    VORELO_SETTING(std::int32_t, SelectedAndroidAppIndex, selectedAndroidAppIndex)
    VORELO_SETTING(std::int32_t, SelectedIOSAppIndex, selectedIOSAppIndex)
    VORELO_SETTING(Texts, AppIds, appIds)
    VORELO_SETTING(Texts, AppLabels, appLabels)
    VORELO_SETTING(Texts, ClientTokens, clientTokens)
    VORELO_SETTING(std::string, GoogleClientId, ggclientId)
    VORELO_SETTING(bool, Cookie, cookie)
    VORELO_SETTING(bool, Logging, logging)
    VORELO_SETTING(bool, Status, status)
    VORELO_SETTING(bool, Xfbml, xfbml)
    VORELO_SETTING(std::string, AndroidKeystorePath, androidKeystorePath)
    VORELO_SETTING(std::string, IosURLSuffix, iosURLSuffix)
    VORELO_SETTING(bool, FrictionlessRequests, frictionlessRequests)
    VORELO_SETTING(Schemes, AppLinkSchemes, appLinkSchemes)
    VORELO_SETTING(std::string, UploadAccessToken, uploadAccessToken)
    VORELO_SETTING(bool, AutoLogAppEventsEnabled, autoLogAppEventsEnabled)
    VORELO_SETTING(bool, AdvertiserIDCollectionEnabled, advertiserIDCollectionEnabled)
    VORELO_SETTING(std::string, IOSRewordVideo, iosRewordVideo)
    VORELO_SETTING(std::string, IOSIntersVideo, iosIntersVideo)
    VORELO_SETTING(std::string, IOSBanner, iosBanner)
    VORELO_SETTING_QUIET(std::string, AndRewordVideo, andRewordVideo)
    VORELO_SETTING_QUIET(std::string, AndIntersVideo, andIntersVideo)
    VORELO_SETTING_QUIET(std::string, AndBanner, andBanner)
    VORELO_SETTING(std::string, AndAdmobOpenAdId, andAdmobOpenAdId)
    VORELO_SETTING(bool, AndAdmobIsAutoOpenAd, andAdmobIsAutoOpenAd)
    VORELO_SETTING(bool, AndFCM, andFCM)
    VORELO_SETTING(bool, AndAutoInitSdk, andAutoInitSdk)
    VORELO_SETTING(bool, AndDefaultMAX, andDefaultMAX)
    VORELO_SETTING(std::string, IOSAdmobOpenAdId, iosAdmobOpenAdId)
    VORELO_SETTING(bool, IOSAdmobIsAutoOpenAd, iosAdmobIsAutoOpenAd)
    VORELO_SETTING(bool, IOSInAppPurchase, iosInAppPurchase)
    VORELO_SETTING(bool, IOSSignInWithApple, iosSignInWithApple)
    VORELO_SETTING(std::string, AndTapjoykey, andtapjoy_sdkKey)
    VORELO_SETTING_QUIET(std::string, AndAppkey, andAppkey)
    VORELO_SETTING_QUIET(std::string, AndEventActiveToken, andEventActiveToken)
    VORELO_SETTING_QUIET(std::string, AndEventAdvToken, andEventAdvToken)
    VORELO_SETTING(std::string, AndAdjustToken, andAdjustToken)
    VORELO_SETTING(std::string, IOSTapjoykey, iosTapjoykey)
    VORELO_SETTING(std::string, IOSAppkey, iosAppkey)
    VORELO_SETTING(std::string, IOSEventActiveToken, iosEventActiveToken)
    VORELO_SETTING(std::string, IOSEventAdvToken, iosEventAdvToken)
    VORELO_SETTING(std::string, IOSAdjustToken, iosAdjustToken)
#undef VORELO_SETTING
#undef VORELO_SETTING_QUIET

    // Entry SelectedAndroidAppIndex of appIds / clientTokens, trimmed; empty when out of range.
    static std::string AppId();
    static std::string ClientToken();
    static bool IsValidAppId();
    static std::string ChannelUrl() { return "/channel.html"; }

    // --- change callbacks
    using ChangeCallback = std::function<void()>;
    using CallbackHandle = std::uint64_t;
    static CallbackHandle RegisterChangeEventCallback(ChangeCallback callback);
    static void UnregisterChangeEventCallback(CallbackHandle handle);
    static void SettingsChanged();

    // What the SDK's state holds of the settings: the loaded ones and the change callbacks.
    struct Kept {
        std::unique_ptr<VoreloSettings> settings;
        std::vector<std::pair<CallbackHandle, ChangeCallback>> callbacks;
        CallbackHandle next = 1;
    };

private:
    enum class Notify { No, Yes };

    template <class T>
    static void Store(T& field, const T& value, Notify notify) {
        if (Differs(field, value)) {
            field = value;
            if (notify == Notify::Yes) SettingsChanged();
        }
    }
    template <class T>
    static bool Differs(const T& field, const T& value) { return field != value; }
    // Lists compare by identity: only handing back the held list itself is "no change".
    template <class T>
    static bool Differs(const std::vector<T>& field, const std::vector<T>& value) { return &field != &value; }

    template <class Settings, class Visit>
    static void ForEachField(Settings& settings, Visit&& visit);
};

}  // namespace VoreloSDK
