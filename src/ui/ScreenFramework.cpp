#include "ui/ScreenFramework.h"

#include "engine/ComponentRegistry.h"
#include "engine/widgets/WidgetComponents.h"
#include "ui/AudioController.h"
#include "ui/FrameAnimator.h"
#include "ui/FrameController.h"
#include "ui/OutlineScript.h"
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
    if (ComponentRegistry::IsRegistered("UIManager")) return;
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
}

