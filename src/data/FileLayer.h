#pragma once
// The file operations a save is made of, one call per step, so that tests can make any
// step fail (or stop, as a crash would) and check that the old or the new file survives.

#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

class FileLayer {
public:
    using Handle = int;

    virtual ~FileLayer() = default;
    virtual std::error_code Create(const std::filesystem::path& file, Handle& handle) = 0;  // truncates
    virtual std::error_code Write(Handle handle, std::string_view bytes) = 0;               // all of them
    virtual std::error_code Sync(Handle handle) = 0;
    virtual std::error_code Close(Handle handle) = 0;
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
    virtual std::error_code Remove(const std::filesystem::path& file) = 0;

    static std::shared_ptr<FileLayer> System();  // POSIX files
};
