/*
 * Moves control between nested routines and decides when a wait is over. Awaiting a child links
 * the two promises and switches straight to the child; the child's end unlinks them and switches
 * back. Leaf follows those links to the innermost routine, whose promise Ready then judges.
 */
#include "engine/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
    Handle parent = done.promise().parent;
    // A routine without a parent hands control back to whoever resumed it.
    if (!parent) return std::noop_coroutine();
    // Cleared so that Leaf stops at the parent. The child's frame lives on until its ChildAwaiter
    // is destroyed, because await_resume still reads the exception from it.
    parent.promise().child = {};
    parent.promise().wait = Wait::None;
    return parent;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    parent.promise().child = child;
    parent.promise().wait = Wait::Child;
    return child;  // the child runs at once, up to its own first wait
}

void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Routine::Handle Routine::Leaf(Handle root) {
    Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

bool Routine::Ready(const promise_type& p, Wait phase) {
    // Every wait ends in a later frame than it began, as a yielded wait does on the platform.
    if (phase == Wait::EndOfFrame) return p.wait == Wait::EndOfFrame;
    if (p.wait == Wait::EndOfFrame || p.wait == Wait::Child) return false;
    // A timed wait begun in frame 10 is first tested in frame 11, even one of zero seconds.
    if (Time::FrameCount() <= p.frame && p.wait != Wait::None) return false;
    switch (p.wait) {
        case Wait::None: return true;
        // The small margin keeps rounding in the sum from costing an extra frame.
        case Wait::GameTime: return Time::GameTime() + 1e-5 >= p.until;
        case Wait::RealTime: return Time::RealtimeSinceStartup() + 1e-5 >= p.until;
        case Wait::NextFrame: return true;
        case Wait::Until: return !p.condition || (*p.condition)();
        default: return false;
    }
}

}  // namespace engine
