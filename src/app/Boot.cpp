#include "app/Boot.h"

#include "engine/Engine.h"
#include "screens/GameStartup.h"

void RegisterComponents() { GameStartup::RegisterComponents(); }

void BootScene(engine::Engine& engine) { GameStartup::BuildScene(engine.GetScene()); }
