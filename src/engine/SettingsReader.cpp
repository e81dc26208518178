/*
 * Turns entries of a JSON settings object into typed C++ values. Lookups go through Find, then a
 * kind check decides between converting the value and reporting it through Bad, so conversion is
 * not attempted on a mismatched value. Colors take a separate parser, and node paths are handed to
 * the template context, which resolves them inside the copy being configured.
 */
#include "engine/SettingsReader.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"

namespace engine {
namespace {

// Assigns out only once the whole value has parsed, so a failure halfway leaves the caller's color
// whole. Array components are taken as they are, neither clamped nor divided by 255.
bool ReadColor(const nlohmann::json& value, Color& out) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            c[i] = value[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!value.is_string()) return false;
    std::string text = value.get<std::string>();
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    uint32_t v = 0;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
    // from_chars stops at the first character that is not a hex digit, so "#12345G" parses five
    // digits and is refused because end falls short.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // Six digits get an opaque alpha: "#FF8000" becomes 0xFF8000FF, which unpacks to about (1,
    // 0.5, 0, 1).
    if (text.size() == 7) v = (v << 8) | 0xFF;
    out = {float(v >> 24) / 255.0f, float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f,
           float(v & 0xFF) / 255.0f};
    return true;
}

}  // namespace

const nlohmann::json* SettingsReader::Find(const char* key) const {
    if (!settings_.is_object()) return nullptr;
    auto it = settings_.find(key);
    return it == settings_.end() ? nullptr : &*it;
}

void SettingsReader::Bad(const char* key, std::string_view expected) const {
    Log::Error("Template: \"{}\" {} on \"{}\": \"{}\" is {}, expected {}", context_.Origin(), what_, node_.Path(), key,
               Find(key) ? Find(key)->dump() : "missing", expected);
}

void SettingsReader::Read(const char* key, bool& out) const {
    if (auto* v = Find(key)) v->is_boolean() ? void(out = v->get<bool>()) : Bad(key, "true or false");
}

void SettingsReader::Read(const char* key, int& out) const {
    // A value written 2.0 is a floating-point number in JSON terms and is refused here, while the
    // float overload accepts both 2 and 2.0.
    if (auto* v = Find(key)) v->is_number_integer() ? void(out = v->get<int>()) : Bad(key, "a whole number");
}

void SettingsReader::Read(const char* key, float& out) const {
    if (auto* v = Find(key)) v->is_number() ? void(out = v->get<float>()) : Bad(key, "a number");
}

void SettingsReader::Read(const char* key, std::string& out) const {
    if (auto* v = Find(key)) v->is_string() ? void(out = v->get<std::string>()) : Bad(key, "a text");
}

void SettingsReader::Read(const char* key, Vec2& out) const {
    auto* v = Find(key);
    if (!v) return;
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    else
        Bad(key, "[x, y]");
}

void SettingsReader::Read(const char* key, Color& out) const {
    auto* v = Find(key);
    if (v && !ReadColor(*v, out)) Bad(key, "\"#RRGGBB[AA]\" or [r, g, b, a]");
}

Node* SettingsReader::FindNode(const char* key) const {
    auto* v = Find(key);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_string()) {
        Bad(key, "a node path");
        return nullptr;
    }
    Node* found = context_.FindNode(v->get_ref<const std::string&>());
    if (!found) Bad(key, "the path of a node in the template");
    return found;
}

}  // namespace engine
