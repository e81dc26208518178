/*
 * Owns the node tree and moves components through awake, enable, start, update, disable and
 * destroy as nodes switch on and off. Flags on each component record how far it has come. Enable
 * queues new components, RunPendingStarts moves them into the ordered update list, and the update
 * steps walk that list. Destroyed objects leave the tree at once but are kept in holding lists
 * until Compact has removed the raw pointers to them. Exceptions from hooks are logged by Guard
 * and go no further.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// The root is switched on by hand: RefreshActivity takes a node without a parent as inactive, and
// no top-level node could become active under an inactive root.
Scene::Scene() : root_(new Node(*this, "")) { root_->activeInHierarchy_ = true; }

Scene::~Scene() {
    // Destroy hooks run first, so tweens they start are still killed below, and routines stopped
    // since the last compaction are still freed.
    DestroyAll();
    tweens_.KillAll();
    routines_.Sweep();
}

Scene* Scene::Active() {
    Engine* engine = Engine::Current();
    return engine ? engine->scene_.get() : nullptr;  // none while the engine tears it down
}

// ---------------------------------------------------------------- tree

Node* Scene::CreateNode(std::string name, Node* parent) {
    Node* owner = parent ? parent : root_.get();
    auto node = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node* raw = node.get();
    raw->parent_ = owner;
    owner->children_.push_back(std::move(node));
    RefreshActivity(raw);
    return raw;
}

Node* Scene::Find(std::string_view path) const { return root_->Find(path); }

const std::vector<std::unique_ptr<Node>>& Scene::RootNodes() const { return root_->Children(); }

int Scene::NodeCount() const {
    int count = 0;
    auto walk = [&](auto& self, const Node* n) -> void {
        for (auto& c : n->Children()) {
            ++count;
            self(self, c.get());
        }
    };
    walk(walk, root_.get());
    return count;
}

// ---------------------------------------------------------------- life cycle

template <class F>
void Scene::Guard(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(fmt::format("{}.{} on \"{}\": {}", c->ClassName().empty() ? "Component" : c->ClassName(), hook,
                                   c->node_ ? c->node_->Path() : std::string(), e.what()));
    } catch (...) {
        Log::Exception(fmt::format("{}.{}: unknown exception", c->ClassName(), hook));
    }
}

void Scene::Attach(Component* c) {
    c->creationOrder_ = nextCreationOrder_++;
    if (c->node_->activeInHierarchy_) {
        Awaken(c);
        // Awake may have disabled or destroyed the component or switched off its node, so all
        // three are tested after it.
        if (c->enabled_ && c->node_->activeInHierarchy_ && !c->destroyed_) Enable(c);
    }
}

// Runs Awake at most once per component. The flag goes up before the hook, so activity changes
// made inside Awake cannot run it again.
void Scene::Awaken(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    c->awoken_ = true;
    Guard(c, "Awake", [c] { c->Awake(); });
}

void Scene::Enable(Component* c) {
    if (c->enableDelivered_ || c->destroyed_) return;
    c->enableDelivered_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
    // OnEnable may have disabled the component. startQueued_ keeps a component from standing twice
    // in the queue when it is switched off and on before its start.
    if (!c->started_ && !c->startQueued_ && c->enableDelivered_) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
    }
}

void Scene::Disable(Component* c) {
    // No OnDisable without an earlier OnEnable. A start still in the queue stays there, and
    // RunPendingStarts drops it if the component is still off.
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    routines_.StopAll(c);
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

// Recomputes one node's state from its own switch, its parent and its life, and runs hooks just on
// a change.
void Scene::RefreshActivity(Node* node) {
    bool parentActive = node->parent_ && node->parent_->activeInHierarchy_;
    bool active = node->activeSelf_ && parentActive && node->life_->alive;
    if (active == node->activeInHierarchy_) return;
    if (active)
        Activate(node);
    else
        Deactivate(node);
}

void Scene::Activate(Node* node) {
    node->activeInHierarchy_ = true;
    // Loops by index, since a hook may add components or children and move the vectors' storage.
    for (size_t i = 0; i < node->components_.size(); ++i) {
        Component* c = node->components_[i].get();
        if (c->destroyed_) continue;
        Awaken(c);
        if (!node->activeInHierarchy_) return;  // a hook switched the node off again
        if (c->enabled_) Enable(c);
        if (!node->activeInHierarchy_) return;
    }
    for (size_t i = 0; i < node->children_.size(); ++i) {
        Node* child = node->children_[i].get();
        if (child->activeSelf_ && !child->activeInHierarchy_) Activate(child);
        if (!node->activeInHierarchy_) return;
    }
}

// Hooks run from the node down to its children. A hook that switches the node on again ends this
// pass, since the rest would undo the new activation.
void Scene::Deactivate(Node* node) {
    node->activeInHierarchy_ = false;
    for (size_t i = 0; i < node->components_.size(); ++i) {
        Disable(node->components_[i].get());
        if (node->activeInHierarchy_) return;
    }
    for (size_t i = 0; i < node->children_.size(); ++i) {
        Node* child = node->children_[i].get();
        if (child->activeInHierarchy_) Deactivate(child);
        if (node->activeInHierarchy_) return;
    }
}

// ---------------------------------------------------------------- destruction

void Scene::Destroy(Node* node, float delaySeconds) {
    if (!node || node == root_.get() || !node->life_->alive) return;
    if (delaySeconds > 0) {
        // The due time is in game time, so a pause postpones it. destroying_ stays unset, so a
        // plain Destroy can still take the node sooner.
        timedDestroys_.push_back({node->Ref(), Time::GameTime() + delaySeconds});
        return;
    }
    if (node->destroying_) return;
    node->destroying_ = true;
    pendingDestroys_.push_back(node->Ref());
}

void Scene::DestroyImmediate(Node* node) {
    if (!node || node == root_.get()) return;
    DestroyNow(node);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    pendingComponentDestroys_.push_back(c->SelfRef());
}

void Scene::DestroyImmediate(Component* c) {
    if (c) DestroyNow(c);
}

void Scene::DestroyAll() {
    tearingDown_ = true;
    while (!root_->children_.empty()) DestroyNow(root_->children_.front().get());
    RunDeferredDestroys();
    tearingDown_ = false;
}

void Scene::CallDestroyHooks(Node* node) {
    for (size_t i = 0; i < node->components_.size(); ++i) {
        Component* c = node->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        routines_.StopAll(c);
        // Components on nodes that were never active get no OnDestroy, as they had no Awake.
        if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    for (size_t i = 0; i < node->children_.size(); ++i) CallDestroyHooks(node->children_[i].get());
}

// Runs after the hooks, so it also covers components and children they added to the dying subtree.
void Scene::MarkDestroyed(Node* node) {
    node->life_->alive = false;
    node->destroying_ = true;
    for (auto& c : node->components_) {
        c->destroyed_ = true;
        c->life_->alive = false;
    }
    for (auto& child : node->children_) MarkDestroyed(child.get());
}

void Scene::DestroyNow(Node* node) {
    if (!node->life_->alive || !node->parent_) return;
    node->life_->alive = false;  // refuse re-entry from the hooks below
    if (node->activeInHierarchy_) Deactivate(node);
    CallDestroyHooks(node);
    MarkDestroyed(node);
    Node* parent = node->parent_;
    auto& siblings = parent->children_;
    // Looked up after the hooks, which may have added or removed siblings and so moved its
    // position.
    auto it = std::find_if(siblings.begin(), siblings.end(), [node](auto& p) { return p.get() == node; });
    if (it != siblings.end()) {
        // Keeps the memory until Compact, since the call may come from one of this node's own
        // hooks.
        deadNodes_.push_back(std::move(*it));
        siblings.erase(it);
    }
    node->parent_ = nullptr;
    anyDestroyed_ = true;
}

void Scene::DestroyNow(Component* c) {
    if (c->destroyed_) return;
    Disable(c);
    c->destroyed_ = true;
    routines_.StopAll(c);
    if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->life_->alive = false;
    auto& list = c->node_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        deadComponents_.push_back(std::move(*it));
        list.erase(it);
    }
    anyDestroyed_ = true;
}

double Scene::SecondsUntilDue() const {
    if (!pendingStarts_.empty() || tweens_.AnyDue() || !pendingDestroys_.empty() ||
        !pendingComponentDestroys_.empty())
        return 0;
    double due = routines_.SecondsUntilDue();
    // Game seconds become real ones: due at 12, now 9, scale 0.5 gives 6. While paused, timed
    // destroys set no limit.
    if (Time::TimeScale() > 0)
        for (const TimedDestroy& d : timedDestroys_)
            due = std::min(due, std::max(0.0, (d.at - Time::GameTime()) / Time::TimeScale()));
    return due;
}

void Scene::RunDeferredDestroys() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        // The tolerance absorbs rounding: an entry for 2.5 is already due at game time 2.499995.
        // Entries whose node is gone are dropped here too.
        if (!timedDestroys_[i].node || Time::GameTime() + 1e-5 >= timedDestroys_[i].at) {
            if (Node* n = timedDestroys_[i].node.Get()) Destroy(n);
            // The last entry fills the gap, so i stays put and that entry is looked at next.
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Destroy steps may destroy more; those go in this same step.
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // The size is read on each turn: a destroy step may append to this list while it is
        // walked.
        for (size_t i = 0; i < pendingComponentDestroys_.size(); ++i)
            if (Component* c = pendingComponentDestroys_[i].Get()) DestroyNow(c);
        pendingComponentDestroys_.clear();
        for (size_t i = 0; i < pendingDestroys_.size(); ++i)
            if (Node* n = pendingDestroys_[i].Get()) DestroyNow(n);
        pendingDestroys_.clear();
    }
    if (anyDestroyed_) Compact();
}

void Scene::Compact() {
    anyDestroyed_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(pendingStarts_, dead);
    std::erase_if(updatable_, dead);
    // Comes before the components are freed, so destructors of a routine's locals that use its
    // owner still find it in memory.
    routines_.Sweep();
    deadComponents_.clear();
    deadNodes_.clear();
}

// ---------------------------------------------------------------- application messages

// Targets are taken first (a handler may change the tree); a local list, since a handler
// may itself cause another message.
template <class F>
void Scene::SendMessage(const char* hook, F&& call) {
    std::vector<Ref<Component>> targets;
    ForEachComponent(root_.get(), [&](Component* c) {
        if (c->enableDelivered_) targets.push_back(c->SelfRef());
    });
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->enableDelivered_) Guard(c, hook, [&] { call(c); });
}

void Scene::SendApplicationFocus(bool hasFocus) {
    SendMessage("OnApplicationFocus", [hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Scene::SendApplicationPause(bool paused) {
    SendMessage("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
    SendMessage("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- frame steps

void Scene::RunPendingStarts() {
    // Components made during these Start calls wait for the next frame.
    starting_.swap(pendingStarts_);
    for (size_t i = 0; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (c->destroyed_ || c->started_) continue;
        c->startQueued_ = false;
        if (!c->enableDelivered_) continue;  // queued again when next enabled
        // Set before Start, so a component whose Start throws still counts as started and gets its
        // updates.
        c->started_ = true;
        // Update order first, then creation: with equal update orders, number 2 goes between 1 and
        // 3.
        auto at = std::upper_bound(updatable_.begin(), updatable_.end(), c, [](Component* a, Component* b) {
            if (a->updateOrder_ != b->updateOrder_) return a->updateOrder_ < b->updateOrder_;
            return a->creationOrder_ < b->creationOrder_;
        });
        updatable_.insert(at, c);
        Guard(c, "Start", [c] { c->Start(); });
    }
    starting_.clear();
}

void Scene::RunFixedUpdates() {
    // Disabled components stay in the list, and destroyed ones do until Compact, so both flags are
    // tested at each call.
    for (size_t i = 0; i < updatable_.size(); ++i) {
        Component* c = updatable_[i];
        if (c->enableDelivered_ && !c->destroyed_) Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
}

void Scene::RunUpdates() {
    for (size_t i = 0; i < updatable_.size(); ++i) {
        Component* c = updatable_[i];
        if (c->enableDelivered_ && !c->destroyed_) Guard(c, "Update", [c] { c->Update(); });
    }
}

void Scene::RunLateUpdates() {
    for (size_t i = 0; i < updatable_.size(); ++i) {
        Component* c = updatable_[i];
        if (c->enableDelivered_ && !c->destroyed_) Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

}  // namespace engine
