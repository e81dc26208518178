#pragma once
// Reads a component's template settings into its fields. A key that is absent leaves the
// field as it is; a value of the wrong kind logs one line naming the node and the key.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class Node;

class SettingsReader {
public:
    SettingsReader(const nlohmann::json& settings, const Node& node, std::string_view className)
        : settings_(settings), node_(node), className_(className) {}

    void Read(const char* key, bool& out) const;
    void Read(const char* key, int& out) const;
    void Read(const char* key, float& out) const;
    void Read(const char* key, std::string& out) const;
    void Read(const char* key, Vec2& out) const;  // [x, y]
    void Read(const char* key, Color& out) const;
    // An enumeration by member name.
    template <class E>
    void ReadEnum(const char* key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) const {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (v->is_string()) {
            for (auto& [name, value] : names)
                if (name == v->get_ref<const std::string&>()) {
                    out = value;
                    return;
                }
        }
        Bad(key, "one of the listed names");
    }
    bool Has(const char* key) const { return Find(key) != nullptr; }
    const nlohmann::json* Find(const char* key) const;
    void Bad(const char* key, const char* expected) const;

private:
    const nlohmann::json& settings_;
    const Node& node_;
    std::string_view className_;
};

}  // namespace engine
