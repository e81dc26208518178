#pragma once
// The presentation over SDL2: a window (or, headless, an offscreen software surface of
// the same picture), the widget system, pointer and key input, sound, screenshots and
// the automation verbs. Plug it into the engine with Engine::SetPresentation.
//
//   auto presentation = SdlPresentation::Create(engine, {.window = true});
//   engine.SetPresentation(presentation.get());
//
// Windowed frames are paced to the display (vsync) or to 60 per second, and an unchanged
// picture is not drawn again. Once the picture has stood still for a couple of frames and
// no input waits, the engine may wait for events here (Engine::WaitForWork), so an idle
// window costs nothing. A hand-over to the engine's main-thread queue pushes an SDL user
// event, which ends such a wait at once.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Presentation.h"

union SDL_Event;
#include "engine/gfx/Renderer.h"
#include "engine/input/EventSystem.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine {

class Engine;

struct PresentationOptions {
    bool window = false;     // false: offscreen (headless), drawn only when asked to render
    int width = 720;         // offscreen pixels, or the window's first size in points
    int height = 1280;
    bool renderHeadless = true;  // offscreen: draw every frame (false: only for screenshots)
    bool sound = true;       // windowed: SDL2_mixer; headless always uses the recording device
    std::string title = "Morvanta";
    std::filesystem::path icon{};  // the window's icon (a PNG); none: SDL's
    bool vsync = true;
    WindowRaster raster = WindowRaster::Auto;
};

class SdlPresentation final : public Presentation {
public:
    // Logs and yields null when SDL cannot start, or when a window is asked for and SDL's
    // video driver is one that shows nothing (offscreen, dummy, evdev).
    static std::unique_ptr<SdlPresentation> Create(Engine& engine, const PresentationOptions& options);
    ~SdlPresentation() override;

    void ProcessInput(Engine& engine) override;
    void RebuildLayout(Scene& scene) override;
    void Draw(Scene& scene) override;
    bool NeedsFrame() const override;
    void WaitForEvents(double seconds) override;

    AutomationResult Tap(Node& node) override;
    AutomationResult PointAt(Node& node) override;
    bool PressBack() override;
    bool PressKeys(const std::vector<int>& keys) override;
    AutomationResult Screenshot(const std::filesystem::path& png) override;
    std::optional<std::string> TextOf(const Node& node) override;
    bool HasWindow() const override { return renderer_ && renderer_->Mode() == RenderMode::Window; }

    Renderer& GetRenderer() { return *renderer_; }
    WidgetSystem& Widgets() { return widgets_; }
    EventSystem& Events() { return events_; }
    // Frames actually drawn (an unchanged picture is skipped).
    long long FramesDrawn() const { return framesDrawn_; }

private:
    SdlPresentation(Engine& engine, const PresentationOptions& options, std::unique_ptr<Renderer> renderer);
    void HandleEvent(Engine& engine, const SDL_Event& event);
    Vec2 ToScreen(float x, float y) const;
    void Pace();
    Vec2 CentreOf(const Node& node) const;  // of its screen rect
    // Why a tap at `centre` would not press `node` (nothing when it would).
    std::optional<std::string> TapBlocker(Node& node, Vec2 centre);

    Engine& engine_;
    PresentationOptions options_;
    std::unique_ptr<Renderer> renderer_;
    WidgetSystem widgets_;
    EventSystem events_;
    std::deque<NodeRef> pendingTaps_;  // pressed at their centres in the next frame
    NodeRef pendingPoint_;  // the mouse moves over its centre in the next frame
    std::vector<Node*> hits_;  // scratch for TapBlocker
    bool pendingBack_ = false;
    bool waitedOut_ = false;  // the last wait ended on its deadline, the display having said nothing
    bool audioDeviceAdded_ = false;  // seen in this frame's events
    std::vector<int> pendingKeys_;  // a script's chord, pressed in the next input step
    std::vector<int> scriptHeld_;   // and released in the one after
    bool forceRedraw_ = true;
    bool minimised_ = false;
    Vec2 mouse_;
    long long framesDrawn_ = 0;
    int stillFrames_ = 0;  // frames in a row whose picture did not change
    unsigned long long nextFrameTicks_ = 0;
};

}  // namespace engine
