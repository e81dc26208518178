#pragma once
// Layout for lists: groups that place their active children in a row, a column or a
// grid; an element that states a child's own sizes; a fitter that sizes a node to its
// content (a scroll list's content). The widget system runs them in its layout step:
// preferred sizes from the leaves up, then placement from the top down.
//
// Template settings (LayoutGroup): "padding" [left, right, top, bottom], "spacing",
// "childAlignment" (a TextAnchor name), "childControlWidth", "childControlHeight",
// "childForceExpandWidth", "childForceExpandHeight"; GridLayoutGroup: "cellSize" [w, h],
// "spacing" [x, y], "startCorner" ("UpperLeft", "UpperRight", "LowerLeft", "LowerRight"),
// "startAxis" ("Horizontal", "Vertical"), "constraint" ("Flexible", "FixedColumnCount",
// "FixedRowCount"), "constraintCount".

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;
};

class LayoutGroup : public Component {
public:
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

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void CalculatePreferred() override;
    void Arrange() override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculatePreferred() override;
    void Arrange() override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

private:
    void Grid(int count, float width, int& columns, int& rows) const;
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();  // sizes the node to its content's preferred size on the fitted axes
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;
};

namespace LayoutUtility {
// A node's preferred size: its LayoutElement's, else its group's, else its graphics'
// (a text's or a sprite's), else its current size.
Vec2 PreferredSize(const Node& node);
}  // namespace LayoutUtility

}  // namespace engine
