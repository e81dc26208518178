#include "app/Boot.h"

#include "engine/Engine.h"
#include "engine/Log.h"

void RegisterComponents() {}

void BootScene(engine::Engine& engine) {
    engine::Log::Info("morvanta: empty scene ({} nodes); the game's objects are not built yet",
                      engine.GetScene().NodeCount());
}
