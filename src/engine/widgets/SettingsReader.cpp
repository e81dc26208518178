/*
 * Copies template settings into fields when their JSON type fits. A missing key leaves its field
 * untouched without a message, so defaults stand, while an unfit value is logged through Bad with
 * the node's path.
 */
#include "engine/widgets/SettingsReader.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Graphic.h"

namespace engine {

const nlohmann::json* SettingsReader::Find(const char* key) const {
    if (!settings_.is_object()) return nullptr;
    auto it = settings_.find(key);
    // The pointer leads into settings_ and is good only as long as that JSON is.
    return it == settings_.end() ? nullptr : &*it;
}

void SettingsReader::Bad(const char* key, const char* expected) const {
    Log::Error("Template: {} on \"{}\": \"{}\" is {}, expected {}", className_, node_.Path(), key,
               Find(key) ? Find(key)->dump() : "missing", expected);
}

void SettingsReader::Read(const char* key, bool& out) const {
    // Both branches of ?: need one type, hence the cast of the assignment to void.
    if (auto* v = Find(key)) v->is_boolean() ? void(out = v->get<bool>()) : Bad(key, "true or false");
}

void SettingsReader::Read(const char* key, int& out) const {
    // 3 is accepted, but 3.0 is a floating-point value in JSON and is reported.
    if (auto* v = Find(key)) v->is_number_integer() ? void(out = v->get<int>()) : Bad(key, "a whole number");
}

void SettingsReader::Read(const char* key, float& out) const {
    // Whole numbers pass as well, so 2 is read as 2.0.
    if (auto* v = Find(key)) v->is_number() ? void(out = v->get<float>()) : Bad(key, "a number");
}

void SettingsReader::Read(const char* key, std::string& out) const {
    if (auto* v = Find(key)) v->is_string() ? void(out = v->get<std::string>()) : Bad(key, "a text");
}

void SettingsReader::Read(const char* key, Vec2& out) const {
    auto* v = Find(key);
    if (!v) return;
    // The size is tested first, so the elements indexed after it exist.
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    else
        Bad(key, "[x, y]");
}

void SettingsReader::Read(const char* key, Color& out) const {
    auto* v = Find(key);
    if (v && !ReadColor(*v, out)) Bad(key, "\"#RRGGBB[AA]\" or [r, g, b, a]");
}

}  // namespace engine
