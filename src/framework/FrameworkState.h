#pragma once
// The game-server client's state for one run of the game: its settings, the client
// `Network::instance()` with the server chosen at login, its host and what it has said
// once. The app makes one at start and installs it; a test gets a fresh one for each test.

#include <memory>
#include <string>
#include <vector>

#include "data/StateSlot.h"
#include "framework/FrameworkLaunch.h"
#include "framework/Network.h"
#include "framework/VorFWSettings.h"

namespace VoreloFW {

class VorFW;

struct FrameworkState : StateSlot<FrameworkState> {
    FrameworkLaunch::Options launchOptions;  // FrameworkLaunch::CommandLine()
    std::unique_ptr<VorFWSettings> settings;
    std::string cur_serverurl;  // ServerConfig::cur_serverurl()
    bool saidNoDomain = false, saidNoSdkServer = false;
    Network network;
    VorFW* host = nullptr;
    std::vector<Network::UpdateList> foundUpdates;  // the developer scene's last CheckUpdate
};

}  // namespace VoreloFW
