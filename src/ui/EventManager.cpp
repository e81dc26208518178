#include "ui/EventManager.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/Log.h"

namespace {

struct Queues {
    std::mutex lock;  // one lock for both queues, held only around single queue operations
    std::deque<std::string> events;
    std::deque<EventManager::Callback> callbacks;
};

Queues& MainThreadQueues() {
    static Queues queues;
    return queues;
}

}  // namespace


static std::map<std::string, std::shared_ptr<void>, std::less<>>& Events() {
    static std::map<std::string, std::shared_ptr<void>, std::less<>> events;
    return events;
}

std::shared_ptr<EventManager::List> EventManager::Find(std::string_view name) {
    auto& events = Events();
    auto it = events.find(name);
    return it == events.end() ? nullptr : std::static_pointer_cast<List>(it->second);
}

void EventManager::Add(std::string_view name, Handler handler) {
    auto& events = Events();
    auto it = events.find(name);
    if (it == events.end()) it = events.emplace(std::string(name), std::make_shared<List>()).first;
    auto list = std::static_pointer_cast<List>(it->second);
    list->handlers.push_back(std::move(handler));
    ++list->version;
}

void EventManager::Remove(std::string_view name, const Identity& identity) {
    auto& events = Events();
    auto it = events.find(name);
    if (it == events.end()) return;
    auto list = std::static_pointer_cast<List>(it->second);
    auto& handlers = list->handlers;
    for (auto h = handlers.begin(); h != handlers.end(); ++h)
        if (h->identity == identity) {
            handlers.erase(h);
            ++list->version;
            break;
        }
    if (handlers.empty()) events.erase(it);
}

void EventManager::RemoveAllEvents() { Events().clear(); }

int EventManager::HandlerCount(std::string_view name) {
    auto list = Find(name);
    return list ? static_cast<int>(list->handlers.size()) : 0;
}

bool EventManager::HasEvent(std::string_view name) { return Find(name) != nullptr; }

void EventManager::ThrowChanged(std::string_view name) {
    throw EventDispatchError("EventManager: the handlers of \"" + std::string(name) +
                             "\" changed during its dispatch");
}

void EventManager::ThrowMismatch(std::string_view name, size_t index) {
    throw EventDispatchError("EventManager: handler " + std::to_string(index) + " of \"" + std::string(name) +
                             "\" takes other parameters than the dispatch gives");
}

void EventManager::MainThreadDispatchEvent(std::string name) {
    auto& q = MainThreadQueues();
    std::lock_guard guard(q.lock);
    q.events.push_back(std::move(name));
}

void EventManager::Dispatch(Callback callback) {
    auto& q = MainThreadQueues();
    std::lock_guard guard(q.lock);
    q.callbacks.push_back(std::move(callback));
}

void EventManager::MainThreadCall() {
    auto& q = MainThreadQueues();
    for (int i = 0; i < 5; ++i) {
        std::string name;
        {
            std::lock_guard guard(q.lock);
            if (q.events.empty()) break;
            name = std::move(q.events.front());
            q.events.pop_front();
        }
        engine::Log::Info("执行主线程事件：" + name);
        DispatchEvent(name);
    }
    for (int i = 0; i < 5; ++i) {
        Callback callback;
        {
            std::lock_guard guard(q.lock);
            if (q.callbacks.empty()) break;
            callback = std::move(q.callbacks.front());
            q.callbacks.pop_front();
        }
        if (callback) callback();
    }
}

void EventManager::ClearQueues() {
    auto& q = MainThreadQueues();
    std::lock_guard guard(q.lock);
    q.events.clear();
    q.callbacks.clear();
}

