#pragma once
// The cloud save's file: a JSON object holding the saved object under its key,
// gzip-compressed, and sent as Base64 text. The server stores the text unchanged, so the
// format is ours alone; Read refuses anything that does not decode, with a log line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace VoreloFW {

class SaveFile {
public:
    static constexpr std::size_t MaxUnpackedBytes = 16u << 20;  // a larger file is refused

    static std::string Write(const std::string& key, const nlohmann::json& object);
    // The object under key, or nothing when the text is not a save file holding it.
    static std::optional<nlohmann::json> Read(const std::string& key, std::string_view base64);

    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);
    static std::string Gzip(std::string_view bytes);
    static std::optional<std::string> Gunzip(std::string_view bytes, std::size_t maxBytes = MaxUnpackedBytes);
};

}  // namespace VoreloFW
