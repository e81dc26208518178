/*
 * Turns settings text into a JSON object for the loader templates: Read fetches a file and hands
 * its text to Parse, and nullopt from either tells the caller to keep the values it has.
 */
#include "sdk/SettingsFile.h"

#include "engine/File.h"

namespace VoreloSDK::SettingsFile {

std::optional<nlohmann::json> Parse(std::string_view owner, const std::string& text, std::string_view source,
                                    std::string_view fallback) {
    try {
        auto json = nlohmann::json::parse(text);
        // Text such as [1] or 3 is valid JSON but has no fields to apply, so it is refused too.
        if (json.is_object()) return json;
        engine::Log::Error("{}: \"{}\": not a JSON object; {}", owner, source, fallback);
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error("{}: \"{}\": not valid JSON (at byte {}); {}", owner, source, e.byte, fallback);
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Read(std::string_view owner, const std::filesystem::path& path, std::string_view fallback) {
    auto text = engine::ReadFile(path);
    if (!text) {
        // An override file is optional, so only other read failures are logged.
        if (!text.missing) engine::Log::Error("{}: \"{}\": {}; {}", owner, path.string(), text.error, fallback);
        return std::nullopt;
    }
    return Parse(owner, *text, path.string(), fallback);
}

void LogRefused(std::string_view owner, const engine::SettingsSchema& schema, std::string_view source,
                std::string_view name, const std::string& takes, const nlohmann::json& kept) {
    const auto* field = schema.Find(name);
    // dump() would print a secret field's value into the log.
    const std::string keeping = field && field->secret ? "its value" : kept.dump();
    engine::Log::Error("{}: \"{}\": field {} has a wrong value{}; keeping {}", owner, source, name,
                       takes.empty() ? "" : " (it takes " + takes + ")", keeping);
}

}  // namespace VoreloSDK::SettingsFile
