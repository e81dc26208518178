#pragma once
// The scene's routines: each entry is a running routine, its owner and its name.
// Entries are stopped by marking and swept when no routine is running, so a routine
// may stop itself or its owner safely.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineId Start(Component* owner, std::string name, Routine routine);
    void Stop(RoutineId id);
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    int Count() const;
    // Seconds of real time until some routine can go on: 0 when one waits for a frame or a
    // condition, infinity when none waits (or only on paused game time).
    double SecondsUntilDue() const;

    void Run();            // the frame's routines step
    void RunEndOfFrame();  // routines waiting for the end of the frame
    void Sweep();          // frees stopped routines

private:
    struct Entry {
        const Component* owner = nullptr;
        std::string name;
        Routine::Handle handle{};
        RoutineId id = 0;
        bool stopped = false;
    };
    void Resume(size_t index, Routine::Wait phase);
    bool Finished(Entry& entry);

    std::vector<Entry> entries_;
    std::vector<Routine::Handle> dead_;
    RoutineId nextId_ = 1;
    int running_ = 0;
    bool anyStopped_ = false;
};

}  // namespace engine
