#pragma once
// A widget's event (a button's click, a slider's value change): listeners are added and
// removed by the id AddListener returns, and run in the order they were added. A listener
// may add or remove listeners while the event runs; changes apply from the next Invoke.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class WidgetEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) {
        auto snapshot = listeners_;
        for (auto& entry : snapshot)
            if (entry.listener) entry.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
