#pragma once
// The file operations a save is made of, one call per step, so that tests can make any
// step fail (or stop, as a crash would) and check that the old or the new file survives.
// Reading a save file goes through here too, so that tests can make it fail to open.

#include <filesystem>
#include <memory>
#include <string>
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
    // The whole file; no_such_file_or_directory when there is none. The POSIX read unless
    // a layer replaces it, so that layers failing only writes need not pass it on.
    virtual std::error_code Read(const std::filesystem::path& file, std::string& bytes);

    static std::shared_ptr<FileLayer> System();  // POSIX files
};
