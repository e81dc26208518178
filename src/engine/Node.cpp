/*
 * Implements a scene node: its place in the tree, its components and its rectangle's transform. A
 * node owns its children through its children list, and parent_ points back up; top-level nodes
 * hang under the scene's root, which Parent() hides. World values are not cached: they are worked
 * out through the parents at each call, so a change to rect shows at the next read. Changes of
 * activity, newly attached components and destruction are handed on to the scene.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() {
    // The body runs before members are destroyed, so the node and its components are all marked
    // dead before the first component goes.
    life_->alive = false;
    for (auto& c : components_) c->life_->alive = false;
}

// ---------------------------------------------------------------- tree

Node* Node::Parent() const {
    if (!parent_ || !parent_->parent_) return nullptr;  // the scene's hidden root is nobody's parent
    return parent_;
}

void Node::SetParent(Node* parent, WorldPositionStays keep) {
    Node* target = parent ? parent : scene_->root_.get();
    if (target == parent_ || !parent_) return;
    // IsChildOf also counts the node itself, so this refuses self-parenting as well as cycles.
    if (target->IsChildOf(this)) {
        Log::Error("Node: cannot move \"{}\" under its own descendant \"{}\"", Path(), target->Path());
        return;
    }
    // World values must be read before the node is relinked, since they are computed through the
    // old parent.
    Vec3 world = Position();
    float worldRotation = Rotation();
    Vec3 lossy = LossyScale();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = target;
    target->children_.push_back(std::move(self));
    if (keep == WorldPositionStays::Yes) {
        SetPosition(world);
        SetRotation(worldRotation);
        Vec3 parentScale = Parent() ? Parent()->LossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scaled 4 becomes a local 0.5. A zero parent scale
        // cannot be divided out, so the world value is stored as it is.
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        rect.localScale = {safe(lossy.x, parentScale.x), safe(lossy.y, parentScale.y), safe(lossy.z, parentScale.z)};
    }
    scene_->RefreshActivity(this);
}

Node* Node::AddChild(std::string name) { return scene_->CreateNode(std::move(name), this); }

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = SiblingIndex();
    // The target counts positions after the removal: in A B C D, moving A to 2 leaves B C D and
    // then gives B C A D.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows one name per slash, taking the first living child that matches at each level, without
// going back to try a later namesake. Inactive children match too, empty parts are skipped, and an
// empty path returns this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == part && child->life_->alive) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    if (!Parent()) return name_;
    return Parent()->Path() + "/" + name_;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// ---------------------------------------------------------------- activity

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->RefreshActivity(this);
}

// ---------------------------------------------------------------- components

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    kinds_ |= raw->kinds_;
    components_.push_back(std::move(component));
    // The back pointer, kinds and list entry are in place before the scene is told, so
    // GetComponent can already find the component during this call.
    scene_->Attach(raw);
    return raw;
}

Component* Node::GetComponent(std::string_view className) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->ClassName() == className) return c.get();
    return nullptr;
}

// ---------------------------------------------------------------- transform

Vec2 Node::Size() const {
    Node* parent = Parent();
    // A top-level node has no parent size, so its layout is computed against zero.
    return RectLayout::Size(rect, parent ? parent->Size() : Vec2{});
}

Rect Node::LocalRect() const { return RectLayout::LocalRect(rect, Size()); }

Vec3 Node::LocalPosition() const {
    Node* parent = Parent();
    if (!parent) return RectLayout::LocalPosition(rect, {}, {});
    return RectLayout::LocalPosition(rect, parent->Size(), parent->rect.pivot);
}

void Node::SetLocalPosition(Vec3 local) {
    Node* parent = Parent();
    if (!parent)
        RectLayout::SetLocalPosition(rect, local, {}, {});
    else
        RectLayout::SetLocalPosition(rect, local, parent->Size(), parent->rect.pivot);
}

Affine Node::LocalToWorld() const {
    Node* parent = Parent();
    Affine local = Affine::TRS(LocalPosition(), rect.localRotation, rect.localScale);
    return parent ? parent->LocalToWorld() * local : local;
}

Vec3 Node::Position() const {
    Node* parent = Parent();
    Vec3 local = LocalPosition();
    return parent ? parent->LocalToWorld().Apply(local) : local;
}

void Node::SetPosition(Vec3 world) {
    Node* parent = Parent();
    SetLocalPosition(parent ? parent->WorldToLocal().Apply(world) : world);
}

float Node::Rotation() const {
    float total = rect.localRotation;
    for (Node* p = Parent(); p; p = p->Parent()) total += p->rect.localRotation;
    return total;
}

// Inverse of Rotation(): 90 wanted under parents totalling 30 stores 60.
void Node::SetRotation(float degrees) {
    float parents = 0;
    for (Node* p = Parent(); p; p = p->Parent()) parents += p->rect.localRotation;
    rect.localRotation = degrees - parents;
}

// Multiplies scales axis by axis and ignores rotation, so it is only an approximation under
// rotated parents with unequal scales.
Vec3 Node::LossyScale() const {
    Vec3 s = rect.localScale;
    for (Node* p = Parent(); p; p = p->Parent()) s = {s.x * p->rect.localScale.x, s.y * p->rect.localScale.y, s.z * p->rect.localScale.z};
    return s;
}

// The axis-aligned box around the four transformed corners: an unscaled 10 by 4 rectangle turned
// 90 degrees yields 4 by 10.
Rect Node::WorldRect() const {
    Rect local = LocalRect();
    Affine m = LocalToWorld();
    Vec2 corners[4] = {{local.x, local.y},
                       {local.x + local.width, local.y},
                       {local.x, local.y + local.height},
                       {local.x + local.width, local.y + local.height}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : corners) {
        Vec2 w = m.Apply(c);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// ---------------------------------------------------------------- destruction

void Node::Destroy() { scene_->Destroy(this); }
void Node::Destroy(float delaySeconds) { scene_->Destroy(this, delaySeconds); }
void Node::DestroyImmediate() { scene_->DestroyImmediate(this); }

}  // namespace engine
