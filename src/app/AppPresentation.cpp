#include "app/AppPresentation.h"

#include "engine/widgets/SdlPresentation.h"
#include "engine/widgets/WidgetComponents.h"

std::unique_ptr<engine::Presentation> CreatePresentation(const CommandLine&, bool headless, engine::Engine& engine) {
    engine::RegisterWidgetComponents();
    engine::PresentationOptions options;
    options.window = !headless;
    // Headless frames are drawn only when a screenshot asks for one.
    options.renderHeadless = false;
    return engine::SdlPresentation::Create(engine, options);
}
