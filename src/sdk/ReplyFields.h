#pragma once
// Lenient readers of SDK server reply fields: numbers may come as numbers or as
// decimal text, texts as texts or numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace VoreloSDK {

std::optional<std::int64_t> ReplyInt(const nlohmann::json& object, std::string_view name);
std::optional<std::string> ReplyText(const nlohmann::json& object, std::string_view name);

}  // namespace VoreloSDK
