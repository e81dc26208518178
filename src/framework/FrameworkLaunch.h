#pragma once
// How a run starts the game-server client: once the first scene is built, the host
// "VorFW" (which starts the error reports) and the game-init request. The command line
// may ask for the client's developer scene instead of the game.

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace VoreloFW {

struct FrameworkLaunch {
    struct Options {
        bool demo = false;     // --demo-framework
        std::string player;    // --fw-player: the developer scene's account (else one per device)
        std::int64_t score = 100;  // --fw-score: what its leaderboard button uploads
        std::string card = "MORVANTA";  // --fw-card: the gift card it redeems
    };
    static Options& CommandLine();  // the app's command line fills it (the run's state holds it)

    // The host and the game-init request; call once the first scene is built.
    static void AfterSceneLoad(engine::Scene& scene);
};

}  // namespace VoreloFW
