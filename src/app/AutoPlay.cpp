/*
 * Binds the bot's option and, once a level count is given, adds a node whose AutoPlayer component
 * does the playing.
 */
#include "app/AutoPlay.h"

#include <CLI/CLI.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/AutoPlayer.h"

namespace AutoPlay {

void AddOptions(CLI::App& app, int& levels) {
    app.add_option("--autoplay", levels, "Let the bot play this many levels through the UI, then quit")
        ->check(CLI::PositiveNumber);
}

void Start(engine::Engine& engine, int levels) {
    if (levels <= 0) return;
    if (!engine.GetPresentation()) {
        engine::Log::Error("AutoPlay: no presentation to tap through; the bot cannot play");
        engine.Quit();
        return;
    }
    auto* bot = engine.GetScene().CreateNode("AutoPlay")->AddComponent<AutoPlayer>();
    bot->levelsToPlay = levels;
    engine::Log::Info("AutoPlay: playing {} levels", levels);
}

}  // namespace AutoPlay

