/*
 * Turns the parsed command line and the caller's headless decision into presentation options, then
 * returns what the SDL factory makes of them, null included.
 */
#include "app/AppPresentation.h"

#include "engine/Application.h"
#include "engine/widgets/SdlPresentation.h"

std::unique_ptr<engine::Presentation> CreatePresentation(const CommandLine& line, bool headless,
                                                        engine::Engine& engine) {
    engine::PresentationOptions options;
    // Follows the parameter, not line.headless: main also runs headless when it finds no display.
    options.window = !headless;
    options.icon = engine::Application::AssetsPath() / "Resources" / "Image" / "UI" / "app_icon_128.png";  // drawn for that size
    options.raster = line.windowRaster == "gpu"        ? engine::WindowRaster::Gpu
                     : line.windowRaster == "software" ? engine::WindowRaster::Software
                                                       : engine::WindowRaster::Auto;
    // Headless runs draw only when a screenshot asks for a picture.
    options.renderHeadless = false;
    return engine::SdlPresentation::Create(engine, options);
}
