#pragma once
// One clock for the client and the reference server, taken from the test: the client's
// engine clock is set (a noon, UTC, by default) and moves only with the frames; the server
// reads the same time through an atomic that a component of the scene refreshes every
// frame. No second, day or period boundary passes unless the test moves the clock. Each
// engine has a clock of its own: Follow (or Apply) sets a new engine's to the shared time.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "sdk/VoreloApp.h"

namespace sdktest {

class TestClock {
public:
    static constexpr std::int64_t Noon = 1772625600;  // 2026-03-04 12:00:00 UTC

    explicit TestClock(std::int64_t start = Noon) { Set(start); }
    ~TestClock() { engine::Clock::FollowSystem(); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Unix seconds, as the client reads them.
    std::int64_t Now() const { return VoreloSDK::VoreloApp::GetCurTime(); }
    void Set(std::int64_t unix) {
        engine::Clock::Set(engine::Clock::Now());
        engine::Clock::Advance(std::chrono::seconds(unix - Now()));
        Sync();
    }
    void Advance(std::chrono::seconds by) {
        engine::Clock::Advance(by);
        Sync();
    }
    // The client's clock alone moves (the server keeps its time until the next Sync).
    void AdvanceClientOnly(std::chrono::seconds by) { engine::Clock::Advance(by); }
    void Sync() { server_ = Now(); }

    // For ServerOptions::clock: safe to call from the server's threads.
    std::function<std::int64_t()> ServerClock() {
        return [this] { return server_.load(); };
    }
    // The current engine's clock set to the shared time.
    void Apply() { Set(server_.load()); }
    // Apply, then keep the server's time with the client's, frame by frame, while the scene
    // lives. Call with the scene's engine current.
    void Follow(engine::Scene& scene) {
        Apply();
        scene.CreateNode("TestClock")->AddComponent<Follower>(*this);
    }

private:
    struct Follower : engine::Component {
        explicit Follower(TestClock& clock) : clock_(clock) {}
        void Update() override { clock_.Sync(); }
        TestClock& clock_;
    };
    std::atomic<std::int64_t> server_{0};
};

}  // namespace sdktest
