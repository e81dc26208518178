#include <SDL.h>

#include <thread>

#include "PresentationFixture.h"
#include "engine/MainThreadQueue.h"

namespace engine::test {
namespace {

using WakeTest = PresentationTest;

int QueuedUserEvents() {
    SDL_Event events[8];
    return SDL_PeepEvents(events, 8, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT);
}

}  // namespace

// A loop that waits in SDL_WaitEvent must come back when another thread hands work over.
TEST_F(WakeTest, AHandOverFromAnotherThreadLeavesAnSdlEventThatAFrameThenConsumes) {
    Step();
    ASSERT_EQ(QueuedUserEvents(), 0);
    std::thread([] { MainThreadQueue::Current()->Post([] {}); }).join();
    EXPECT_EQ(QueuedUserEvents(), 1);
    EXPECT_EQ(SDL_WaitEventTimeout(nullptr, 0), 1);
    Step();
    EXPECT_EQ(QueuedUserEvents(), 0) << "the frame's input step takes it and ignores it";

    engine_->Shutdown();
    presentation_.reset();
    std::thread([] { MainThreadQueue::Current()->Post([] {}); }).join();
    EXPECT_EQ(QueuedUserEvents(), 0) << "a presentation that is gone wakes nothing";
}

}  // namespace engine::test
