/*
 * Packs a JSON object into text through three layers and unpacks it again. Write dumps the JSON,
 * compresses it and encodes the bytes; Read undoes the layers in reverse and stops at the first
 * that fails, each with its own log line. The helpers keep no state between calls.
 */
#include "framework/SaveFile.h"

#include <array>

#include <zlib.h>

#include "engine/Log.h"

namespace VoreloFW {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int GzipWindow = 15 + 16;  // zlib's window bits plus 16: a gzip header and trailer

// Gives -1 for "=" as well, which is how Base64Decode refuses padding in a wrong place.
int Sextet(char c) {
    auto at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string SaveFile::Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned char keeps a byte above 127 from spreading its sign over the other
        // bits. "Ma" gives n = 0x4D6100, whose six-bit parts 19, 22 and 4 become "TWE", with "="
        // for the missing third byte.
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? Alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? Alphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::string> SaveFile::Base64Decode(std::string_view text) {
    // Empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Padding is counted in the last group only; an "=" in an earlier one fails in Sextet.
        int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (pad == 1 && text[i + 2] == '=') return std::nullopt;  // "=" then a digit
        std::uint32_t n = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            int value = Sextet(text[i + static_cast<std::size_t>(k)]);
            if (value < 0) return std::nullopt;
            n |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
        }
        out += static_cast<char>((n >> 16) & 255);
        // One "=" leaves two bytes and two leave one, so "TWE=" gives back "Ma".
        if (pad < 2) out += static_cast<char>((n >> 8) & 255);
        if (pad < 1) out += static_cast<char>(n & 255);
    }
    return out;
}

std::string SaveFile::Gzip(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindow, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked for after the set-up, so it covers the gzip wrapper too, and a single
    // deflate call with Z_FINISH has room for everything.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The bound is an upper limit; this cuts the string to the bytes written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> SaveFile::Gunzip(std::string_view bytes, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindow) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::array<char, 16384> chunk;
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.append(chunk.data(), chunk.size() - stream.avail_out);
        // Tested after each chunk, so the output passes the limit by at most one chunk before it
        // is refused. The error code here only ends the loop.
        if (out.size() > maxBytes) result = Z_MEM_ERROR;
        else if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) result = Z_BUF_ERROR;  // cut short
    }
    // Bytes left after the stream's end make the file invalid as well.
    bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

std::string SaveFile::Write(const std::string& key, const nlohmann::json& object) {
    nlohmann::json file = nlohmann::json::object();
    file[key] = object;
    return Base64Encode(Gzip(file.dump()));
}

std::optional<nlohmann::json> SaveFile::Read(const std::string& key, std::string_view base64) {
    auto packed = Base64Decode(base64);
    if (!packed) {
        engine::Log::Error("SaveFile: the save is not Base64 text ({} characters); not loaded", base64.size());
        return std::nullopt;
    }
    auto text = Gunzip(*packed);
    if (!text) {
        engine::Log::Error("SaveFile: the save is not a whole gzip stream; not loaded");
        return std::nullopt;
    }
    // Parsing with exceptions turned off returns a discarded value for bad JSON, which the next
    // line tests.
    auto file = nlohmann::json::parse(*text, nullptr, false);
    if (file.is_discarded() || !file.is_object() || !file.contains(key)) {
        engine::Log::Error("SaveFile: the save holds no \"{}\" object; not loaded", key);
        return std::nullopt;
    }
    return file[key];
}

}  // namespace VoreloFW
