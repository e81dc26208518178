/*
 * Settings are built in layers: the struct's defaults, then the JSON file, then each command-line
 * option, a later source replacing what an earlier one set. An option is turned into a one-field
 * JSON object, so it goes through the same Apply as the file. Apply hands SettingsFile the schema,
 * which holds types and ranges, and the visitor, which ties key names to members. A new setting
 * therefore needs an entry in both, and a case in AcceptedValues when it takes a fixed set of
 * words.
 */
#include "sdk/desktop/DesktopSdkSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SettingsSchema.h"
#include "sdk/SettingsFile.h"

namespace VoreloSDK {

// The first pair of each mapping is also what an unknown text becomes, which is the case ReadEnum
// has to detect.
NLOHMANN_JSON_SERIALIZE_ENUM(AdvertFill, {{AdvertFill::Always, "always"},
                                          {AdvertFill::Never, "never"},
                                          {AdvertFill::Sometimes, "sometimes"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CashOutDecision, {{CashOutDecision::Accept, "accept"},
                                               {CashOutDecision::Refuse, "refuse"},
                                               {CashOutDecision::Ask, "ask"}})

void to_json(nlohmann::json& json, const DesktopOffer& offer) { json = {{"title", offer.title}, {"coins", offer.coins}}; }

// Both keys are required, since at() throws when one is missing.
void from_json(const nlohmann::json& json, DesktopOffer& offer) {
    offer.title = json.at("title").get<std::string>();
    offer.coins = json.at("coins").get<int>();
}

namespace {

constexpr std::string_view Owner = "DesktopSdk";

template <class T>
bool ReadEnum(const nlohmann::json& json, T& field, T invalid) {
    // The enum mapping turns an unknown text into its first member; refuse it instead.
    auto value = json.get<T>();
    // The text "sometime" reads as Always, but Always writes back as "always", so the two differ
    // and the field is refused. A real "always" compares equal and passes.
    if (value == invalid && json != nlohmann::json(invalid)) return false;
    field = value;
    return true;
}

// Every name visited here must also be in Schema(), because Keys() dereferences what Find returns
// for it.
template <class Visit>
void ForEachField(DesktopSdkSettings& s, Visit&& visit) {
    visit("adverts", s.adverts);
    visit("fillChance", s.fillChance);
    visit("countdownSeconds", s.countdownSeconds);
    visit("interstitialSeconds", s.interstitialSeconds);
    visit("fillDelaySeconds", s.fillDelaySeconds);
    visit("revenue", s.revenue);
    visit("organic", s.organic);
    visit("network", s.network);
    visit("adgroup", s.adgroup);
    visit("initDelaySeconds", s.initDelaySeconds);
    visit("answerDelaySeconds", s.answerDelaySeconds);
    visit("cashOut", s.cashOut);
    visit("canPay", s.canPay);
    visit("offers", s.offers);
}

// The file's and the options' fields: a value no player would want (a negative time, a
// chance above 1) is refused like a wrong type, in the same error lines as --sdk.
const engine::SettingsSchema& Schema() {
    using Type = engine::SettingsSchema::Type;
    // The schema is built once, on first use, and shared by every later call.
    static const engine::SettingsSchema schema = [] {
        engine::SettingsSchema fields("DesktopSdk", engine::LogLevel::Error);
        auto seconds = [&](const char* name, double max) { fields.Add({name, Type::Number, 0, max}); };
        fields.Add({"adverts", Type::Text});
        fields.Add({"fillChance", Type::Number, 0, 1});
        seconds("countdownSeconds", 600);
        seconds("interstitialSeconds", 600);
        seconds("fillDelaySeconds", 3600);
        fields.Add({"revenue", Type::Number, 0, 1000});
        fields.Add({"organic", Type::Bool});
        fields.Add({"network", Type::Text});
        fields.Add({"adgroup", Type::Text});
        seconds("initDelaySeconds", 600);
        seconds("answerDelaySeconds", 600);
        fields.Add({"cashOut", Type::Text});
        fields.Add({"canPay", Type::Bool});
        fields.Add({"offers", Type::List});
        return fields;
    }();
    return schema;
}

// What a field takes, as the help and the error lines say it.
std::string AcceptedValues(const char* name, const engine::SettingsSchema::Field& field) {
    using Type = engine::SettingsSchema::Type;
    // As a string_view the name is compared by its characters; comparing the raw pointers would
    // not do that. The two enum settings are plain Text in the schema, so their words have to be
    // given before the switch on type.
    std::string_view key = name;
    if (key == "adverts") return "always, never, sometimes";
    if (key == "cashOut") return "accept, refuse, ask";
    switch (field.type) {
        case Type::Bool: return "true, false";
        case Type::Number: return fmt::format("{:g} to {:g}", field.min, field.max);
        case Type::List: return "a JSON list";
        default: return "a text";
    }
}

template <class T>
bool ReadField(const nlohmann::json& json, T& field) {
    // T{} is the enumerator with value zero, the first one, and so matches the mapping's fallback
    // that ReadEnum checks for.
    if constexpr (std::is_same_v<T, AdvertFill> || std::is_same_v<T, CashOutDecision>) {
        if (!json.is_string()) return false;
        return ReadEnum(json, field, T{});
    } else if constexpr (std::is_same_v<T, std::vector<DesktopOffer>>) {
        // The list is read into a local first, so an entry that throws leaves the current offers
        // as they were. A list that reads well replaces them all instead of adding to them.
        std::vector<DesktopOffer> offers;
        for (auto& entry : json) {
            DesktopOffer offer;
            from_json(entry, offer);
            offers.push_back(std::move(offer));
        }
        field = std::move(offers);
        return true;
    } else {
        field = json.get<T>();
        return true;
    }
}

}  // namespace

bool DesktopSdkSettings::Apply(const nlohmann::json& json, std::string_view source) {
    return SettingsFile::Apply(
        Owner, Schema(), json, source, *this,
        [](DesktopSdkSettings& settings, auto&& visit) { ForEachField(settings, visit); },
        [](const nlohmann::json& value, auto& field) { return ReadField(value, field); },
        [](const char* name) { return AcceptedValues(name, *Schema().Find(name)); });
}

bool DesktopSdkSettings::ApplyOption(std::string_view option) {
    // Only the first '=' separates, so "adgroup=a=b" gives the key adgroup and the text "a=b".
    auto equals = option.find('=');
    if (equals == std::string_view::npos) {
        engine::Log::Error("DesktopSdk: option \"{}\": expected key=value", option);
        return false;
    }
    std::string key(option.substr(0, equals));
    std::string text(option.substr(equals + 1));
    if (!Schema().Find(key)) {
        engine::Log::Error("DesktopSdk: option \"{}\": unknown key; the keys are {}", option, Keys());
        return false;
    }
    // A value that is not JSON (network=Tapjoy_int) is taken as a text.
    auto value = nlohmann::json::parse(text, nullptr, false);
    // Text that does parse keeps its JSON type: network=5 arrives as a number, and only
    // network="5" with its quotes as a text.
    if (value.is_discarded()) value = text;
    return Apply(nlohmann::json{{key, value}}, "--sdk " + std::string(option));
}

std::string DesktopSdkSettings::Keys() {
    DesktopSdkSettings defaults;
    std::string keys;
    // The instance only gives the visitor something to walk; its values are not printed.
    ForEachField(defaults, [&](const char* name, auto&) {
        if (!keys.empty()) keys += ", ";
        keys += fmt::format("{} ({})", name, AcceptedValues(name, *Schema().Find(name)));
    });
    return keys;
}

DesktopSdkSettings DesktopSdkSettings::Load(const std::filesystem::path& dataFolder,
                                            const std::vector<std::string>& options) {
    DesktopSdkSettings settings;
    auto path = dataFolder / FileName;
    // The results of Apply and ApplyOption are not used here: a refused setting does not stop the
    // load, and the options after it are still tried.
    if (auto json = SettingsFile::Read(Owner, path, "using the defaults")) settings.Apply(*json, path.string());
    for (auto& option : options) settings.ApplyOption(option);
    return settings;
}

}  // namespace VoreloSDK
