#pragma once
// The scene: the tree of nodes, the life cycle of their components, and the scene's
// routines and tweens. Engine::Step calls the frame steps below in the frame's order.
//
// Sections: tree · destruction · finding components · application messages · frame steps.
// Changing the tree during a step is safe: new components start in a later frame,
// destroyed ones are skipped and freed at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/RoutineRunner.h"
#include "engine/TweenRunner.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();  // destroys every node, running their destroy steps
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The current engine's scene (the one game code means); none outside any engine.
    static Scene* Active();

    // --- tree
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // "A/B/C" from the top-level nodes; inactive nodes are found too.
    Node* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<Node>>& RootNodes() const;
    int NodeCount() const;

    // --- destruction
    void Destroy(Node* node, float delaySeconds = 0);  // at the end of the frame (or later)
    void DestroyImmediate(Node* node);
    void Destroy(Component* component);
    void DestroyImmediate(Component* component);
    void DestroyAll();  // every node now; their disable and destroy steps run

    // --- finding components (every node, active or not)
    template <class T>
    T* FindComponent() const;
    template <class T>
    void FindComponents(std::vector<T*>& out) const;

    // --- application messages, to every active and enabled component
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // --- frame steps (Engine::Step calls these in order)
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunRoutines() { routines_.Run(); }
    void RunTweens(float deltaTime, float unscaledDeltaTime) { tweens_.Advance(deltaTime, unscaledDeltaTime); }
    void RunLateUpdates();
    void RunEndOfFrameRoutines() { routines_.RunEndOfFrame(); }
    void RunDeferredDestroys();

    // Seconds of real time until a frame has scheduled work here: starts, tweens, routines,
    // timed destroys (0: the next frame; infinity: nothing scheduled).
    double SecondsUntilDue() const;

    TweenRunner& Tweens() { return tweens_; }
    RoutineRunner& Routines() { return routines_; }

private:
    friend class Node;
    friend class Component;

    void Attach(Component* component);
    void RefreshActivity(Node* node);
    void Activate(Node* node);
    void Deactivate(Node* node);
    void Awaken(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void DestroyNow(Node* node);
    void DestroyNow(Component* c);
    void CallDestroyHooks(Node* node);
    void MarkDestroyed(Node* node);
    void Compact();
    template <class F>
    void ForEachComponent(const Node* node, F&& f) const;
    template <class F>
    void Guard(Component* c, const char* hook, F&& f);
    template <class F>
    void SendMessage(const char* hook, F&& call);

    std::unique_ptr<Node> root_;  // hidden parent of the top-level nodes
    TweenRunner tweens_;
    RoutineRunner routines_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> starting_;
    std::vector<Component*> updatable_;  // started components by (update order, creation order)
    std::vector<NodeRef> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    struct TimedDestroy {
        NodeRef node;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<Node>> deadNodes_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    unsigned long long nextCreationOrder_ = 1;
    bool anyDestroyed_ = false;
    bool tearingDown_ = false;
};

template <class F>
void Scene::ForEachComponent(const Node* node, F&& f) const {
    for (auto& c : node->Components())
        if (!c->IsDestroyed()) f(c.get());
    for (auto& child : node->Children()) ForEachComponent(child.get(), f);
}

template <class T>
T* Scene::FindComponent() const {
    T* found = nullptr;
    ForEachComponent(root_.get(), [&](Component* c) {
        if (!found) found = dynamic_cast<T*>(c);
    });
    return found;
}

template <class T>
void Scene::FindComponents(std::vector<T*>& out) const {
    ForEachComponent(root_.get(), [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
}

}  // namespace engine
