/*
 * Steps coroutines that belong to components, from Start through their waits until they end, throw
 * or are stopped. Run and RunEndOfFrame send each entry through Resume, which asks the innermost
 * routine whether its wait is over and resumes that one. Stopping and finishing just set a flag on
 * the entry and on the runner; Sweep later frees the frames. Entries therefore keep their index
 * while routine code runs, though their addresses may change.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineRunner::Start(Component* owner, std::string name, Routine routine) {
    Routine::Handle handle = routine.Release();
    // Id 0 stands for an empty routine; real ids begin at 1.
    if (!handle) return 0;
    RoutineId id = nextId_++;
    entries_.push_back(Entry{owner, std::move(name), handle, id, false});
    // A routine runs at once up to its first wait, as on the platform.
    Resume(entries_.size() - 1, Routine::Wait::None);
    // The id may already belong to a finished routine, for which IsRunning gives false.
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id && !e.stopped) e.stopped = anyStopped_ = true;
}

void RoutineRunner::Stop(const Component* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.owner == owner && e.name == name && !e.stopped) e.stopped = anyStopped_ = true;
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner && !e.stopped) e.stopped = anyStopped_ = true;
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

int RoutineRunner::Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

double RoutineRunner::SecondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) {
        if (e.stopped) continue;
        const auto& p = Routine::Leaf(e.handle).promise();
        switch (p.wait) {
            case Routine::Wait::GameTime:
                // Game seconds become real seconds: with until at 10, game time 4 and scale 2,
                // that is 3. On paused game time the routine sets no limit.
                if (Time::TimeScale() > 0) due = std::min(due, (p.until - Time::GameTime()) / Time::TimeScale());
                break;
            case Routine::Wait::RealTime: due = std::min(due, p.until - Time::RealtimeSinceStartup()); break;
            default: return 0;  // the next frame, its end, or a condition checked every frame
        }
    }
    return std::max(due, 0.0);
}

void RoutineRunner::Run() {
    size_t count = entries_.size();  // routines started during this step wait for the next frame
    for (size_t i = 0; i < count; ++i) Resume(i, Routine::Wait::None);
    Sweep();
}

void RoutineRunner::RunEndOfFrame() {
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) Resume(i, Routine::Wait::EndOfFrame);
    Sweep();
}

void RoutineRunner::Resume(size_t index, Routine::Wait phase) {
    Entry& entry = entries_[index];
    if (entry.stopped) return;
    Routine::Handle leaf = Routine::Leaf(entry.handle);
    // A leaf with no wait yet has nothing for Ready to judge, so the ordinary phase resumes it
    // directly. The end-of-frame phase does not.
    bool starting = phase == Routine::Wait::None && leaf.promise().wait == Routine::Wait::None;
    try {
        if (!starting && !Routine::Ready(leaf.promise(), phase)) return;
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("Routine \"{}\": wait condition threw: {}", entry.name, e.what()));
        entry.stopped = anyStopped_ = true;
        return;
    }
    Routine::Handle handle = entry.handle;
    // Makes a Sweep called from inside the routine return early, so that call destroys no frame
    // still in use.
    ++running_;
    leaf.resume();
    --running_;
    // `entry` may have moved: routines can start routines.
    Entry& after = entries_[index];
    auto& promise = handle.promise();
    // Looks at the outer routine, not the leaf: an inner routine that ends leaves the entry
    // running.
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            Log::Exception(fmt::format("Routine \"{}\": {}", after.name, e.what()));
        } catch (...) {
            Log::Exception(fmt::format("Routine \"{}\": unknown exception", after.name));
        }
        promise.exception = nullptr;
        after.stopped = anyStopped_ = true;
    } else if (handle.done()) {
        after.stopped = anyStopped_ = true;
    }
}

void RoutineRunner::Sweep() {
    if (!anyStopped_ || running_ > 0) return;
    // Cleared before the frames go, so a stop made by their destructors sets it again for the next
    // sweep.
    anyStopped_ = false;
    // Destroying a frame may run destructors that stop other routines: collect first.
    dead_.clear();
    std::erase_if(entries_, [&](Entry& e) {
        if (!e.stopped) return false;
        dead_.push_back(e.handle);
        return true;
    });
    for (auto h : dead_) h.destroy();
}

}  // namespace engine
