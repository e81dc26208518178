/*
 * Works out one preferred size per node from several sources, axis by axis, with -1 meaning not
 * yet known. An enabled group answers first, graphics fill the gaps, and a LayoutElement then
 * overrides both.
 */
#include "engine/widgets/LayoutUtility.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LayoutGroup.h"

namespace engine {

namespace {

LayoutElement* ElementOf(const Node& node) {
    auto* e = node.GetComponent<LayoutElement>();
    return e && e->Enabled() ? e : nullptr;
}

}  // namespace

namespace LayoutUtility {

Vec2 PreferredSize(const Node& node) {
    Vec2 size = node.Size();
    Vec2 result{-1, -1};
    if (auto* group = node.GetComponent<LayoutGroup>(); group && group->Enabled()) result = group->Preferred();
    if (result.x < 0 || result.y < 0) {
        for (auto& c : node.Components()) {
            auto* g = c->Is(Graphic::kKind) ? static_cast<Graphic*>(c.get()) : nullptr;
            if (!g || !g->Enabled() || g->IsDestroyed()) continue;
            // The first graphic to give a non-negative size settles that axis; later ones can only
            // fill the other.
            Vec2 p = g->PreferredSize();
            if (result.x < 0) result.x = p.x;
            if (result.y < 0) result.y = p.y;
        }
    }
    if (auto* e = ElementOf(node)) {
        if (e->preferredWidth >= 0) result.x = e->preferredWidth;
        if (e->preferredHeight >= 0) result.y = e->preferredHeight;
        // Minimums come after the preferred overrides so they can raise them: preferred 50 with
        // minimum 80 gives 80.
        if (e->minWidth >= 0) result.x = std::max(result.x, e->minWidth);
        if (e->minHeight >= 0) result.y = std::max(result.y, e->minHeight);
    }
    if (result.x < 0) result.x = size.x;
    if (result.y < 0) result.y = size.y;
    return result;
}

}  // namespace LayoutUtility

}  // namespace engine
