/*
 * Writes a node's preferred size, as LayoutUtility reports it, into its rect on the axes whose
 * mode is not Unconstrained. Each axis is handled on its own, and the other keeps its size.
 */
#include "engine/widgets/ContentSizeFitter.h"

#include "engine/Node.h"
#include "engine/widgets/LayoutUtility.h"
#include "engine/SettingsReader.h"

namespace engine {

void ContentSizeFitter::Fit() {
    Node& node = GetNode();
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vec2 preferred = LayoutUtility::PreferredSize(node);
    RectTransform& r = node.rect;
    // The fitted size is the rect's size; with stretched anchors sizeDelta takes the difference.
    Vec2 parentSize = node.Parent() ? node.Parent()->Size() : Vec2{0, 0};
    // Anchors 0 to 1 in a 300 wide parent already give 300, so a preferred 420 needs a sizeDelta
    // of 120. With both anchors at one point, or no parent, the subtracted part is 0 and sizeDelta
    // is the preferred size itself.
    if (horizontalFit != FitMode::Unconstrained)
        r.sizeDelta.x = preferred.x - parentSize.x * (r.anchorMax.x - r.anchorMin.x);
    if (verticalFit != FitMode::Unconstrained)
        r.sizeDelta.y = preferred.y - parentSize.y * (r.anchorMax.y - r.anchorMin.y);
}

void ContentSizeFitter::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "ContentSizeFitter");
    std::initializer_list<std::pair<std::string_view, FitMode>> modes = {
        {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}};
    read.ReadEnum("horizontalFit", horizontalFit, modes);
    read.ReadEnum("verticalFit", verticalFit, modes);
}

}  // namespace engine
