/*
 * Boot turns the command line's options into a running SDK: settings and the server override
 * first, then the installed desktop host, then exactly one scene builder, and the VorSDK host
 * last. The options live in the current SdkState, so they must be filled in before Boot reads
 * them.
 */
#include "sdk/desktop/DesktopSdkLaunch.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "sdk/Config.h"
#include "sdk/SdkAutomationSteps.h"
#include "sdk/SdkState.h"
#include "sdk/VorSDK.h"
#include "sdk/VoreloSettings.h"
#include "sdk/desktop/DesktopSdkDemo.h"
#include "sdk/desktop/DesktopSdkHost.h"

namespace VoreloSDK {

DesktopSdkLaunch::Options& DesktopSdkLaunch::CommandLine() { return SdkState::Current().launchOptions; }

void DesktopSdkLaunch::Boot(engine::Scene& scene, const std::function<void(engine::Scene&)>& buildGame) {
    const auto& options = CommandLine();
    RegisterAutomationSteps();
    // The deployment's settings are read now, so that a wrong file is logged at start-up
    // rather than noticed when a request fails.
    VoreloSettings::Instance();
    if (!options.sdkServer.empty()) Config::SetServerUrlOverride(options.sdkServer);
    DesktopSdkHost::Install(scene, DesktopSdkSettings::Load(engine::Application::PersistentDataPath(), options.settings));
    // The demo flag wins when both are set, and buildGame is not called for either developer
    // scene.
    if (options.demo) {
        engine::Log::Info("morvanta: the developer scene of the desktop SDK");
        DesktopSdkDemo::Build(scene);
    } else if (options.demoServer) {
        engine::Log::Info("morvanta: the developer scene of the SDK server");
        DesktopSdkDemo::Build(scene, DesktopSdkDemo::Kind::Server);
    } else {
        buildGame(scene);
    }
    VorSDK::Create(scene);
}

}  // namespace VoreloSDK
