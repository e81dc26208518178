#include "engine/widgets/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/SettingsReader.h"

namespace engine {
namespace {

LayoutElement* ElementOf(const Node& node) {
    auto* e = node.GetComponent<LayoutElement>();
    return e && e->Enabled() ? e : nullptr;
}

// 0, 0.5 or 1 for the alignment's column and row (row 0 is the top).
float AlignX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
float AlignY(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace

namespace LayoutUtility {

Vec2 PreferredSize(const Node& node) {
    Vec2 size = node.Size();
    Vec2 result{-1, -1};
    if (auto* group = node.GetComponent<LayoutGroup>(); group && group->Enabled()) result = group->Preferred();
    if (result.x < 0 || result.y < 0) {
        for (auto& c : node.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->Enabled() || g->IsDestroyed()) continue;
            Vec2 p = g->PreferredSize();
            if (result.x < 0) result.x = p.x;
            if (result.y < 0) result.y = p.y;
        }
    }
    if (auto* e = ElementOf(node)) {
        if (e->preferredWidth >= 0) result.x = e->preferredWidth;
        if (e->preferredHeight >= 0) result.y = e->preferredHeight;
        if (e->minWidth >= 0) result.x = std::max(result.x, e->minWidth);
        if (e->minHeight >= 0) result.y = std::max(result.y, e->minHeight);
    }
    if (result.x < 0) result.x = size.x;
    if (result.y < 0) result.y = size.y;
    return result;
}

}  // namespace LayoutUtility

void LayoutElement::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, GetNode(), "LayoutElement");
    read.Read("ignoreLayout", ignoreLayout);
    read.Read("minWidth", minWidth);
    read.Read("minHeight", minHeight);
    read.Read("preferredWidth", preferredWidth);
    read.Read("preferredHeight", preferredHeight);
    read.Read("flexibleWidth", flexibleWidth);
    read.Read("flexibleHeight", flexibleHeight);
}

const std::vector<Node*>& LayoutGroup::LayoutChildren() {
    children_.clear();
    for (auto& child : GetNode().Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        if (auto* e = ElementOf(*child); e && e->ignoreLayout) continue;
        children_.push_back(child.get());
    }
    return children_;
}

void LayoutGroup::Place(Node& child, float x, float y, Vec2 size) {
    RectTransform& r = child.rect;
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = size;
    r.anchoredPosition = {x + r.pivot.x * size.x, -(y + (1 - r.pivot.y) * size.y)};
}

void LayoutGroup::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, GetNode(), "LayoutGroup");
    if (auto* p = read.Find("padding")) {
        if (p->is_array() && p->size() == 4 && std::all_of(p->begin(), p->end(), [](auto& v) { return v.is_number(); }))
            padding = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>(), (*p)[3].get<float>()};
        else
            read.Bad("padding", "[left, right, top, bottom]");
    }
    std::string alignment;
    read.Read("childAlignment", alignment);
    if (!alignment.empty()) childAlignment = ParseTextAnchor(alignment);
}

void HorizontalOrVerticalLayoutGroup::CalculatePreferred() {
    const auto& children = LayoutChildren();
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    float main = 0, cross = 0;
    for (Node* child : children) {
        Vec2 p = LayoutUtility::PreferredSize(*child);
        Vec2 s = child->Size();
        float m = vertical_ ? (controlMain ? p.y : s.y) : (controlMain ? p.x : s.x);
        float c = vertical_ ? (controlCross ? p.x : s.x) : (controlCross ? p.y : s.y);
        main += m;
        cross = std::max(cross, c);
    }
    if (!children.empty()) main += spacing * float(children.size() - 1);
    float padMain = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
    float padCross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
    preferred_ = vertical_ ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const auto& children = LayoutChildren();
    if (children.empty()) return;
    Vec2 size = GetNode().Size();
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    float availMain = vertical_ ? size.y - padding.top - padding.bottom : size.x - padding.left - padding.right;
    float availCross = vertical_ ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom;
    float alignMain = vertical_ ? AlignY(childAlignment) : AlignX(childAlignment);
    float alignCross = vertical_ ? AlignX(childAlignment) : AlignY(childAlignment);

    float total = spacing * float(children.size() - 1);
    for (Node* child : children) {
        Vec2 p = controlMain ? LayoutUtility::PreferredSize(*child) : child->Size();
        total += vertical_ ? p.y : p.x;
    }
    float extra = std::max(0.0f, availMain - total);
    // Forced expansion hands each child an equal share of the free space: controlled
    // children grow into it, others sit in the widened slot by the alignment.
    float share = expandMain ? extra / float(children.size()) : 0;
    float pos = expandMain ? 0 : extra * alignMain;
    for (Node* child : children) {
        Vec2 p = LayoutUtility::PreferredSize(*child);
        Vec2 s = child->Size();
        float m = vertical_ ? (controlMain ? p.y : s.y) : (controlMain ? p.x : s.x);
        float slot = m + share;
        if (controlMain) m = slot;
        float c = vertical_ ? (controlCross ? p.x : s.x) : (controlCross ? p.y : s.y);
        if (controlCross && expandCross) c = availCross;
        float crossOffset = (availCross - c) * alignCross;
        float mainOffset = pos + (slot - m) * alignMain;
        if (vertical_)
            Place(*child, padding.left + crossOffset, padding.top + mainOffset, {c, m});
        else
            Place(*child, padding.left + mainOffset, padding.top + crossOffset, {m, c});
        pos += slot + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    LayoutGroup::Configure(settings, context);
    SettingsReader read(settings, GetNode(), vertical_ ? "VerticalLayoutGroup" : "HorizontalLayoutGroup");
    read.Read("spacing", spacing);
    read.Read("childControlWidth", childControlWidth);
    read.Read("childControlHeight", childControlHeight);
    read.Read("childForceExpandWidth", childForceExpandWidth);
    read.Read("childForceExpandHeight", childForceExpandHeight);
}

void GridLayoutGroup::Grid(int count, float width, int& columns, int& rows) const {
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
    } else {
        float inner = width - padding.left - padding.right;
        columns = std::max(1, int(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (count + columns - 1) / columns;
    }
    columns = std::max(columns, 1);
    rows = std::max(rows, 0);
}

void GridLayoutGroup::CalculatePreferred() {
    int count = int(LayoutChildren().size()), columns = 1, rows = 0;
    Grid(count, GetNode().Size().x, columns, rows);
    if (constraint == Constraint::Flexible) columns = std::min(columns, std::max(count, 1));
    preferred_ = {padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
                  padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    const auto& children = LayoutChildren();
    int count = int(children.size()), columns = 1, rows = 0;
    if (count == 0) return;
    Vec2 size = GetNode().Size();
    Grid(count, size.x, columns, rows);
    int usedColumns = std::min(columns, count), usedRows = rows;
    if (startAxis == Axis::Vertical && constraint != Constraint::FixedColumnCount) {
        usedRows = std::min(rows, count);
        usedColumns = (count + usedRows - 1) / std::max(usedRows, 1);
    }
    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    float startX = padding.left + (size.x - padding.left - padding.right - blockW) * AlignX(childAlignment);
    float startY = padding.top + (size.y - padding.top - padding.bottom - blockH) * AlignY(childAlignment);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int col = startAxis == Axis::Horizontal ? i % usedColumns : i / std::max(usedRows, 1);
        int row = startAxis == Axis::Horizontal ? i / usedColumns : i % std::max(usedRows, 1);
        if (fromRight) col = usedColumns - 1 - col;
        if (fromBottom) row = usedRows - 1 - row;
        Place(*children[size_t(i)], startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y),
              cellSize);
    }
}

void GridLayoutGroup::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    LayoutGroup::Configure(settings, context);
    SettingsReader read(settings, GetNode(), "GridLayoutGroup");
    read.Read("cellSize", cellSize);
    read.Read("spacing", spacing);
    read.ReadEnum("startCorner", startCorner,
                  {{"UpperLeft", Corner::UpperLeft}, {"UpperRight", Corner::UpperRight},
                   {"LowerLeft", Corner::LowerLeft}, {"LowerRight", Corner::LowerRight}});
    read.ReadEnum("startAxis", startAxis, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
    read.ReadEnum("constraint", constraint,
                  {{"Flexible", Constraint::Flexible}, {"FixedColumnCount", Constraint::FixedColumnCount},
                   {"FixedRowCount", Constraint::FixedRowCount}});
    read.Read("constraintCount", constraintCount);
}

void ContentSizeFitter::Fit() {
    Node& node = GetNode();
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vec2 preferred = LayoutUtility::PreferredSize(node);
    RectTransform& r = node.rect;
    // The fitted size is the rect's size; with stretched anchors sizeDelta takes the difference.
    Vec2 parentSize = node.Parent() ? node.Parent()->Size() : Vec2{0, 0};
    if (horizontalFit != FitMode::Unconstrained)
        r.sizeDelta.x = preferred.x - parentSize.x * (r.anchorMax.x - r.anchorMin.x);
    if (verticalFit != FitMode::Unconstrained)
        r.sizeDelta.y = preferred.y - parentSize.y * (r.anchorMax.y - r.anchorMin.y);
}

void ContentSizeFitter::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, GetNode(), "ContentSizeFitter");
    std::initializer_list<std::pair<std::string_view, FitMode>> modes = {
        {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}};
    read.ReadEnum("horizontalFit", horizontalFit, modes);
    read.ReadEnum("verticalFit", verticalFit, modes);
}

}  // namespace engine
