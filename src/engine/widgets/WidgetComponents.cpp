/*
 * Maps the names used in templates to component classes in the shared ComponentRegistry. The whole
 * list is entered in one go, and the first name doubles as the mark that this has been done. Audio
 * and particle components are entered here as well, beside the widgets. It has to run before a
 * template that uses these names is built.
 */
#include "engine/widgets/WidgetComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/CustomMesh.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/GridLayoutGroup.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "engine/widgets/Mask.h"
#include "engine/widgets/RectMask2D.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"

namespace engine {

void RegisterWidgetComponents() {
    // One name stands for the whole list, so a later call returns without registering twice. This
    // works as long as "Canvas" is registered here and nowhere earlier; a new component belongs
    // below this check, next to the others.
    if (ComponentRegistry::IsRegistered("Canvas")) return;
    // The string is what a template writes, so renaming one breaks the templates that use it, even
    // if the class keeps its name.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<CustomMesh>("CustomMesh");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter");
}

}  // namespace engine
