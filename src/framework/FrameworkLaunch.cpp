#include "framework/FrameworkLaunch.h"

#include "framework/FrameworkState.h"
#include "framework/Network.h"
#include "framework/VorFW.h"
#include "framework/VorFWSettings.h"

namespace VoreloFW {

FrameworkLaunch::Options& FrameworkLaunch::CommandLine() { return FrameworkState::Current().launchOptions; }

void FrameworkLaunch::AfterSceneLoad(engine::Scene& scene) {
    // Read now, so that a wrong deployment file shows in the first lines of the log.
    VorFWSettings::Instance();
    VorFW::Create(scene);
    Network::instance().GameInit();
}

}  // namespace VoreloFW
