/*
 * Keeps references to its member toggles and switches the others off when one goes on. Toggles
 * enter and leave through Toggle::SetGroup, and the rule against having none on is enforced in
 * Toggle::Set, which asks AnyTogglesOn.
 */
#include "engine/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    for (auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.push_back(toggle->SelfRef<Toggle>());
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Entries whose toggle no longer exists are dropped in the same pass. Removing the one toggle
    // that is on does not switch another on.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // The caller must already read as on, otherwise the last other toggle on could refuse to go
    // off.
    for (auto& t : toggles_)
        if (Toggle* other = t.Get(); other && other != toggle && other->IsOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

void ToggleGroup::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader(settings, context, GetNode(), "ToggleGroup").Read("allowSwitchOff", allowSwitchOff);
}

}  // namespace engine
