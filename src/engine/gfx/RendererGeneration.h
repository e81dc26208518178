#pragma once
// Counts renderers made in this process, so textures notice that theirs is gone.

namespace engine {

int RendererGeneration();
void AdvanceRendererGeneration();

}  // namespace engine
