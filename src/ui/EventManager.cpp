/*
 * Keeps the handlers of named events in the current UiState, one shared list per name. Names and
 * callbacks can also be posted to the engine's main-thread queue, where they wait until
 * MainThreadCall drains them.
 */
#include "ui/EventManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "ui/UiState.h"

// The transparent comparator std::less<> lets find take a string_view without building a string.
static std::map<std::string, std::shared_ptr<void>, std::less<>>& Events() { return UiState::Current().events; }

std::shared_ptr<EventManager::List> EventManager::Find(std::string_view name) {
    auto& events = Events();
    auto it = events.find(name);
    // The map holds untyped pointers; this cast is valid because Add stores nothing but List
    // objects in it.
    return it == events.end() ? nullptr : std::static_pointer_cast<List>(it->second);
}

void EventManager::Add(std::string_view name, Handler handler) {
    auto& events = Events();
    auto it = events.find(name);
    if (it == events.end()) it = events.emplace(std::string(name), std::make_shared<List>()).first;
    auto list = std::static_pointer_cast<List>(it->second);
    list->handlers.push_back(std::move(handler));
    // Adding and removing both raise the version, so whoever holds the list can tell that it
    // changed.
    ++list->version;
}

void EventManager::Remove(std::string_view name, const Identity& identity) {
    auto& events = Events();
    auto it = events.find(name);
    if (it == events.end()) return;
    auto list = std::static_pointer_cast<List>(it->second);
    auto& handlers = list->handlers;
    // Removes the first match only: a handler added twice under one identity needs two removals.
    // The break also matters because erase invalidates the iterator.
    for (auto h = handlers.begin(); h != handlers.end(); ++h)
        if (h->identity == identity) {
            handlers.erase(h);
            ++list->version;
            break;
        }
    // An emptied list leaves the map, so HasEvent turns false; a caller still holding the shared
    // pointer keeps the list itself alive.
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

// The queues are the engine's hand-over to the main thread; the bus adds the drain's
// budget and dispatches the names.
void EventManager::MainThreadDispatchEvent(std::string name) {
    engine::MainThreadQueue::Current()->PostEvent(std::move(name));
}

void EventManager::Dispatch(Callback callback) { engine::MainThreadQueue::Current()->Post(std::move(callback)); }

void EventManager::MainThreadCall() {
    auto queue = engine::MainThreadQueue::Current();
    // At most five names go out per call: of seven queued, two wait for the next. Each is taken
    // off the queue before its handlers run.
    for (int i = 0; i < 5; ++i) {
        std::optional<std::string> name = queue->TakeEvent();
        if (!name) break;
        engine::Log::Info("执行主线程事件：" + *name);
        DispatchEvent(*name);
    }
    // Callbacks come after the names and have a budget of their own, so a full batch of events
    // does not use it up.
    queue->RunCallbacks(5);
}

void EventManager::ClearQueues() { engine::MainThreadQueue::Current()->Clear(); }
