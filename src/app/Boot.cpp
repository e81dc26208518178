#include "app/Boot.h"

#include "app/BoardBoot.h"
#include "engine/Engine.h"
#include "screens/GameStartup.h"
#include "sdk/desktop/DesktopSdkLaunch.h"

void RegisterComponents() {
    GameStartup::RegisterComponents();
    RegisterBoard();
}

// The desktop SDK first (the screen manager asks it for its state when created), then the
// game's scene or the SDK's developer scene, then the SDK bridge's host.
void BootScene(engine::Engine& engine) { VoreloSDK::DesktopSdkLaunch::Boot(engine.GetScene(), GameStartup::BuildScene); }
