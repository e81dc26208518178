#pragma once
// A child's own sizes for the layout group above it, or its wish to be left out.
//
// Template settings: "ignoreLayout", "minWidth", "minHeight", "preferredWidth",
// "preferredHeight", "flexibleWidth", "flexibleHeight" (-1: unset).

#include "engine/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;
};

}  // namespace engine
