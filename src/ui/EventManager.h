#pragma once
// The game's event bus: handlers registered under event names, raised at once with
// zero to three arguments, and the engine's main-thread queues (event names and
// callbacks, engine/MainThreadQueue.h) that other threads fill and the screen manager
// drains once per frame.
//
//   EventManager::AddEvent(EventName::LevelUp, this, &UIMain::LevelUp);
//   EventManager::AddEvent<int>(EventName::UseProp, this, &UIMain::UseProp);
//   EventManager::DispatchEvent(EventName::UseProp, 3);
//   EventManager::Dispatch([] { ... });            // from any thread
//
// A handler's identity is (receiving object, operation): a member function, or for a
// lambda its type. Objects are passed as pointers (ItemCube*). A change of the list
// being dispatched, a parameter mismatch or a handler's own error ends the dispatch
// with an exception that reaches the caller of DispatchEvent.

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>


class EventDispatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventManager {
public:
    using Callback = std::function<void()>;

    struct Identity {
        const void* receiver = nullptr;
        std::type_index operationType = typeid(void);
        unsigned char operation[2 * sizeof(void*)] = {};
        friend bool operator==(const Identity& a, const Identity& b) {
            return a.receiver == b.receiver && a.operationType == b.operationType &&
                   std::memcmp(a.operation, b.operation, sizeof a.operation) == 0;
        }
    };

    // A member function of `receiver`.
    template <class... Args, class R>
    static void AddEvent(std::string_view name, R* receiver, void (R::*operation)(Args...)) {
        Add(name, MakeHandler<Args...>(receiver, operation));
    }
    template <class... Args, class R>
    static void RemoveEvent(std::string_view name, R* receiver, void (R::*operation)(Args...)) {
        Remove(name, MemberIdentity(receiver, operation));
    }
    // A callable owned by `receiver`; the callable's type is the operation.
    template <class... Args, class F>
        requires std::is_invocable_v<F&, Args...>
    static void AddEvent(std::string_view name, const void* receiver, F callable) {
        Add(name, MakeHandler<Args...>(receiver, std::move(callable)));
    }
    template <class... Args, class F>
        requires std::is_invocable_v<F&, Args...>
    static void RemoveEvent(std::string_view name, const void* receiver, const F&) {
        Remove(name, CallableIdentity<F>(receiver));
    }
    static void RemoveAllEvents();

    template <class... Args>
    static void DispatchEvent(std::string_view name, Args... args);

    static void MainThreadDispatchEvent(std::string name);  // any thread
    static void Dispatch(Callback callback);               // any thread
    static void MainThreadCall();                          // main thread, once per frame

    // For tests and tools.
    static int HandlerCount(std::string_view name);
    static bool HasEvent(std::string_view name);
    static void ClearQueues();

private:
    struct Handler {
        Identity identity;
        std::type_index signature = typeid(void);
        std::shared_ptr<void> call;  // a std::function<void(Args...)> of `signature`
    };
    struct List {
        std::vector<Handler> handlers;
        unsigned version = 0;
    };

    template <class... Args>
    static std::type_index Signature() { return typeid(std::tuple<std::decay_t<Args>...>); }

    template <class R, class M>
    static Identity MemberIdentity(R* receiver, M operation) {
        static_assert(sizeof(M) <= sizeof(Identity::operation));
        Identity id;
        id.receiver = receiver;
        id.operationType = typeid(M);
        std::memcpy(id.operation, &operation, sizeof(M));
        return id;
    }
    template <class F>
    static Identity CallableIdentity(const void* receiver) {
        Identity id;
        id.receiver = receiver;
        id.operationType = typeid(F);
        return id;
    }
    template <class... Args, class R, class M>
    static Handler MakeHandler(R* receiver, M operation) {
        auto fn = std::make_shared<std::function<void(std::decay_t<Args>...)>>(
            [receiver, operation](std::decay_t<Args>... a) { (receiver->*operation)(a...); });
        return Handler{MemberIdentity(receiver, operation), Signature<Args...>(), fn};
    }
    template <class... Args, class F>
    static Handler MakeHandler(const void* receiver, F callable) {
        auto fn = std::make_shared<std::function<void(std::decay_t<Args>...)>>(std::move(callable));
        return Handler{CallableIdentity<F>(receiver), Signature<Args...>(), fn};
    }

    static void Add(std::string_view name, Handler handler);
    static void Remove(std::string_view name, const Identity& identity);
    static std::shared_ptr<List> Find(std::string_view name);
    [[noreturn]] static void ThrowChanged(std::string_view name);
    [[noreturn]] static void ThrowMismatch(std::string_view name, size_t index);
};

template <class... Args>
void EventManager::DispatchEvent(std::string_view name, Args... args) {
    std::shared_ptr<List> list = Find(name);  // kept alive for this walk, as RemoveAllEvents promises
    if (!list) return;
    const unsigned version = list->version;
    const auto signature = Signature<Args...>();
    for (size_t i = 0; i < list->handlers.size(); ++i) {
        // Copied: the handler may remove itself while it runs.
        Handler handler = list->handlers[i];
        if (handler.signature != signature) ThrowMismatch(name, i);
        (*static_cast<std::function<void(std::decay_t<Args>...)>*>(handler.call.get()))(args...);
        if (list->version != version) ThrowChanged(name);
    }
}

