#pragma once
// The window, renderer and widgets of the run, made by the presentation library.
// nullptr when the run has none (the plain headless harness).

#include <memory>

#include "app/CommandLine.h"
#include "engine/Presentation.h"

namespace engine {
class Engine;
}

std::unique_ptr<engine::Presentation> CreatePresentation(const CommandLine& options, bool headless, engine::Engine& engine);
