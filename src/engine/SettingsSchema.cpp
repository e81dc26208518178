/*
 * Filters a JSON settings object against a list of declared fields and returns a new object
 * holding the entries that passed. Add and SetRange fill the list first; Check then looks up each
 * incoming name, asks Problem for a type or range complaint, and copies or drops the value. For a
 * name it can't find, Closest searches the list by edit distance for a suggestion. The input
 * object is not modified, and what is refused shows up in the log rather than in the result.
 */
#include "engine/SettingsSchema.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, and a plain char may be negative
    // for non-ASCII bytes, hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Edits (insert, delete, replace) from one name to the other.
size_t Distance(std::string_view a, std::string_view b) {
    // A single row of the edit table is kept: after pass i, row[j] is the cost of turning the
    // first i characters of a into the first j of b. Before any pass that is j insertions.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] must be saved before it is overwritten, since the next column needs
            // it as its diagonal. For "colr" and "color" the final cell is 1, the one inserted
            // "o".
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

const char* Expected(SettingsSchema::Type type) {
    switch (type) {
        case SettingsSchema::Type::Bool: return "true or false";
        case SettingsSchema::Type::Integer: return "a whole number";
        case SettingsSchema::Type::Number: return "a number";
        case SettingsSchema::Type::Text: return "a text";
        case SettingsSchema::Type::List: return "a list";
        case SettingsSchema::Type::Object: return "an object";
        case SettingsSchema::Type::Any: return "any value";
    }
    return "";
}

bool HasType(SettingsSchema::Type type, const nlohmann::json& value) {
    switch (type) {
        case SettingsSchema::Type::Bool: return value.is_boolean();
        case SettingsSchema::Type::Integer: return value.is_number_integer();
        case SettingsSchema::Type::Number: return value.is_number();
        case SettingsSchema::Type::Text: return value.is_string();
        case SettingsSchema::Type::List: return value.is_array();
        case SettingsSchema::Type::Object: return value.is_object();
        case SettingsSchema::Type::Any: return true;
    }
    return false;
}

}  // namespace

SettingsSchema::SettingsSchema(std::string owner, LogLevel level) : owner_(std::move(owner)), level_(level) {}

SettingsSchema& SettingsSchema::Add(Field field) {
    auto same = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == field.name; });
    // The replacement takes the old field's position and all its properties, including any range
    // set earlier through SetRange.
    if (same != fields_.end()) *same = std::move(field);
    else fields_.push_back(std::move(field));
    return *this;
}

SettingsSchema& SettingsSchema::SetRange(std::string_view name, double min, double max) {
    // A name that was not added matches nothing and is passed over silently, so SetRange must
    // follow Add.
    for (Field& field : fields_)
        if (field.name == name) {
            field.min = min;
            field.max = max;
        }
    return *this;
}

// The pointer leads into fields_, so a later Add may invalidate it when the vector grows.
const SettingsSchema::Field* SettingsSchema::Find(std::string_view name) const {
    auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == name; });
    return found == fields_.end() ? nullptr : &*found;
}

bool SettingsSchema::LooksSecret(std::string_view name) {
    const std::string lower = Lower(name);
    // Matches anywhere in the name regardless of case, so "keyboard" counts as well. Add does not
    // consult this; a field is treated as secret by its own flag.
    for (std::string_view part : {"token", "key", "secret", "password", "signature"})
        if (lower.find(part) != std::string::npos) return true;
    return false;
}

std::string SettingsSchema::Problem(const Field& field, const nlohmann::json& value) const {
    // An empty result means the value fits. This message gives the JSON type and not the value, so
    // it needs no special case for secret fields.
    if (!HasType(field.type, value))
        return fmt::format("has the wrong type ({}, expected {})", value.type_name(), Expected(field.type));
    if (!value.is_number()) return {};
    const double number = value.get<double>();
    // Both bounds are inclusive, and the default infinite ones let every JSON number through.
    if (number >= field.min && number <= field.max) return {};
    // NaN and infinities cannot come from JSON; the bounds print as given.
    if (field.secret) return "is outside its allowed range";
    return fmt::format("= {} is outside {} to {}", value.dump(), field.min, field.max);
}

std::string SettingsSchema::Closest(std::string_view name) const {
    const std::string lower = Lower(name);
    const Field* best = nullptr;
    size_t bestDistance = 0;
    for (const Field& field : fields_) {
        size_t distance = Distance(lower, Lower(field.name));
        // The strict comparison lets the field added first win a tie. Case is ignored here but not
        // in Find, so a name wrong only in its capitals has distance 0 and is suggested.
        if (!best || distance < bestDistance) {
            best = &field;
            bestDistance = distance;
        }
    }
    // Beyond a few edits the names are merely different, not misspelt.
    if (!best || bestDistance > std::max<size_t>(2, name.size() / 5)) return {};
    return best->name;
}

nlohmann::json SettingsSchema::Check(const nlohmann::json& settings, std::string_view source,
                                     const nlohmann::json& kept) const {
    nlohmann::json accepted = nlohmann::json::object();
    // Settings that are not an object give an empty result without a log line.
    if (!settings.is_object()) return accepted;
    for (const auto& [name, value] : settings.items()) {
        const Field* field = Find(name);
        if (!field) {
            std::string closest = Closest(name);
            Log::Write(level_, closest.empty()
                                   ? fmt::format("{}: \"{}\": unknown field \"{}\"; ignored", owner_, source, name)
                                   : fmt::format("{}: \"{}\": unknown field \"{}\" (did you mean \"{}\"?); ignored",
                                                 owner_, source, name, closest));
            continue;
        }
        std::string problem = Problem(*field, value);
        if (problem.empty()) {
            accepted[name] = value;
            continue;
        }
        std::string keeping = "the default";
        // The secret test comes before the look into kept, so the value that stays is not printed
        // either.
        if (field->secret) keeping = "its value";
        else if (kept.is_object() && kept.contains(name)) keeping = kept[name].dump();
        Log::Write(level_, fmt::format("{}: \"{}\": field {} {}; keeping {}", owner_, source, name, problem, keeping));
    }
    return accepted;
}

}  // namespace engine
