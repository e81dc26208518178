/*
 * Answers whether a node may be used or hit by walking from it up to the root and asking the
 * enabled groups on the way. The first group that refuses ends the walk with false; reaching the
 * root, or a consenting group that ignores its parents, gives true.
 */
#include "engine/widgets/CanvasGroup.h"

#include "engine/Node.h"
#include "engine/SettingsReader.h"

namespace engine {

void CanvasGroup::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "CanvasGroup");
    read.Read("alpha", alpha);
    read.Read("interactable", interactable);
    read.Read("blocksRaycasts", blocksRaycasts);
    read.Read("ignoreParentGroups", ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        // The node's combined kind bits let nodes without a group be skipped before their
        // components are scanned.
        if (!(n->ComponentKinds() & kKind)) continue;
        for (auto& c : n->Components()) {
            auto* group = c->Is(kKind) ? static_cast<CanvasGroup*>(c.get()) : nullptr;
            if (!group || !group->IsActiveAndEnabled()) continue;
            if (!group->interactable) return false;
            // Tested after the group's own flag, so a group that ignores its parents can still
            // refuse.
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (!(n->ComponentKinds() & kKind)) continue;
        for (auto& c : n->Components()) {
            auto* group = c->Is(kKind) ? static_cast<CanvasGroup*>(c.get()) : nullptr;
            if (!group || !group->IsActiveAndEnabled()) continue;
            if (!group->blocksRaycasts) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine
