/*
 * Lays children out in a line, with one algorithm for rows and columns: vertical_ decides which of
 * width and height is the main axis and which the cross axis. CalculatePreferred adds sizes along
 * the main axis and takes the largest across it. Arrange measures the same way, shares out or
 * aligns the leftover space, and places each child in turn. Sizes come from a child's preferred
 * size where the group controls that axis, and from its current size otherwise.
 */
#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/widgets/LayoutUtility.h"
#include "engine/SettingsReader.h"

namespace engine {

namespace {

// 0, 0.5 or 1 for the alignment's column and row (row 0 is the top).
float AlignX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// Integer division picks the row: values 3 to 5 give 0.5, the middle.
float AlignY(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace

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
    // The gaps number one less than the children; the empty check matters because size() is
    // unsigned and 0 - 1 would wrap to a huge number.
    if (!children.empty()) main += spacing * float(children.size() - 1);
    float padMain = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
    float padCross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
    preferred_ = vertical_ ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const auto& children = LayoutChildren();
    // Besides saving work, this guards the size() - 1 and the division by the child count below.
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
    // Never negative: children that are too long together start at the leading edge and run past
    // the far one, whatever the alignment.
    float extra = std::max(0.0f, availMain - total);
    // Forced expansion hands each child an equal share of the free space: controlled
    // children grow into it, others sit in the widened slot by the alignment.
    float share = expandMain ? extra / float(children.size()) : 0;
    // Expansion uses up all the free space in the slots, so the line starts at 0; otherwise the
    // alignment moves the whole line. Three children of 100 with spacing 20 in 400 leave 60:
    // expanded, each slot is 120 and they start at 0, 140 and 280; centred without expansion, the
    // line starts at 30.
    float pos = expandMain ? 0 : extra * alignMain;
    for (Node* child : children) {
        Vec2 p = LayoutUtility::PreferredSize(*child);
        Vec2 s = child->Size();
        float m = vertical_ ? (controlMain ? p.y : s.y) : (controlMain ? p.x : s.x);
        float slot = m + share;
        // A controlled child fills its slot, which makes its main offset below zero.
        if (controlMain) m = slot;
        float c = vertical_ ? (controlCross ? p.x : s.x) : (controlCross ? p.y : s.y);
        // Expansion across the line works only with control of that axis; an uncontrolled child
        // keeps its size and is just aligned.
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
    SettingsReader read(settings, context, GetNode(), vertical_ ? "VerticalLayoutGroup" : "HorizontalLayoutGroup");
    read.Read("spacing", spacing);
    read.Read("childControlWidth", childControlWidth);
    read.Read("childControlHeight", childControlHeight);
    read.Read("childForceExpandWidth", childForceExpandWidth);
    read.Read("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine
