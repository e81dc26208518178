/*
 * Keeps one settings object in the current SdkState, fills it from JSON and hands out values from
 * it. ForEachField is the single list of fields: the schema that checks incoming JSON, the step
 * that applies it and the text written back all walk that list. The static getters go through
 * Instance(), which passes the stored slot to the loader. Change callbacks live beside the object,
 * not in it, and run only when SettingsChanged is called.
 */
#include "sdk/VoreloSettings.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/SettingsSchema.h"
#include "sdk/SdkState.h"
#include "sdk/SettingsFile.h"

namespace VoreloSDK {
namespace {

// Returns the owning pointer by reference, so loading and Unload act on the state itself. Another
// current SdkState means other settings.
std::unique_ptr<VoreloSettings>& Held() { return SdkState::Current().settings.settings; }

// The Kept record holds the settings pointer as well as the callbacks and the next handle, so the
// callbacks outlast an Unload.
VoreloSettings::Kept& Callbacks() { return SdkState::Current().settings; }

constexpr std::string_view Owner = "VoreloSettings";


constexpr int MaxAppIndex = 9999;
constexpr int MaxTimeoutSeconds = 300;

// How each C++ field type reads from JSON; whole numbers stay within their 32 bits.
engine::SettingsSchema::Type SchemaType(bool) { return engine::SettingsSchema::Type::Bool; }
// The overloads are picked by a field's declared type and ignore its value. A field of a new type
// needs its own overload here.
engine::SettingsSchema::Type SchemaType(std::int32_t) { return engine::SettingsSchema::Type::Integer; }
engine::SettingsSchema::Type SchemaType(const std::string&) { return engine::SettingsSchema::Type::Text; }
template <class T>
engine::SettingsSchema::Type SchemaType(const std::vector<T>&) { return engine::SettingsSchema::Type::List; }

// An std::int32_t field starts at -2147483648, which a double holds exactly; for other types minus
// infinity means no lower bound.
template <class T>
double SchemaMin(const T&) {
    if constexpr (std::is_same_v<T, std::int32_t>) return std::numeric_limits<std::int32_t>::min();
    return -std::numeric_limits<double>::infinity();
}
template <class T>
double SchemaMax(const T&) {
    if constexpr (std::is_same_v<T, std::int32_t>) return std::numeric_limits<std::int32_t>::max();
    return std::numeric_limits<double>::infinity();
}

// Returns an empty string for an index outside the list and for an entry of nothing but white
// space. For " 123 \n", first is 1 and last is 3, so three characters are kept: "123".
std::string Trimmed(const std::vector<std::string>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    const std::string& text = list[static_cast<size_t>(index)];
    auto first = text.find_first_not_of(" \t\r\n\v\f");
    // Without this return, last would be npos too, and substr would throw for a start beyond the
    // text.
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

}  // namespace

// nlohmann::json finds this pair by argument-dependent lookup, so they must stay in VoreloSDK,
// outside the unnamed namespace. They are templates because Apply takes json while ToJsonText
// builds an ordered_json.
template <class Json>
void to_json(Json& json, const VoreloSettings::UrlSchemes& schemes) {
    json = Json::object();
    json["list"] = schemes.list;
}
template <class Json>
void from_json(const Json& json, VoreloSettings::UrlSchemes& schemes) {
    // A missing "list" gives an empty one, but value() throws if the entry is not an object or
    // "list" has the wrong type.
    schemes.list = json.value("list", std::vector<std::string>{});
}

// Works for const and mutable settings alike, passing each JSON key with a reference to its field.
// A field left out here gets no schema entry and is neither applied nor written. The keys are the
// file format: renaming one disconnects files that use the old name.
template <class Settings, class Visit>
void VoreloSettings::ForEachField(Settings& settings, Visit&& visit) {
    visit("selectedAndroidAppIndex", settings.selectedAndroidAppIndex);
    visit("selectedIOSAppIndex", settings.selectedIOSAppIndex);
    visit("ggclientId", settings.ggclientId);
    visit("andfacebookappId", settings.andfacebookappId);
    visit("iosfacebookappId", settings.iosfacebookappId);
    visit("clientTokens", settings.clientTokens);
    visit("appIds", settings.appIds);
    visit("appLabels", settings.appLabels);
    visit("cookie", settings.cookie);
    visit("logging", settings.logging);
    visit("status", settings.status);
    visit("xfbml", settings.xfbml);
    visit("frictionlessRequests", settings.frictionlessRequests);
    visit("androidKeystorePath", settings.androidKeystorePath);
    visit("iosURLSuffix", settings.iosURLSuffix);
    visit("appLinkSchemes", settings.appLinkSchemes);
    visit("uploadAccessToken", settings.uploadAccessToken);
    visit("autoLogAppEventsEnabled", settings.autoLogAppEventsEnabled);
    visit("advertiserIDCollectionEnabled", settings.advertiserIDCollectionEnabled);
    visit("andAdjustRetToken", settings.andAdjustRetToken);
    visit("andAdjustToken", settings.andAdjustToken);
    visit("andEventAdvToken", settings.andEventAdvToken);
    visit("andEventActiveToken", settings.andEventActiveToken);
    visit("andAppkey", settings.andAppkey);
    visit("andRewordVideo", settings.andRewordVideo);
    visit("andIntersVideo", settings.andIntersVideo);
    visit("andBanner", settings.andBanner);
    visit("andAppsflyerkey", settings.andAppsflyerkey);
    visit("andFCM", settings.andFCM);
    visit("andAutoInitSdk", settings.andAutoInitSdk);
    visit("andfacebook_placement_ids", settings.andfacebook_placement_ids);
    visit("andapplovin_sdk_key", settings.andapplovin_sdk_key);
    visit("andadcolony_appId", settings.andadcolony_appId);
    visit("andadcolony_allZoneIds", settings.andadcolony_allZoneIds);
    visit("andmintegral_appId", settings.andmintegral_appId);
    visit("andmintegral_appKey", settings.andmintegral_appKey);
    visit("andpangle_app_id", settings.andpangle_app_id);
    visit("andtapjoy_sdkKey", settings.andtapjoy_sdkKey);
    visit("andvungle_appId", settings.andvungle_appId);
    visit("andinmobi_accountid", settings.andinmobi_accountid);
    visit("andunity_gameId", settings.andunity_gameId);
    visit("andironsource_applicationKey", settings.andironsource_applicationKey);
    visit("andchartboost_appId", settings.andchartboost_appId);
    visit("andchartboost_appSignature", settings.andchartboost_appSignature);
    visit("andfyber_appID", settings.andfyber_appID);
    visit("andapplovin_rew", settings.andapplovin_rew);
    visit("andapplovin_int", settings.andapplovin_int);
    visit("andapplovin_ban", settings.andapplovin_ban);
    visit("andAdmobAppId", settings.andAdmobAppId);
    visit("andDefaultMAX", settings.andDefaultMAX);
    visit("iosAdjustRetToken", settings.iosAdjustRetToken);
    visit("iosAdjustToken", settings.iosAdjustToken);
    visit("iosEventAdvToken", settings.iosEventAdvToken);
    visit("iosEventActiveToken", settings.iosEventActiveToken);
    visit("iosAppkey", settings.iosAppkey);
    visit("iosRewordVideo", settings.iosRewordVideo);
    visit("iosIntersVideo", settings.iosIntersVideo);
    visit("iosBanner", settings.iosBanner);
    visit("iosTapjoykey", settings.iosTapjoykey);
    visit("iosInAppPurchase", settings.iosInAppPurchase);
    visit("iosSignInWithApple", settings.iosSignInWithApple);
    visit("iosAdmobAppId", settings.iosAdmobAppId);
    visit("andAdmobOpenAdId", settings.andAdmobOpenAdId);
    visit("andAdmobIsAutoOpenAd", settings.andAdmobIsAutoOpenAd);
    visit("iosapplovin_rew", settings.iosapplovin_rew);
    visit("iosapplovin_int", settings.iosapplovin_int);
    visit("iosapplovin_ban", settings.iosapplovin_ban);
    visit("iosapplovin_sdk_key", settings.iosapplovin_sdk_key);
    visit("iosappsflyer_key", settings.iosappsflyer_key);
    visit("iosappsflyer_appid", settings.iosappsflyer_appid);
    visit("iosAdmobOpenAdId", settings.iosAdmobOpenAdId);
    visit("iosAdmobIsAutoOpenAd", settings.iosAdmobIsAutoOpenAd);
    visit("开发服地址", settings.开发服地址);
    visit("正式服地址", settings.正式服地址);
    // SetRange in Apply repeats this key as text, so the two must be changed together.
    visit("网络模块默认超时秒数", settings.网络模块默认超时秒数);
    visit("caFile", settings.caFile);
}

// Uses the same slot, asset name and override as Instance, but through LoadResource, and returns a
// pointer instead of a reference.
VoreloSettings* VoreloSettings::NullableInstance() {
    return SettingsFile::LoadResource(Owner, Held(), VoreloSettingsAssetName, OverrideFileName);
}

VoreloSettings& VoreloSettings::Instance() {
    return SettingsFile::Load(Owner, Held(), VoreloSettingsAssetName, OverrideFileName);
}

// Destroys the object, so references obtained from Instance() must not be used afterwards. The
// next Instance call hands the loader an empty slot.
void VoreloSettings::Unload() { Held().reset(); }

void VoreloSettings::Apply(const nlohmann::json& json, std::string_view source) {
    // Every field as declared; the numbers that are indexes or a time-out get their ranges.
    static const engine::SettingsSchema schema = [] {
        engine::SettingsSchema fields("VoreloSettings");
        // Serves only to supply names and types; the values in it do not reach the schema. The
        // schema is static, so this runs once, on the first Apply.
        VoreloSettings defaults;
        ForEachField(defaults, [&](const char* name, const auto& field) {
            fields.Add({.name = name,
                        .type = SchemaType(field),
                        .min = SchemaMin(field),
                        .max = SchemaMax(field),
                        .secret = engine::SettingsSchema::LooksSecret(name)});
        });
        // These calls come after the loop because they name fields that it adds. They replace the
        // full 32-bit range, so an index of -1 or a time-out of 0 is out of range.
        fields.SetRange("selectedAndroidAppIndex", 0, MaxAppIndex)
            .SetRange("selectedIOSAppIndex", 0, MaxAppIndex)
            .SetRange("网络模块默认超时秒数", 1, MaxTimeoutSeconds);
        return fields;
    }();
    // ForEachField is a template and cannot be passed as a value, so a lambda wraps it.
    SettingsFile::Apply(Owner, schema, json, source, *this,
                        [](VoreloSettings& settings, auto&& visit) { ForEachField(settings, visit); });
}

// Keys come out in the order of ForEachField. Secret fields are written in full, so this text does
// not belong in the log.
std::string VoreloSettings::ToJsonText(int indent) const {
    nlohmann::ordered_json ordered;
    ForEachField(*this, [&](const char* name, const auto& field) { ordered[name] = field; });
    return ordered.dump(indent);
}

std::string VoreloSettings::AppId() { return Trimmed(Instance().appIds, Instance().selectedAndroidAppIndex); }

// Uses the same index as AppId, so clientTokens and appIds must be kept in step: entry n of one
// belongs to entry n of the other.
std::string VoreloSettings::ClientToken() {
    return Trimmed(Instance().clientTokens, Instance().selectedAndroidAppIndex);
}

bool VoreloSettings::IsValidAppId() {
    auto id = AppId();
    // The id is already trimmed, so " 0 " is rejected just like "0", as is an index outside the
    // list.
    return !id.empty() && id != "0";
}

VoreloSettings::CallbackHandle VoreloSettings::RegisterChangeEventCallback(ChangeCallback callback) {
    auto& callbacks = Callbacks();
    callbacks.callbacks.emplace_back(callbacks.next, std::move(callback));
    // The entry was stored under the current number, and the increment happens after that number
    // is returned: with next at 5, both entry and caller get 5, and next becomes 6. Unregistering
    // does not give numbers back, so an old handle cannot match a later callback.
    return callbacks.next++;
}

void VoreloSettings::UnregisterChangeEventCallback(CallbackHandle handle) {
    auto& list = Callbacks().callbacks;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == handle; });
    // An unknown handle, or one already unregistered, is ignored.
    if (found != list.end()) list.erase(found);
}

// Runs the callbacks in the order they were registered. Because it walks a copy, one that is
// unregistered during the round is still called in it, and one that is added waits for the next
// round.
void VoreloSettings::SettingsChanged() {
    auto list = Callbacks().callbacks;  // a callback may register or unregister others
    for (auto& [handle, callback] : list)
        if (callback) callback();
}

}  // namespace VoreloSDK
