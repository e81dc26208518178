#pragma once
// Timed routines: C++20 coroutines started on a component and owned by it.
//
//   Routine Blink(Node* n) {
//       co_await WaitForSeconds{0.5f};
//       n->SetActive(false);
//       co_await NextFrame{};
//   }
//   StartRoutine("blink", Blink(node));
//
// A started routine runs at once up to its first co_await, then resumes in the
// routines step of a later frame. Awaiting another Routine runs it inside the caller
// and resumes the caller when it ends. A routine ends with its component's disable
// or destruction, or when stopped; an exception it lets out is logged.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Time.h"

namespace engine {

using RoutineId = unsigned;  // 0 names no routine

struct WaitForSeconds { float seconds = 0; };          // game time (scaled)
struct WaitForSecondsRealtime { float seconds = 0; };  // real time, ignores the time scale
struct NextFrame {};
struct WaitForEndOfFrame {};                           // after this frame is drawn
struct WaitUntil { std::function<bool()> condition; };  // checked once per frame

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    enum class Wait { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Child };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle done) noexcept;
        void await_resume() const noexcept {}
    };

    template <class W>
    struct WaitAwaiter {
        W wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
        ~ChildAwaiter() { if (child) child.destroy(); }
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        WaitAwaiter<WaitForSeconds> await_transform(WaitForSeconds w) { return {w}; }
        WaitAwaiter<WaitForSecondsRealtime> await_transform(WaitForSecondsRealtime w) { return {w}; }
        WaitAwaiter<NextFrame> await_transform(NextFrame w) { return {w}; }
        WaitAwaiter<WaitForEndOfFrame> await_transform(WaitForEndOfFrame w) { return {w}; }
        WaitAwaiter<WaitUntil> await_transform(WaitUntil w) { return {std::move(w)}; }
        ChildAwaiter await_transform(Routine&& child) { return {child.Release()}; }

        Wait wait = Wait::None;
        double until = 0;
        long long frame = 0;  // the frame in which the wait began
        const std::function<bool()>* condition = nullptr;
        Handle parent{};
        Handle child{};
        std::exception_ptr exception;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // For the scheduler: the innermost routine that is waiting, and whether its wait is over.
    static Handle Leaf(Handle root);
    static bool Ready(const promise_type& leaf, Wait phase);

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

template <class W>
void Routine::WaitAwaiter<W>::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.frame = Time::FrameCount();
    p.condition = nullptr;
    if constexpr (std::is_same_v<W, WaitForSeconds>) {
        p.wait = Wait::GameTime;
        p.until = Time::GameTime() + wait.seconds;
    } else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) {
        p.wait = Wait::RealTime;
        p.until = Time::RealtimeSinceStartup() + wait.seconds;
    } else if constexpr (std::is_same_v<W, NextFrame>) {
        p.wait = Wait::NextFrame;
    } else if constexpr (std::is_same_v<W, WaitForEndOfFrame>) {
        p.wait = Wait::EndOfFrame;
    } else {
        p.wait = Wait::Until;
        p.condition = &wait.condition;
    }
}

}  // namespace engine
