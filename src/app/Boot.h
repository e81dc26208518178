#pragma once
// What the game puts into the scene at start-up: the component registrations and the
// persistent objects. The game's own layers fill this in.

namespace engine {
class Engine;
}

void RegisterComponents();
void BootScene(engine::Engine& engine);
