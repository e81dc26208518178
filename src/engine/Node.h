#pragma once
// A node of the scene tree: a name, a parent, children in sibling order (which is the
// drawing order), active flags, a rect transform and components.
//
// Sections: tree · activity · components · transform · destruction.
// Nodes are made by Scene::CreateNode, Node::AddChild or Template::Instantiate and owned
// by their parent; hold a NodeRef, not a Node*, across frames.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

namespace engine {

class Component;
class Scene;
class Template;

enum class WorldPositionStays { No, Yes };

class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Node* Parent() const;  // nullptr for a top-level node
    void SetParent(Node* parent, WorldPositionStays keep = WorldPositionStays::No);
    Node* AddChild(std::string name);  // a new active child at the last sibling place
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // "A/B/C" below this node, matching names exactly; inactive nodes are found too.
    Node* Find(std::string_view path) const;
    // The slash path from the top-level node down to this one.
    std::string Path() const;
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself, too
    Scene& GetScene() const { return *scene_; }

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Ambient: the motion of this branch is paced by its owner (a slow drift, blinking
    // lights), which asks for its own frames (Engine::WakeWithin, Pace); a change drawn
    // there does not by itself keep the loop stepping, as any other change does.
    bool Ambient() const { return ambient_; }
    void SetAmbient(bool ambient) { ambient_ = ambient; }

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    Component* GetComponent(std::string_view className) const;  // by registered class name
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Every kind any of its components has had (ComponentKind): a walk skips a node
    // without a bit at once.
    unsigned ComponentKinds() const { return kinds_; }

    // --- transform (rect data in `rect`; the helpers below convert)
    RectTransform rect;
    Vec2 Size() const;                  // the rectangle's size
    Rect LocalRect() const;             // the rectangle in local space
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 local);
    Vec3 Position() const;              // world
    void SetPosition(Vec3 world);
    float LocalRotation() const { return rect.localRotation; }
    void SetLocalRotation(float degrees) { rect.localRotation = degrees; }
    float Rotation() const;             // world, degrees about z
    void SetRotation(float degrees);
    Vec3 LocalScale() const { return rect.localScale; }
    void SetLocalScale(Vec3 scale) { rect.localScale = scale; }
    Vec3 LossyScale() const;
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
    Rect WorldRect() const;             // bounding box of the rectangle's corners in world space

    // --- destruction
    void Destroy();           // at the end of this frame
    void Destroy(float delaySeconds);
    void DestroyImmediate();  // now; refs report it gone at once
    bool IsDestroying() const { return destroying_; }
    NodeRef Ref() const { return NodeRef(const_cast<Node*>(this), life_); }

    // The template this node was made from, if any (lets a pool or Instantiate copy it).
    const std::shared_ptr<const Template>& Source() const { return source_; }
    void SetSource(std::shared_ptr<const Template> source) { source_ = std::move(source); }

private:
    friend class Scene;
    friend class Component;
    friend class ComponentRegistry;
    Node(Scene& scene, std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component);

    Scene* scene_;
    Node* parent_ = nullptr;
    std::string name_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    std::shared_ptr<const Template> source_;
    unsigned kinds_ = 0;
    bool ambient_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T>
T* Node::GetComponent() const {
    if constexpr (KindedComponent<T>) {
        if (!(kinds_ & T::kKind)) return nullptr;
        for (auto& c : components_)
            if (c->Is(T::kKind) && !c->IsDestroyed()) return static_cast<T*>(c.get());
    } else {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    }
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->Parent())
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if constexpr (KindedComponent<T>) {
            if (c->Is(T::kKind)) out.push_back(static_cast<T*>(c.get()));
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
