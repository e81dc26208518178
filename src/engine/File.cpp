/*
 * Reads a whole file in binary and reports a failed check, open or read through the result's error
 * text.
 */
#include "engine/File.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

FileRead Failed(std::string error, bool missing = false) {
    FileRead result;
    result.error = std::move(error);
    result.missing = missing;
    return result;
}

}  // namespace

FileRead ReadFile(const std::filesystem::path& file) {
    std::error_code code;
    const auto status = std::filesystem::status(file, code);
    if (status.type() == std::filesystem::file_type::not_found) return Failed("no such file", true);
    if (std::filesystem::is_directory(status)) return Failed("a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failed(std::string("cannot open (") + std::strerror(errno) + ")");
    std::string bytes;
    // Only a regular file has a size to reserve by; a failed size query just costs reallocations.
    if (std::filesystem::is_regular_file(status)) {
        const auto size = std::filesystem::file_size(file, code);
        if (!code) bytes.reserve(static_cast<std::size_t>(size));
    }
    // A short last block makes read() fail yet still counts its bytes: 70000 bytes arrive as
    // 65536, then 4464, and the next pass counts 0 and ends.
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return Failed("cannot read");
    FileRead result;
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace engine
