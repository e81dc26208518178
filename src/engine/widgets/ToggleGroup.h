#pragma once
// A group of toggles of which at most one is on (none only with allowSwitchOff).
//
// Template settings: "allowSwitchOff".

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns the group's other toggles off.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
