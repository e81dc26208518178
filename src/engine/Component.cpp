/*
 * Holds a component's own flags and passes the real work to the scene that owns its node:
 * life-cycle changes, routines and destruction. Without a node there is no scene to ask, so these
 * calls then do nothing, and starting a routine logs an error.
 */
#include "engine/Component.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

// The token is shared with the Refs made by SelfRef and can outlive the component, so they can
// still read that it is gone.
Component::~Component() { life_->alive = false; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Under an inactive node only the flag changes; no hook is due until the node becomes active.
    if (!node_ || destroyed_ || !node_->ActiveInHierarchy()) return;
    Scene& scene = node_->GetScene();
    if (enabled) {
        // Awaken comes before Enable because Awake must precede the first OnEnable.
        scene.Awaken(this);
        scene.Enable(this);
    } else {
        scene.Disable(this);
    }
}

// Reports the delivered state, not the flag: during Awake, Enabled() can be true while this is
// still false.
bool Component::IsActiveAndEnabled() const { return enableDelivered_ && !destroyed_; }

std::string_view Component::ClassName() const { return ComponentRegistry::NameOf(*this); }

void Component::Configure(const nlohmann::json&, const TemplateContext&) {}

RoutineId Component::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

RoutineId Component::StartRoutine(std::string name, Routine routine) {
    // Awake may start routines too: what counts is an active node and an enabled component.
    if (!node_ || destroyed_ || !enabled_ || !node_->ActiveInHierarchy()) {
        Log::Error("Component: cannot start routine \"{}\" on \"{}\": the component is not active", name,
                   node_ ? node_->Path() : std::string());
        // 0 stands for no routine started.
        return 0;
    }
    return node_->GetScene().Routines().Start(this, std::move(name), std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (node_) node_->GetScene().Routines().Stop(id);
}

void Component::StopRoutine(std::string_view name) {
    if (node_) node_->GetScene().Routines().Stop(this, name);
}

void Component::StopAllRoutines() {
    if (node_) node_->GetScene().Routines().StopAll(this);
}

void Component::Destroy() {
    if (node_) node_->GetScene().Destroy(this);
}

void Component::DestroyImmediate() {
    if (node_) node_->GetScene().DestroyImmediate(this);
}

}  // namespace engine
