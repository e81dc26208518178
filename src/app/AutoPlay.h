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

// --autoplay N, into `levels` (0: not asked)
void AddOptions(CLI::App& app, int& levels);
// Adds the bot to the scene when `levels` is positive; call after the game's scene is built.
void Start(engine::Engine& engine, int levels);

}  // namespace AutoPlay

