/*
 * Gives a parentless canvas node its reference size, tells root canvases from nested ones by
 * walking up the parents, and computes the scale that fits a reference area inside a screen.
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/SettingsReader.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    for (Node* n = GetNode().Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    Node& node = GetNode();
    if (node.Parent()) return;
    node.rect.anchorMin = node.rect.anchorMax = node.rect.pivot = {0.5f, 0.5f};
    node.rect.sizeDelta = referenceResolution;
}

float Canvas::FitScale(Vec2 reference, Vec2 screen) {
    // Yields 1 for an empty size, so callers can still divide by the scale.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio keeps both axes inside: 720x1280 on 1080x1600 gives min(1.5, 1.25) = 1.25.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void Canvas::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "Canvas");
    read.Read("referenceResolution", referenceResolution);
    read.Read("overrideSorting", overrideSorting);
    read.Read("sortingOrder", sortingOrder);
}

}  // namespace engine
