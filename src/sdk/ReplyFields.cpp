/*
 * Reads one named field of a reply as a number or a text, giving nullopt when it cannot, so that
 * callers can keep their defaults.
 */
#include "sdk/ReplyFields.h"

#include <charconv>

namespace VoreloSDK {

std::optional<std::int64_t> ReplyInt(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return std::nullopt;
    auto found = object.find(name);
    if (found == object.end()) return std::nullopt;
    if (found->is_number_integer()) return found->get<std::int64_t>();
    // Drops the fraction: 3.9 becomes 3 and -3.9 becomes -3.
    if (found->is_number_float()) return static_cast<std::int64_t>(found->get<double>());
    if (found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "12" gives 12, while "12a", " 12" and "" give nullopt.
        if (error == std::errc{} && end == text.data() + text.size()) return value;
    }
    return std::nullopt;
}

std::optional<std::string> ReplyText(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return std::nullopt;
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    // Other kinds become their JSON text, so 12 gives "12" and true gives "true".
    return found->dump();
}

}  // namespace VoreloSDK
