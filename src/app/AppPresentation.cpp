#include "app/AppPresentation.h"

std::unique_ptr<engine::Presentation> CreatePresentation(const CommandLine&, bool, engine::Engine&) { return nullptr; }
