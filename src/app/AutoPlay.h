#pragma once
// The bot's front end: `morvanta --autoplay N` lets AutoPlayer play N levels through the
// real UI, then quits. The game saves at its own moments; the quit saves too.

namespace CLI {
class App;
}
namespace engine {
class Engine;
}

namespace AutoPlay {

// --autoplay N
void AddOptions(CLI::App& app);
bool Requested();
int LevelsRequested();
// Adds the bot to the scene; call after the game's scene is built.
void Start(engine::Engine& engine);

}  // namespace AutoPlay

