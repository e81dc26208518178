#include "app/Boot.h"

#include "app/BoardBoot.h"
#include "engine/Engine.h"
#include "framework/FrameworkDemo.h"
#include "framework/FrameworkLaunch.h"
#include "framework/VorFWSettings.h"
#include "screens/GameStartup.h"
#include "sdk/Config.h"
#include "sdk/Http.h"
#include "sdk/desktop/DesktopSdkLaunch.h"

void RegisterComponents() {
    GameStartup::RegisterComponents();
    RegisterBoard();
}

// The desktop SDK first (the screen manager asks it for its state when created), then the
// game's scene or a developer scene, then the SDK bridge's host, then the game-server
// client's host and its game-init request.
void BootScene(engine::Engine& engine) {
    bool demo = VoreloFW::FrameworkLaunch::CommandLine().demo;
    VoreloSDK::DesktopSdkLaunch::Boot(engine.GetScene(), [demo](engine::Scene& scene) {
        if (demo)
            VoreloFW::FrameworkDemo::Build(scene);
        else
            GameStartup::BuildScene(scene);
    });
    // --sdk-server names the SDK server of this run for both its clients: the game-server
    // client's game-init and level-pass go there too, whatever its settings file says, once
    // that client has the key to sign them.
    if (VoreloSDK::Http::IsConfiguredUrl(VoreloSDK::DesktopSdkLaunch::CommandLine().sdkServer) &&
        !VoreloFW::VorFWSettings::Instance().key.empty())
        VoreloFW::VorFWSettings::Instance().sdkServer = VoreloSDK::Config::serverUrl();
    VoreloFW::FrameworkLaunch::AfterSceneLoad(engine.GetScene());
}
