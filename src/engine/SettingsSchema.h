#pragma once
// The fields a settings file may hold, checked before any is applied: each known field
// has a type and, for numbers, an allowed range; a secret field's value is never printed.
// Check() keeps the fields that fit and drops the rest with one log line each: an unknown
// field is named (with the known name it is closest to, for a misspelling), a value of the
// wrong type or out of its range is refused, and the caller's value stays. Values of
// unknown fields are never printed either: a misspelt key is still a key.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

class SettingsSchema {
public:
    enum class Type { Bool, Integer, Number, Text, List, Object, Any };

    struct Field {
        std::string name;
        Type type = Type::Any;
        double min = -std::numeric_limits<double>::infinity();
        double max = std::numeric_limits<double>::infinity();
        bool secret = false;
    };

    // `owner` starts each log line ("<owner>: \"<source>\": ...").
    explicit SettingsSchema(std::string owner, LogLevel level = LogLevel::Warning);

    SettingsSchema& Add(Field field);  // a second field of the same name replaces the first
    SettingsSchema& SetRange(std::string_view name, double min, double max);
    const Field* Find(std::string_view name) const;

    // The fields of `settings` (an object) that fit. `kept` holds the values that stay
    // when a field is refused, for the log line; absent ones are called "the default".
    nlohmann::json Check(const nlohmann::json& settings, std::string_view source,
                         const nlohmann::json& kept = nlohmann::json::object()) const;

    // Names that hold keys, tokens and passwords: "andAdjustToken", "andmintegral_appKey".
    static bool LooksSecret(std::string_view name);

private:
    std::string Problem(const Field& field, const nlohmann::json& value) const;
    std::string Closest(std::string_view name) const;

    std::string owner_;
    LogLevel level_;
    std::vector<Field> fields_;
};

}  // namespace engine
