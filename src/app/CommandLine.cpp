/*
 * Declares the flags and binds each to the variable that receives its value. Some belong to this
 * object, the others to the launch settings of the desktop SDK and the framework, which BootScene
 * reads later. CLI11 writes through these bindings during the parse, so this object must stay
 * alive and in place until then. An optional member left empty means the flag was not given.
 */
#include "app/CommandLine.h"

#include "framework/FrameworkLaunch.h"
#include "sdk/desktop/DesktopSdkLaunch.h"
#include "sdk/desktop/DesktopSdkSettings.h"

void CommandLine::AddOptions(CLI::App& app) {
    app.add_option("--data-dir", dataDir, "Per-user data folder (saves, log); default: $MORVANTA_DATA_DIR or the system's");
    app.add_option("--assets", assets,
                   "The assets folder (default: share/morvanta beside the program's bin folder, else the build's)");
    app.add_option("--log-level", logLevel,
                   "The lowest level of the log lines shown on the terminal; the data folder's morvanta.log keeps "
                   "them all")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();
    // Being optional, a seed of 0 still counts as given. It is applied after the engine exists.
    app.add_option("--seed", seed, "Seed of the shared random generator: makes the run repeatable");
    // Kept as text here; ApplyOptions parses it and ends the run on a bad format, so
    // ApplyEngineOptions can use the parsed value without checking.
    app.add_option("--now", now, "Local date and time to start from, \"yyyy-MM-dd-HH:mm:ss\"");
    app.add_flag("--headless", headless, "No window: fixed frame step on a virtual clock");
    // With --seconds as well, the limit reached first ends the run: at 1/60 s a frame, 600 frames
    // and 5 seconds stop a headless run after about 300 frames.
    app.add_option("--frames", frames, "Quit after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", seconds, "Quit after this many game seconds")->check(CLI::PositiveNumber);
    app.add_option("--script", script, "Run a UI automation script, then quit")->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot, "Save a PNG of the last frame when the run ends");
    app.add_flag("--offline", offline, "Report the network as unreachable");
    app.add_option("--frame-step", frameStep, "Seconds per headless frame")->check(CLI::PositiveNumber);
    // CreatePresentation compares these same words; one added only to this list would be drawn as
    // auto.
    app.add_option("--window-raster", windowRaster,
                   "How the window is drawn: gpu (SDL's GL renderer), software (the engine's raster), or auto "
                   "(the raster when the GL driver is a software one)")
        ->check(CLI::IsMember({"auto", "gpu", "software"}));
    // A reference, not a copy: the parse must fill the object that the launch code reads.
    auto& sdk = VoreloSDK::DesktopSdkLaunch::CommandLine();
    app.add_flag("--demo-sdk", sdk.demo, "Open the desktop SDK's developer scene instead of the game");
    app.add_flag("--demo-server", sdk.demoServer,
                 "Open the developer scene of the SDK server's operations (server time, leaderboards, feedback)");
    app.add_option("--sdk-server", sdk.sdkServer,
                   "The SDK server's address for this run (else 正式服地址 of VoreloSettings.json in the data folder)");
    auto& framework = VoreloFW::FrameworkLaunch::CommandLine();
    app.add_flag("--demo-framework", framework.demo,
                 "Open the developer scene of the game-server client (accounts, servers, saves, leaderboards...)");
    app.add_option("--fw-player", framework.player, "The developer scene's account name (else one per device)");
    app.add_option("--fw-score", framework.score, "The score the developer scene's UploadPM sends");
    app.add_option("--fw-card", framework.card, "The gift card the developer scene's LibaoCard redeems");
    app.add_option("--sdk", sdk.settings,
                   "A desktop SDK setting key=value (repeatable). Keys: " + VoreloSDK::DesktopSdkSettings::Keys() +
                       ". A DesktopSdk.json of yours in the data folder may set the same keys (a JSON object)");
}
