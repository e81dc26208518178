#pragma once
// What the page (and its browser test) may ask the game in the browser build: where a node
// is on the canvas, whether it is active, what it shows; and the end of a run (a script's).

namespace engine {
class Engine;
class SdlPresentation;
}  // namespace engine

void InstallWebHooks(engine::Engine& engine, engine::SdlPresentation* presentation);
void WebRunEnded(int status);
