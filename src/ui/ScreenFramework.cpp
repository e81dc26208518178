/*
 * Makes the building blocks of the screens known by name: first the engine's own widgets, then the
 * picture folders for the atlases, then the component classes of the ui folder. It has to run
 * before a template that names one of these components is instantiated.
 */
#include "ui/ScreenFramework.h"

#include <string>

#include "data/DataPath.h"
#include "data/SkinArt.h"
#include "engine/ComponentRegistry.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/widgets/WidgetComponents.h"
#include "ui/AudioController.h"
#include "ui/FrameAnimator.h"
#include "ui/FrameController.h"
#include "ui/OutlineScript.h"
#include "ui/PanelKeys.h"
#include "ui/SpaceShipFlight.h"
#include "ui/UGUIEventListener.h"
#include "ui/UIAnimator.h"
#include "ui/UIBtnBubble.h"
#include "ui/UIManager.h"
#include "ui/UINoNetwork.h"
#include "ui/UITips.h"
#include "ui/VorButton.h"
#include "ui/VorRichText.h"

void RegisterScreenFramework() {
    using engine::ComponentRegistry;
    engine::RegisterWidgetComponents();
    // A board's tiles draw from their skin's folder and the kit's marks: one page each.
    engine::SpriteAtlas::PackOnFirstUse("Image/UI/");
    // Each skin has its own folder, named by SkinPath with the skin's number appended, from 0 up
    // to SkinCount - 1.
    for (int skin = 0; skin < SkinArt::SkinCount; ++skin)
        engine::SpriteAtlas::PackOnFirstUse(std::string(DataPath::SkinPath) + std::to_string(skin));
    // UIManager is the first name registered below, so its presence stands for the whole list and
    // a repeated call stops here. The steps above run again on each call.
    if (ComponentRegistry::IsRegistered("UIManager")) return;
    // These strings are the names templates use as a component's "type", so changing one breaks
    // the templates that use it.
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<UITips>("UITips");
    ComponentRegistry::Register<UINoNetwork>("UINoNetwork");
    ComponentRegistry::Register<AudioController>("AudioController");
    ComponentRegistry::Register<UGUIEventListener>("UGUIEventListener");
    ComponentRegistry::Register<VorButton>("VorButton");
    ComponentRegistry::Register<UIAnimator>("UIAnimator");
    ComponentRegistry::Register<FrameAnimator>("FrameAnimator");
    ComponentRegistry::Register<FrameController>("FrameController");
    ComponentRegistry::Register<VorRichText>("VorRichText");
    ComponentRegistry::Register<OutlineScript>("OutlineScript");
    ComponentRegistry::Register<UIBtnBubble>("UIBtnBubble");
    ComponentRegistry::Register<SpaceShipFlight>("SpaceShipFlight");
    ComponentRegistry::Register<PanelKeys>("PanelKeys");
}

