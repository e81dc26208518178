#pragma once
// Opacity and interactivity for a whole branch: alpha multiplies everything drawn below
// it, interactable=false makes its selectables inert, blocksRaycasts=false lets points
// through its graphics. ignoreParentGroups stops the groups above from applying.

#include "engine/Component.h"
#include "engine/Fadable.h"

namespace engine {

class CanvasGroup : public Component, public Fadable {
public:
    static constexpr unsigned kKind = ComponentKind::CanvasGroup;
    using KindOf = CanvasGroup;
    CanvasGroup() { AddKind(kKind); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

    // Whether the groups above a node (and on it) let it be used, and see points.
    static bool AllowsInteraction(const Node& node);
    static bool BlocksRaycasts(const Node& node);
};

}  // namespace engine
