#pragma once
// How a desktop run starts the SDK: the command line's SDK flags, the settings asset with
// the data folder's override (read at once, so a wrong file shows at start), the desktop
// SDK installed before anything asks it, then the game's scene (or the developer scene of
// --demo-sdk), then the VorSDK host once that first scene is built.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace VoreloSDK {

struct DesktopSdkLaunch {
    struct Options {
        bool demo = false;                  // --demo-sdk
        bool demoServer = false;            // --demo-server
        std::string sdkServer;              // --sdk-server: the SDK server for this run
        std::vector<std::string> settings;  // --sdk key=value, after DesktopSdk.json
    };
    static Options& CommandLine();  // the app's command line fills it (the run's state holds it)

    static void Boot(engine::Scene& scene, const std::function<void(engine::Scene&)>& buildGame);
};

}  // namespace VoreloSDK
