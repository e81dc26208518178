#include "app/AutoPlay.h"

#include <CLI/CLI.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/AutoPlayer.h"

namespace AutoPlay {
namespace {

int levels = 0;

}  // namespace

void AddOptions(CLI::App& app) {
    app.add_option("--autoplay", levels, "Let the bot play this many levels through the UI, then quit")
        ->check(CLI::PositiveNumber);
}

bool Requested() { return levels > 0; }

int LevelsRequested() { return levels; }

void Start(engine::Engine& engine) {
    if (!Requested()) return;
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

