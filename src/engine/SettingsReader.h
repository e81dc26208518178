#pragma once
// Reads a component's template settings into its fields, inside Component::Configure:
//
//   SettingsReader read(settings, context, GetNode(), "Image");
//   read.Read("fillAmount", fill_.amount);
//   if (Node* target = read.FindNode("target")) ...
//
// A key that is absent leaves the field as it is; a value of the wrong kind leaves it too
// and logs one line naming the template, the component, its node and the key.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class Node;
class TemplateContext;

class SettingsReader {
public:
    // `what` names the settings in log lines: the component class, or a part of its settings.
    SettingsReader(const nlohmann::json& settings, const TemplateContext& context, const Node& node, std::string_view what)
        : settings_(settings), context_(context), node_(node), what_(what) {}

    void Read(const char* key, bool& out) const;
    void Read(const char* key, int& out) const;
    void Read(const char* key, float& out) const;
    void Read(const char* key, std::string& out) const;
    void Read(const char* key, Vec2& out) const;   // [x, y]
    void Read(const char* key, Color& out) const;  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]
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
    // A node named by its path from the template's root; nullptr when absent, null or not found.
    Node* FindNode(const char* key) const;

    bool Has(const char* key) const { return Find(key) != nullptr; }
    const nlohmann::json* Find(const char* key) const;
    void Bad(const char* key, std::string_view expected) const;

private:
    const nlohmann::json& settings_;
    const TemplateContext& context_;
    const Node& node_;
    std::string_view what_;
};

}  // namespace engine
