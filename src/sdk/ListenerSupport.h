#pragma once
// What every SDK listener does with a call from an SDK thread: hand its delegates, with
// the received arguments, to the main thread through the engine's callback queue.

#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "sdk/MulticastDelegate.h"

namespace VoreloSDK::detail {

// The list is taken as it stands now; an empty list queues nothing.
template <class... Params, class... Values>
void HandToMainThread(const MulticastDelegate<Params...>& delegate, Values&&... values) {
    auto snapshot = delegate.Current();
    if (!snapshot) return;
    engine::MainThreadQueue::Current()->Post([snapshot, ... captured = std::decay_t<Values>(std::forward<Values>(values))] {
        MulticastDelegate<Params...>::Invoke(snapshot, captured...);
    });
}

// An SDK thread must survive whatever a listener throws: log it there and go on.
template <class Body>
void Guarded(std::string_view where, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        engine::Log::Exception(fmt::format("{}: {}", where, e.what()));
    } catch (...) {
        engine::Log::Exception(fmt::format("{}: unknown exception", where));
    }
}

constexpr const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace VoreloSDK::detail
