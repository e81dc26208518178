// The platform layer on desktop: nothing between the game and the system.
#ifndef __EMSCRIPTEN__
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Storage.h"

namespace engine::platform {

void RunFrameLoop(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    done();
}

void KeepDataFolder() {}
bool DataFolderKept() { return true; }

}  // namespace engine::platform
#endif
