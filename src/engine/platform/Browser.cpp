// The platform layer in the browser: frames from the browser's animation frames, the data
// folder kept in IndexedDB (mounted and loaded by the page before the game starts).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

#include "engine/Log.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Storage.h"

namespace engine::platform {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

void OneFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    auto done = std::move(loop->done);
    delete loop;
    done();
}

struct SyncState {
    long long asked = 0;    // writes asked to be kept
    long long kept = 0;     // the last of them a completed sync holds
    long long syncing = 0;  // what the sync under way holds; 0: none
};
SyncState g_sync;

void StartSync();

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void morvanta_sync_done(int failed) {
    if (failed) Log::Error("Storage: the data folder could not be kept in the browser's storage (IndexedDB)");
    else g_sync.kept = g_sync.syncing;
    g_sync.syncing = 0;
    if (g_sync.asked > g_sync.kept && !failed) StartSync();
}

// For the page: 1 once every save so far is in IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE int morvanta_saves_kept() { return DataFolderKept() ? 1 : 0; }

namespace {

void StartSync() {
    g_sync.syncing = g_sync.asked;
    EM_ASM({
        FS.syncfs(false, function(error) {
            if (error) console.warn('morvanta: IndexedDB sync failed: ' + error);
            Module['_morvanta_sync_done'](error ? 1 : 0);
        });
    });
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> done) {
    // The loop outlives this call: with simulate_infinite_loop the caller's stack stays as it is.
    auto* loop = new Loop{std::move(frame), std::move(done)};
    emscripten_set_main_loop_arg(&OneFrame, loop, 0, 1);
}

void KeepDataFolder() {
    ++g_sync.asked;
    if (g_sync.syncing == 0) StartSync();
}

bool DataFolderKept() { return g_sync.syncing == 0 && g_sync.kept == g_sync.asked; }

}  // namespace engine::platform
#endif
