#pragma once
// Who drives the frames: on desktop a loop of our own; in the browser its animation frames
// (the call returns at once there and `frame` runs once a display refresh). `frame` returns
// false to stop; `done` then runs once.

#include <functional>

namespace engine::platform {

void RunFrameLoop(std::function<bool()> frame, std::function<void()> done);
// Whether the loop waits for work between frames itself (desktop) or the browser paces it.
constexpr bool kBrowserPacesFrames =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

}  // namespace engine::platform
