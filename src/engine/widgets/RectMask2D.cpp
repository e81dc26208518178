/*
 * Reads whether the mask's own graphic is shown; the component holds this flag and does no
 * clipping itself.
 */
#include "engine/widgets/RectMask2D.h"

#include "engine/Node.h"
#include "engine/SettingsReader.h"

namespace engine {

void RectMask2D::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader(settings, context, GetNode(), "RectMask2D").Read("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
