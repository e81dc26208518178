#include "game/BoardComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/ItemCube.h"
#include "game/ItemPool.h"
#include "game/UIMain.h"
#include "ui/HollowOutMask.h"
#include "ui/ImageWithHole.h"

void RegisterBoardComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIMain>("UIMain");
    ComponentRegistry::Register<ItemCube>("ItemCube");
    ComponentRegistry::Register<ItemPool>("ItemPool");
    ComponentRegistry::Register<HollowOutMask>("HollowOutMask");
    ComponentRegistry::Register<ImageWithHole>("ImageWithHole");
}
