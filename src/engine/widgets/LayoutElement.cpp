/*
 * Copies a node's size overrides from its template settings into plain fields;
 * LayoutUtility::PreferredSize uses the minimum and preferred ones only at 0 or above, so the -1
 * defaults override nothing.
 */
#include "engine/widgets/LayoutElement.h"

#include "engine/Node.h"
#include "engine/SettingsReader.h"

namespace engine {

void LayoutElement::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "LayoutElement");
    read.Read("ignoreLayout", ignoreLayout);
    read.Read("minWidth", minWidth);
    read.Read("minHeight", minHeight);
    read.Read("preferredWidth", preferredWidth);
    read.Read("preferredHeight", preferredHeight);
    read.Read("flexibleWidth", flexibleWidth);
    read.Read("flexibleHeight", flexibleHeight);
}

}  // namespace engine
