#pragma once
// The base of everything that lives on a node. The life cycle arrives through typed
// virtual hooks, called by the scene after its own bookkeeping:
//   Awake      once, when the node is first active in the hierarchy
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the first Update, in a later frame than Awake
//   Update, LateUpdate every frame; FixedUpdate at the fixed step
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when destroyed, if Awake ran
// Application messages (focus, pause, quit) reach every active and enabled component.
// A hook that throws is logged as an exception and the frame goes on.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Node;
class TemplateContext;

// Lower orders update first, equal orders in creation order. The screen manager
// takes UpdateOrder::First so that it runs before every other component.
// Kinds the frame's walks look for. A class that has one sets its bit in its constructor
// and names itself in KindOf, and Node::GetComponent finds it by the bit, with no
// dynamic_cast (which costs type-name comparisons, once per component and per walk).
namespace ComponentKind {
inline constexpr unsigned Canvas = 1u << 0;
inline constexpr unsigned Graphic = 1u << 1;
inline constexpr unsigned Text = 1u << 2;
inline constexpr unsigned CanvasGroup = 1u << 3;
inline constexpr unsigned RectMask2D = 1u << 4;
inline constexpr unsigned LayoutGroup = 1u << 5;
inline constexpr unsigned ContentSizeFitter = 1u << 6;
}  // namespace ComponentKind

// T has a kind of its own (not only one inherited from a base).
template <class T>
concept KindedComponent = requires {
    T::kKind;
    typename T::KindOf;
} && std::is_same_v<typename T::KindOf, T>;

namespace UpdateOrder {
inline constexpr int First = -1000;
inline constexpr int Default = 0;
}  // namespace UpdateOrder

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Node* node() const { return node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    // The registered class name ("UIMain"), or empty for an unregistered class.
    std::string_view ClassName() const;
    template <class T = Component>
    Ref<T> SelfRef() { return Ref<T>(dynamic_cast<T*>(this), life_); }

    // Reads this component's settings from its template entry. Node settings are paths
    // relative to the template's root, resolved through the context. Called once, after
    // the whole template is built and before Awake.
    virtual void Configure(const nlohmann::json& settings, const TemplateContext& context);

    // Timed routines, owned by this component: they end when it is disabled or destroyed.
    RoutineId StartRoutine(Routine routine);
    RoutineId StartRoutine(std::string name, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutine(std::string_view name);  // every routine started under the name
    void StopAllRoutines();

    void Destroy();  // this component only, at the end of the frame
    void DestroyImmediate();

    int GetUpdateOrder() const { return updateOrder_; }
    unsigned Kinds() const { return kinds_; }
    bool Is(unsigned kind) const { return (kinds_ & kind) != 0; }

protected:
    void AddKind(unsigned kind) { kinds_ |= kind; }  // in the constructor, before it is attached

    // Call before the component starts (in the constructor or Awake) to change its place.
    void SetUpdateOrder(int order) { updateOrder_ = order; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class Node;

    Node* node_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    unsigned long long creationOrder_ = 0;
    int updateOrder_ = UpdateOrder::Default;
    unsigned kinds_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine

#include "engine/Node.h"
