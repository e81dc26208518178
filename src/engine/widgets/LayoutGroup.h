#pragma once
// The base of layout groups: they place their active children (a row, a column, a grid)
// in the widget system's layout step, after measuring from the leaves up.
//
// Template settings: "padding" [left, right, top, bottom], "childAlignment" (a TextAnchor name).

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    static constexpr unsigned kKind = ComponentKind::LayoutGroup;
    using KindOf = LayoutGroup;
    LayoutGroup() { AddKind(kKind); }
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the children ask for, computed in the layout step's upward pass.
    Vec2 Preferred() const { return preferred_; }
    virtual void CalculatePreferred() = 0;
    virtual void Arrange() = 0;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    // The active children that take part (not ignoring layout).
    const std::vector<Node*>& LayoutChildren();
    // Places a child with its rect's upper-left corner at (x, y) from the parent's upper left.
    static void Place(Node& child, float x, float y, Vec2 size);
    Vec2 preferred_;

private:
    std::vector<Node*> children_;
};

}  // namespace engine
