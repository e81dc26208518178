/*
 * Gives concrete layout groups their shared parts: the list of children to lay out, the placing of
 * one child, and the common settings. The child list is a member buffer refilled on each call, so
 * a returned reference shows the latest call's result.
 */
#include "engine/widgets/LayoutGroup.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/SettingsReader.h"

namespace engine {

namespace {

LayoutElement* ElementOf(const Node& node) {
    auto* e = node.GetComponent<LayoutElement>();
    return e && e->Enabled() ? e : nullptr;
}

}  // namespace

const std::vector<Node*>& LayoutGroup::LayoutChildren() {
    children_.clear();
    for (auto& child : GetNode().Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        // A disabled LayoutElement counts as none, so its ignoreLayout has no effect.
        if (auto* e = ElementOf(*child); e && e->ignoreLayout) continue;
        children_.push_back(child.get());
    }
    return children_;
}

void LayoutGroup::Place(Node& child, float x, float y, Vec2 size) {
    RectTransform& r = child.rect;
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = size;
    // Layout y grows downwards, anchored y upwards. A 100 by 40 child with a centred pivot at (10,
    // 20) gets (60, -40).
    r.anchoredPosition = {x + r.pivot.x * size.x, -(y + (1 - r.pivot.y) * size.y)};
}

void LayoutGroup::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "LayoutGroup");
    if (auto* p = read.Find("padding")) {
        if (p->is_array() && p->size() == 4 && std::all_of(p->begin(), p->end(), [](auto& v) { return v.is_number(); }))
            padding = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>(), (*p)[3].get<float>()};
        else
            read.Bad("padding", "[left, right, top, bottom]");
    }
    std::string alignment;
    read.Read("childAlignment", alignment);
    // An empty name keeps the current alignment.
    if (!alignment.empty()) childAlignment = ParseTextAnchor(alignment);
}

}  // namespace engine
