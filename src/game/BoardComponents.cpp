/*
 * Ties each board type to the name it is created by, then registers the after-win entries.
 */
#include "game/BoardComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/AfterWinQueue.h"
#include "game/BoardSpaceShip.h"
#include "game/ItemCube.h"
#include "game/ItemPool.h"
#include "game/UILevelFailde.h"
#include "game/UILevelUpTip.h"
#include "game/UIMain.h"
#include "game/UIPause.h"
#include "game/UIPropTips.h"
#include "ui/HollowOutMask.h"
#include "ui/ImageWithHole.h"
#include "ui/UIRewardAnimation.h"

void RegisterBoardComponents() {
    using engine::ComponentRegistry;
    // The string is the lookup key, independent of the class name, so renaming a class does not
    // change it.
    ComponentRegistry::Register<UIMain>("UIMain");
    ComponentRegistry::Register<ItemCube>("ItemCube");
    ComponentRegistry::Register<ItemPool>("ItemPool");
    ComponentRegistry::Register<HollowOutMask>("HollowOutMask");
    ComponentRegistry::Register<ImageWithHole>("ImageWithHole");
    ComponentRegistry::Register<UIPropTips>("UIPropTips");
    ComponentRegistry::Register<UILevelUpTip>("UILevelUpTip");
    ComponentRegistry::Register<UILevelFailde>("UILevelFailde");
    ComponentRegistry::Register<UIPause>("UIPause");
    ComponentRegistry::Register<UIRewardAnimation>("UIRewardAnimation");
    ComponentRegistry::Register<BoardSpaceShip>("BoardSpaceShip");
    // Must run before a board screen is made: a queue copies the registered entries when it is
    // constructed and does not see later ones.
    RegisterAfterWinEntries();
}
