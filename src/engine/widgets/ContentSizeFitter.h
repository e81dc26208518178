#pragma once
// Sizes its node to its content's preferred size (a scroll list's content).
//
// Template settings: "horizontalFit", "verticalFit" ("Unconstrained", "MinSize", "PreferredSize").

#include "engine/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    static constexpr unsigned kKind = ComponentKind::ContentSizeFitter;
    using KindOf = ContentSizeFitter;
    ContentSizeFitter() { AddKind(kKind); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();  // sizes the node to its content's preferred size on the fitted axes
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;
};

}  // namespace engine
