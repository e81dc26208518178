#pragma once
// Clips everything below its node to the node's rectangle (its screen bounds), for
// drawing and for raycasts. Scroll lists put one on their viewport.

#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {
public:
    static constexpr unsigned kKind = ComponentKind::RectMask2D;
    using KindOf = RectMask2D;
    RectMask2D() { AddKind(kKind); }
    // Mask: the same clipping; its own graphic is drawn only with showMaskGraphic.
    bool showMaskGraphic = true;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;
};

}  // namespace engine
