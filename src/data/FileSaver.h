#pragma once
// Crash-safe saving off the main thread. Save() only queues the bytes; one background
// writer writes each file as "<name>.tmp" in the same folder, flushes it to disk and
// renames it over the old file, in the order of the saves. A save of a file that is
// still waiting replaces the waiting bytes. A failed write logs one error and leaves the
// old file as it was. The writer finishes every pending save before the process exits.
// A protected file (one that could not be read nor moved aside) is never written: its
// saves are dropped for the rest of the run, so that the only copy of it stays whole.
// The browser build has no threads: the writes run on the main loop between frames (or at
// Flush), and each batch then asks the platform to keep the data folder (IndexedDB there).

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/FileLayer.h"

class FileSaver {
public:
    static FileSaver& Instance();

    explicit FileSaver(std::shared_ptr<FileLayer> layer = FileLayer::System());
    ~FileSaver();  // finishes pending saves
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    void Save(const std::filesystem::path& file, std::string bytes);
    void Flush();  // waits until every save queued so far is on disk (or has failed)

    void SetFileLayer(std::shared_ptr<FileLayer> layer);  // tests; flushes first
    std::shared_ptr<FileLayer> Layer() const;
    int FailureCount() const;

    // Drops any waiting save of `file` and every later one; the first dropped save logs.
    void Protect(const std::filesystem::path& file);
    std::vector<std::filesystem::path> ProtectedFiles() const;

    // The whole write-flush-rename of one file, on the calling thread.
    static std::error_code WriteAtomically(FileLayer& layer, const std::filesystem::path& file,
                                           std::string_view bytes);

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::filesystem::path> order_;
    std::unordered_map<std::string, std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    int failures_ = 0;
    std::unordered_set<std::string> protected_;
    std::unordered_set<std::string> refusedLogged_;
    std::shared_ptr<FileLayer> layer_;
    std::thread writer_;
#ifdef __EMSCRIPTEN__
    void WriteQueued();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool drainPosted_ = false;
#endif
};
