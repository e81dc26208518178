#pragma once
// The one loader of the JSON settings files (the SDK's, the framework's, the desktop SDK's).
// A file is parsed, then its schema checks every field before any is applied; what is
// wrong gets one log line naming the file and the key, and the value before stays. Nothing
// a file holds throws out of here, and the values of secret fields are never printed (a
// parse error names only its position: the text may carry a signing key).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SettingsSchema.h"

namespace VoreloSDK::SettingsFile {

// `text` as a JSON object; otherwise nothing, and one line
// "<owner>: \"<source>\": not valid JSON (at byte N); <fallback>" (or "not a JSON object").
std::optional<nlohmann::json> Parse(std::string_view owner, const std::string& text, std::string_view source,
                                    std::string_view fallback);
// The file at `path` as Parse reads it; nothing, silently, when there is no such file.
std::optional<nlohmann::json> Read(std::string_view owner, const std::filesystem::path& path, std::string_view fallback);

// How a field reads a value whose type the schema accepted.
struct GetValue {
    template <class T>
    bool operator()(const nlohmann::json& value, T& field) const {
        field = value.get<T>();
        return true;
    }
};

// The line for a value the schema let through that the field still cannot take.
void LogRefused(std::string_view owner, const engine::SettingsSchema& schema, std::string_view source,
                std::string_view name, const std::string& takes, const nlohmann::json& kept);

// Applies the fields of `json` (an object) that `schema` accepts to `settings`.
// `forEach(settings, visit)` calls visit(name, field) for every field; `read(value, field)`
// reads one value (false or a JSON exception: refused and logged, the field unchanged);
// `takes(name)` says what a field takes, for that line ("" for nothing). False when
// anything was refused or unknown.
template <class Settings, class ForEach, class ReadField = GetValue, class Takes = std::nullptr_t>
bool Apply(std::string_view owner, const engine::SettingsSchema& schema, const nlohmann::json& json,
           std::string_view source, Settings& settings, ForEach&& forEach, ReadField read = {}, Takes takes = nullptr) {
    if (!json.is_object()) {
        engine::Log::Error("{}: \"{}\": not a JSON object; ignored", owner, source);
        return false;
    }
    nlohmann::json kept = nlohmann::json::object();
    forEach(settings, [&](const char* name, const auto& field) { kept[name] = field; });
    const nlohmann::json accepted = schema.Check(json, source, kept);
    bool allRead = accepted.size() == json.size();
    forEach(settings, [&](const char* name, auto& field) {
        auto found = accepted.find(name);
        if (found == accepted.end()) return;
        auto value = field;
        bool ok = false;
        try {
            ok = read(*found, value);
        } catch (const nlohmann::json::exception&) {  // a list with an entry of the wrong type
        }
        if (ok) {
            field = std::move(value);
            return;
        }
        allRead = false;
        std::string what;
        if constexpr (!std::is_same_v<Takes, std::nullptr_t>) what = takes(name);
        LogRefused(owner, schema, source, name, what, kept[name]);
    });
    return allRead;
}

// The data folder's file `name` over `settings` (through its Apply); nothing without one.
template <class Settings>
void ApplyOverride(std::string_view owner, Settings& settings, std::string_view name) {
    const auto path = engine::Application::PersistentDataPath() / name;
    if (auto json = Read(owner, path, "using the built-in settings")) settings.Apply(*json, path.string());
}

// What a settings class's NullableInstance holds: the resource `asset`, then the data
// folder's `overrideName` over it, made once into `held`; null while the resource is
// missing, unreadable or not a JSON object.
template <class Settings>
Settings* LoadResource(std::string_view owner, std::unique_ptr<Settings>& held, std::string_view asset,
                       std::string_view overrideName) {
    if (held) return held.get();
    if (!engine::Resources::Exists(asset)) return nullptr;
    auto text = engine::Resources::LoadText(asset);
    if (!text) return nullptr;
    auto json = Parse(owner, *text, asset, "using the defaults");
    if (!json) return nullptr;
    held = std::make_unique<Settings>();
    held->Apply(*json, asset);
    ApplyOverride(owner, *held, overrideName);
    return held.get();
}

// What Instance holds: as LoadResource, else the defaults with the data folder's file over them.
template <class Settings>
Settings& Load(std::string_view owner, std::unique_ptr<Settings>& held, std::string_view asset,
               std::string_view overrideName) {
    if (auto* settings = LoadResource(owner, held, asset, overrideName)) return *settings;
    held = std::make_unique<Settings>();
    ApplyOverride(owner, *held, overrideName);
    return *held;
}

}  // namespace VoreloSDK::SettingsFile
