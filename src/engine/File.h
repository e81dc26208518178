#pragma once
// Whole-file reads. The result carries why a read failed, so that each caller writes its
// own log line (with its module prefix) and decides whether a missing file is a fault.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileRead {
    std::optional<std::string> bytes;  // the whole file, or nothing
    std::string error;                 // why there are no bytes: "no such file", "cannot read (...)"
    bool missing = false;              // the file does not exist (often expected: a first start)

    explicit operator bool() const { return bytes.has_value(); }
    const std::string& operator*() const { return *bytes; }
    std::string& operator*() { return *bytes; }
};

FileRead ReadFile(const std::filesystem::path& file);

}  // namespace engine
