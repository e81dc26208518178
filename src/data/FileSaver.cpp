/*
 * Replaces save files whole, one at a time, from a queue. Save keeps the newest bytes of a path in
 * pending_ and its turn in order_, and a path stands in both or in neither, so the writer can take
 * the front path and rely on finding its bytes. On desktop Run writes on its own thread and shares
 * the queue under mutex_; in the browser WriteQueued drains the same queue on the main loop. Both
 * hand each file to WriteAtomically, and Flush returns once nothing is waiting or being written.
 */
#include "data/FileSaver.h"

#include "data/DataState.h"
#include "engine/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/MainThreadQueue.h"
#include "engine/platform/Storage.h"
#endif

FileSaver& FileSaver::Instance() { return DataState::Current().fileSaver; }

#ifdef __EMSCRIPTEN__
FileSaver::FileSaver(std::shared_ptr<FileLayer> layer) : layer_(std::move(layer)) {}

// A drain already posted to the main loop holds a copy of alive_, so it sees the false set here
// and returns before touching a destroyed member.
FileSaver::~FileSaver() {
    *alive_ = false;
    stopping_ = true;
    WriteQueued();
}

void FileSaver::Flush() { WriteQueued(); }

// What the writer thread does on desktop, in one go on the main loop.
void FileSaver::WriteQueued() {
    bool wrote = false;
    while (!order_.empty()) {
        std::filesystem::path file = std::move(order_.front());
        order_.pop_front();
        auto entry = pending_.find(file.string());
        std::string bytes = std::move(entry->second);
        pending_.erase(entry);
        std::error_code error = WriteAtomically(*layer_, file, bytes);
        if (error) {
            engine::Log::Error("FileSaver: cannot save \"{}\": {}", file.string(), error.message());
            ++failures_;
        }
        wrote = true;
    }
    if (wrote) engine::platform::KeepDataFolder();
}

void FileSaver::Run() {}
#else
FileSaver::FileSaver(std::shared_ptr<FileLayer> layer) : layer_(std::move(layer)) {
    writer_ = std::thread([this] { Run(); });
}

FileSaver::~FileSaver() {
    {
        // The flag changes under the mutex, or the writer could test its condition, miss the
        // wake-up and sleep on while join waits for it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
}
#endif

void FileSaver::Save(const std::filesystem::path& file, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        if (protected_.contains(file.string())) {
            if (refusedLogged_.insert(file.string()).second)
                engine::Log::Error("FileSaver: not saving \"{}\": the file there could not be read nor moved "
                                   "aside, and is not written over while the game runs",
                                   file.string());
            return;
        }
        // A path that is already waiting keeps its turn and only its bytes change: saves of A, B
        // and A again write the second A, then B.
        auto [entry, added] = pending_.try_emplace(file.string());
        entry->second = std::move(bytes);
        if (added) order_.push_back(file);
    }
#ifdef __EMSCRIPTEN__
    // One posted drain empties the whole queue, so saves made before it runs need no second one.
    if (drainPosted_) return;
    drainPosted_ = true;
    engine::MainThreadQueue::Current()->Post([this, alive = alive_] {
        if (!*alive) return;
        drainPosted_ = false;
        WriteQueued();
    });
#else
    wake_.notify_one();
#endif
}

#ifndef __EMSCRIPTEN__
void FileSaver::Flush() {
    std::unique_lock lock(mutex_);
    // The empty queue is not enough: the writer takes a path out before writing it, so the last
    // file may still be half done.
    idle_.wait(lock, [this] { return order_.empty() && !writing_; });
}
#endif

void FileSaver::SetFileLayer(std::shared_ptr<FileLayer> layer) {
    // Flush locks mutex_ itself, so it has to run before the lock below.
    Flush();
    std::lock_guard lock(mutex_);
    layer_ = std::move(layer);
}

std::shared_ptr<FileLayer> FileSaver::Layer() const {
    std::lock_guard lock(mutex_);
    return layer_;
}

void FileSaver::Protect(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    protected_.insert(file.string());
    if (pending_.erase(file.string()) == 0) return;
    std::erase(order_, file);
    // Dropping the last waiting save can fulfil Flush's condition with no write left to announce
    // it, so the waiters are woken here.
    if (order_.empty() && !writing_) idle_.notify_all();
}

std::vector<std::filesystem::path> FileSaver::ProtectedFiles() const {
    std::lock_guard lock(mutex_);
    return {protected_.begin(), protected_.end()};
}

int FileSaver::FailureCount() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

#ifndef __EMSCRIPTEN__
void FileSaver::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (order_.empty()) break;  // stopping, nothing left
        std::filesystem::path file = std::move(order_.front());
        order_.pop_front();
        auto entry = pending_.find(file.string());
        std::string bytes = std::move(entry->second);
        pending_.erase(entry);
        // An own reference keeps the layer alive while the mutex is released for the slow disk
        // work.
        auto layer = layer_;
        writing_ = true;
        lock.unlock();
        std::error_code error = WriteAtomically(*layer, file, bytes);
        if (error) engine::Log::Error("FileSaver: cannot save \"{}\": {}", file.string(), error.message());
        lock.lock();
        writing_ = false;
        if (error) ++failures_;
        if (order_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}
#endif

std::error_code FileSaver::WriteAtomically(FileLayer& layer, const std::filesystem::path& file,
                                           std::string_view bytes) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    FileLayer::Handle handle = -1;
    std::error_code error = layer.Create(temp, handle);
    if (error) return error;
    error = layer.Write(handle, bytes);
    if (!error) error = layer.Sync(handle);
    // The handle is closed even after a failed write or sync, and the first error is the one
    // returned.
    std::error_code closeError = layer.Close(handle);
    if (!error) error = closeError;
    if (!error) error = layer.Rename(temp, file);
    if (error) {
        layer.Remove(temp);
        return error;
    }
    // The rename is done; a failed folder flush only weakens durability, so it is not a failure.
    layer.SyncFolder(file.parent_path());
    return {};
}
