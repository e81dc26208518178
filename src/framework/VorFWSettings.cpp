/*
 * Fills the settings from JSON and keeps the one held object in the current FrameworkState.
 * ForEachField is the single list of fields: the schema and the assignment both walk it, so names
 * and types stay in step.
 */
#include "framework/VorFWSettings.h"

#include <limits>
#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SettingsSchema.h"
#include "framework/FrameworkState.h"
#include "sdk/SettingsFile.h"

namespace VoreloFW {
namespace {

std::unique_ptr<VorFWSettings>& Held() { return FrameworkState::Current().settings; }

constexpr std::string_view Owner = "VorFWSettings";

}  // namespace

// A new setting must be added here, or it is not read from JSON.
template <class Settings, class Visit>
void VorFWSettings::ForEachField(Settings& settings, Visit&& visit) {
    visit("开发服服务器域名", settings.开发服服务器域名);
    visit("开发服服务器名称", settings.开发服服务器名称);
    visit("正式服服务器域名", settings.正式服服务器域名);
    visit("正式服服务器名称", settings.正式服服务器名称);
    visit("网络模块默认超时秒数", settings.网络模块默认超时秒数);
    visit("scheme", settings.scheme);
    visit("sdkServer", settings.sdkServer);
    visit("key", settings.key);
    visit("clientText", settings.clientText);
    visit("gamecode", settings.gamecode);
    visit("caFile", settings.caFile);
}

VorFWSettings* VorFWSettings::NullableInstance() {
    return VoreloSDK::SettingsFile::LoadResource(Owner, Held(), AssetName, OverrideFileName);
}

VorFWSettings& VorFWSettings::Instance() { return VoreloSDK::SettingsFile::Load(Owner, Held(), AssetName, OverrideFileName); }

// Destroys the held object, so references and pointers obtained earlier become invalid.
void VorFWSettings::Unload() { Held().reset(); }

void VorFWSettings::Apply(const nlohmann::json& json, std::string_view source) {
    // Built once, on first use; the default object only supplies the field types.
    static const engine::SettingsSchema schema = [] {
        engine::SettingsSchema fields("VorFWSettings");
        VorFWSettings defaults;
        ForEachField(defaults, [&](const char* name, const auto& field) {
            // Whatever is not a std::int32_t counts as text, so a field of another type needs its
            // own case here.
            bool number = std::is_same_v<std::decay_t<decltype(field)>, std::int32_t>;
            fields.Add({.name = name,
                        .type = number ? engine::SettingsSchema::Type::Integer : engine::SettingsSchema::Type::Text,
                        .secret = engine::SettingsSchema::LooksSecret(name) || std::string_view(name) == "clientText"});
        });
        fields.SetRange("网络模块默认超时秒数", 1, 300);
        return fields;
    }();
    VoreloSDK::SettingsFile::Apply(Owner, schema, json, source, *this,
                                   [](VorFWSettings& settings, auto&& visit) { ForEachField(settings, visit); });
    // Checked after the fields are applied, since the JSON may have set it. The comparison is
    // case-sensitive: "HTTPS" becomes "http".
    if (scheme != "http" && scheme != "https") {
        engine::Log::Warning("VorFWSettings: \"{}\": scheme \"{}\" is neither http nor https; using http", source, scheme);
        scheme = "http";
    }
}

}  // namespace VoreloFW
