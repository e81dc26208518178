/*
 * Wraps POSIX file calls and reports failures as error codes, an empty code meaning success.
 * Together the calls allow a file to be replaced whole: write and sync a new file, close it,
 * rename it over the old one, then sync the folder.
 */
#include "data/FileLayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Call it right after the failure, before another call can change `errno`.
std::error_code LastError() { return {errno, std::generic_category()}; }

class SystemFileLayer final : public FileLayer {
public:
    std::error_code Create(const std::filesystem::path& file, Handle& handle) override {
        handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return handle < 0 ? LastError() : std::error_code{};
    }

    std::error_code Write(Handle handle, std::string_view bytes) override {
        while (!bytes.empty()) {
            // A write may take only part of the bytes or be interrupted by a signal, so the loop
            // continues with whatever is left.
            ssize_t written = ::write(handle, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return LastError();
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return {};
    }

    std::error_code Sync(Handle handle) override { return ::fsync(handle) != 0 ? LastError() : std::error_code{}; }

    std::error_code Close(Handle handle) override { return ::close(handle) != 0 ? LastError() : std::error_code{}; }

    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) != 0 ? LastError() : std::error_code{};
    }

    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        // A rename is lasting only once the folder is synced too. An empty path means the current
        // folder.
        int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return LastError();
        // The error is captured before `close`, which could overwrite `errno`.
        std::error_code error = ::fsync(fd) != 0 ? LastError() : std::error_code{};
        ::close(fd);
        return error;
    }

    std::error_code Remove(const std::filesystem::path& file) override {
        // A file that is already gone counts as removed.
        return ::unlink(file.c_str()) != 0 && errno != ENOENT ? LastError() : std::error_code{};
    }
};

}  // namespace

std::error_code FileLayer::Read(const std::filesystem::path& file, std::string& bytes) {
    bytes.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = LastError();
            // A failed read returns no partial contents.
            bytes.clear();
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return error;
}

std::shared_ptr<FileLayer> FileLayer::System() {
    // Created on first use and shared by all callers.
    static auto layer = std::make_shared<SystemFileLayer>();
    return layer;
}
