#include <SDL.h>

#include <chrono>
#include <thread>

#include "PresentationFixture.h"
#include "engine/MainThreadQueue.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"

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

// A window waiting for work (a minute here) wakes as soon as the SDK's worker hands a callback over.
TEST_F(WakeTest, AWaitForEventsEndsWhenAnotherThreadPosts) {
    Step();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        MainThreadQueue::Current()->Post([] {});
    });
    const auto start = std::chrono::steady_clock::now();
    presentation_->WaitForEvents(60);
    const auto waited = std::chrono::steady_clock::now() - start;
    poster.join();
    EXPECT_LT(waited, std::chrono::seconds(30)) << "the wait ran out instead of waking";
    EXPECT_EQ(QueuedUserEvents(), 1);
    Step();
}

// After a wait that ran out the next frame does not ask the display again, but what SDL
// queued meanwhile (here a key) still reaches the game in that frame.
TEST_F(WakeTest, AFrameAfterAWaitThatRanOutTakesWhatWasQueuedMeanwhile) {
    Step();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    presentation_->WaitForEvents(0.005);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_EQ(SDL_PeepEvents(&key, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

}  // namespace engine::test

namespace engine::test {
namespace {

// A minimised window pauses the game and silences it; restored, both come back.
TEST_F(PresentationTest, AMinimisedWindowIsPausedAndSilentUntilRestored) {
    auto pushWindowEvent = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    Step();
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    EXPECT_TRUE(engine_->IsPaused());
    EXPECT_TRUE(Audio::Device().Muted());
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Step();
    EXPECT_FALSE(engine_->IsPaused());
    EXPECT_FALSE(Audio::Device().Muted());
}

}  // namespace
}  // namespace engine::test
