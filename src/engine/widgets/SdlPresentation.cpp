/*
 * Runs an engine's picture, sound and input on SDL. Create starts SDL, then the renderer, then
 * picks the audio device, and yields null if either of the first two fails. ProcessInput replays
 * what scripts queued and drains SDL's events into EventSystem and Input, while Draw paints the
 * widgets and paces the loop. Tap, PointAt, PressKeys and PressBack only fill pending fields,
 * which the next ProcessInput empties. Draw counts unchanged frames in stillFrames_, NeedsFrame
 * reads that count, and WaitForEvents sleeps until SDL has an event or the time is up.
 */
#include "engine/widgets/SdlPresentation.h"

#include <cstdlib>
#include <limits>
#include <string_view>

#include <cmath>

#include <SDL.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

// Any button other than right or middle counts as the left one, so the extra buttons of a mouse
// click like it.
PointerButton ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        default: return PointerButton::Left;
    }
}

// The user event that wakes a loop waiting for SDL events when work is handed over.
Uint32 WakeEventType() {
    // Each SDL_RegisterEvents call hands out a new number, so the static keeps one for the whole
    // process. It is Uint32(-1) when SDL has no user events left, which the constructor checks
    // for.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

// An unset variable reads as an empty string, since getenv gives null for it and a std::string
// cannot be built from null.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// When the display cannot be reached (no X server, or one resetting as its last client
// leaves), SDL falls back to a driver that shows nothing; a window asked for would then
// run unseen and silent.
bool ShowsNothing(std::string_view driver) {
    for (std::string_view none : {"offscreen", "dummy", "evdev"})
        if (driver == none) return true;
    return false;
}

bool StartSdl(bool window) {
    // Touch arrives as finger events; SDL's mouse copies of them would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL picks its driver while the video subsystem starts, so this hint has to be set before
    // SDL_InitSubSystem.
    if (!window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Remembers whether video was started by this call, so that the refusal below shuts down only
    // what was started here and leaves a subsystem already in use running.
    const bool started = !SDL_WasInit(SDL_INIT_VIDEO);
    if (started && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Presentation: cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window && (!driver || ShowsNothing(driver))) {
        Log::Error("Presentation: cannot show a window: SDL opened the video driver \"{}\", which shows nothing "
                   "(DISPLAY \"{}\", WAYLAND_DISPLAY \"{}\", SDL_VIDEODRIVER \"{}\")",
                   driver ? driver : "", EnvironmentValue("DISPLAY"), EnvironmentValue("WAYLAND_DISPLAY"),
                   EnvironmentValue("SDL_VIDEODRIVER"));
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

}  // namespace

// The audio device is chosen last, so a failed start leaves it as it was. The mixer needs both a
// window and sound: a window with sound off gets the recorder, as a headless run does.
std::unique_ptr<SdlPresentation> SdlPresentation::Create(Engine& engine, const PresentationOptions& options) {
    if (!StartSdl(options.window)) return nullptr;
    RendererOptions r;
    r.mode = options.window ? RenderMode::Window : RenderMode::Offscreen;
    r.width = options.width;
    r.height = options.height;
    r.title = options.title;
    r.icon = options.icon;
    r.vsync = options.vsync;
    r.raster = options.raster;
    auto renderer = Renderer::Create(r);
    if (!renderer) return nullptr;
    if (options.window && options.sound) Audio::UseMixer();
    else Audio::UseRecorder();
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<SdlPresentation>(new SdlPresentation(engine, options, std::move(renderer)));
}

SdlPresentation::SdlPresentation(Engine& engine, const PresentationOptions& options, std::unique_ptr<Renderer> renderer)
    : engine_(engine), options_(options), renderer_(std::move(renderer)), events_(engine.GetScene(), widgets_) {
    widgets_.SetScreenSize({float(renderer_->OutputWidth()), float(renderer_->OutputHeight())});
    // Without a registered event type no hook is set. The event carries nothing but its type, and
    // HandleEvent ignores it: its arrival in the queue is what ends a wait. The hook copies the
    // type and so holds no pointer to this object.
    if (Uint32 type = WakeEventType(); type != Uint32(-1))
        engine_.MainThread().SetWakeHook([type] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
}

SdlPresentation::~SdlPresentation() {
    engine_.MainThread().SetWakeHook(nullptr);
    if (HasWindow())
        Log::Info("Presentation: drew {} frames in a {}x{} window", framesDrawn_, renderer_->OutputWidth(),
                  renderer_->OutputHeight());
    // Another presentation may have been plugged in since, and that one must stay.
    if (engine_.GetPresentation() == this) engine_.SetPresentation(nullptr);
}

// SDL gives mouse positions in window points with y growing downwards, and widgets use output
// pixels with y growing upwards. At 2 pixels per point and an output 1600 pixels high, (100, 50)
// becomes (200, 1500).
Vec2 SdlPresentation::ToScreen(float x, float y) const {
    Vec2 ppp = renderer_->PixelsPerPoint();
    return {x * ppp.x, float(renderer_->OutputHeight()) - y * ppp.y};
}

// Scripted back and keys are replayed before SDL's events, scripted pointing and taps after them.
// The pointing and taps therefore see any state those events have changed, such as a resized
// output.
void SdlPresentation::ProcessInput(Engine& engine) {
    Input::BeginFrame();
    if (pendingBack_) Input::PressBack();
    pendingBack_ = false;
    // Last frame's scripted keys are released before the new chord is pressed, so a scripted key
    // stays down for one frame, and a key asked for twice running is pressed anew.
    for (int key : scriptHeld_) Input::ReleaseKey(key);
    scriptHeld_.clear();
    // A script's chord goes where a player's keys go: a focused input field takes a key
    // first, Enter submits the selected widget, and only then the game sees the press.
    int modifiers = KMOD_NONE;
    // Modifiers are gathered over the whole chord before any key is sent, so order does not
    // matter: {SDLK_a, SDLK_LCTRL} sends the A with KMOD_CTRL as well.
    for (int key : pendingKeys_) {
        if (key == SDLK_LCTRL || key == SDLK_RCTRL) modifiers |= KMOD_CTRL;
        if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) modifiers |= KMOD_SHIFT;
    }
    for (int key : pendingKeys_) {
        if (events_.KeyDown(key, modifiers)) continue;
        if (key == SDLK_RETURN) events_.Submit();
        Input::PressKey(key);
    }
    // scriptHeld_ was emptied above, so the swap both records this chord for release in the next
    // frame and leaves pendingKeys_ empty. Keys that a widget took are recorded too.
    std::swap(scriptHeld_, pendingKeys_);
    SDL_Event event;
    if (waitedOut_) {
        // A wait that has just run out found nothing to read from the display: take what
        // SDL queued meanwhile without asking the display again (a round of reads of its
        // connection, for nothing, in every paced frame of a resting window).
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(engine, event);
    } else {
        while (SDL_PollEvent(&event)) HandleEvent(engine, event);
    }
    waitedOut_ = false;
    // Has to follow the event loop, which sets audioDeviceAdded_. When the retry reports true the
    // mute is set again from minimised_, so that sound coming up while the window is minimised is
    // not heard.
    if (Audio::RetryMixer(double(SDL_GetTicks64()) / 1000.0, audioDeviceAdded_)) Audio::Device().SetMuted(minimised_);
    audioDeviceAdded_ = false;
    // A node destroyed or deactivated since PointAt drops the request without a message. mouse_
    // moves along with the pointer event, so a later wheel turn scrolls at this place.
    if (Node* node = pendingPoint_.Get(); node && node->ActiveInHierarchy()) {
        mouse_ = CentreOf(*node);
        events_.PointerMove(EventSystem::kMousePointer, mouse_);
    }
    pendingPoint_ = {};
    // Checked again where the node is now: the tap presses the node it was made for, or nothing.
    while (!pendingTaps_.empty()) {
        NodeRef ref = pendingTaps_.front();
        // The entry leaves the queue before its tap is delivered, so a tap queued during delivery
        // is simply appended and handled by this same loop.
        pendingTaps_.pop_front();
        Node* node = ref.Get();
        if (!node) {
            Log::Warning("Presentation: a tap dropped: its node was destroyed before the frame");
            continue;
        }
        const Vec2 centre = CentreOf(*node);
        // An inactive node gets its reason directly and is not looked for under the pointer.
        auto blocker = node->ActiveInHierarchy() ? TapBlocker(*node, centre) : std::optional<std::string>("it is not active");
        if (blocker)
            Log::Warning("Presentation: a tap on \"{}\" dropped: {}", node->Path(), *blocker);
        else
            events_.Tap(centre);
    }
}

void SdlPresentation::HandleEvent(Engine& engine, const SDL_Event& e) {
    float w = float(renderer_->OutputWidth()), h = float(renderer_->OutputHeight());
    switch (e.type) {
        case SDL_QUIT: engine.Quit(); break;
        case SDL_AUDIODEVICEADDED:
            // SDL reports recording devices through the same event, and those are no use for
            // playback.
            if (!e.adevice.iscapture) audioDeviceAdded_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    Audio::Device().SetMuted(true);  // a minimised game is not heard
                    engine.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // SDL also sends these events to a window that was not minimised. The test
                    // keeps them from lifting a pause or a mute that the minimising did not set.
                    if (minimised_) {
                        Audio::Device().SetMuted(false);
                        engine.SetPaused(false);
                    }
                    minimised_ = false;
                    forceRedraw_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE: events_.PointerLeave(EventSystem::kMousePointer); break;
                default: forceRedraw_ = true; break;  // resized, exposed, moved
            }
            // Reached after each kind of window event, since the breaks above leave only the inner
            // switch.
            renderer_->Refresh();
            break;
        case SDL_KEYDOWN:
            // F11 stops here, so neither the widgets nor the game see its press.
            if (e.key.keysym.sym == SDLK_F11) {
                renderer_->ToggleFullscreen();
                forceRedraw_ = true;
                break;
            }
            // Repeats of a held key reach the widgets, which may want them for editing. Submitting
            // and Input take only the first press, so holding Enter submits once.
            if (events_.KeyDown(e.key.keysym.sym, e.key.keysym.mod)) break;
            if (e.key.keysym.sym == SDLK_RETURN && !e.key.repeat) events_.Submit();
            if (!e.key.repeat) Input::PressKey(e.key.keysym.sym);
            break;
        case SDL_KEYUP: Input::ReleaseKey(e.key.keysym.sym); break;
        case SDL_TEXTINPUT: events_.TextInput(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
            // Finger events are handled further down, so a mouse event that SDL derived from a
            // touch would count the same touch twice. The other mouse cases make the same test.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = ToScreen(float(e.button.x), float(e.button.y));
            events_.PointerDown(EventSystem::kMousePointer, mouse_, ButtonOf(e.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = ToScreen(float(e.button.x), float(e.button.y));
            events_.PointerUp(EventSystem::kMousePointer, mouse_, ButtonOf(e.button.button));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = ToScreen(float(e.motion.x), float(e.motion.y));
            events_.PointerMove(EventSystem::kMousePointer, mouse_);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The scroll happens at the last pointer position kept in mouse_. The precise values
            // hold the fractions of a notch that touchpads and fine wheels send.
            events_.Scroll(mouse_, {e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
            // Finger positions run from 0 to 1 across the window with y downwards, so they are
            // scaled by the output size and flipped: (0.25, 0.1) on 720x1280 becomes (180, 1152).
            // The mask cuts the 64-bit finger id to a non-negative int. All three finger cases
            // must cut it alike, or a move or release would not match its press.
            events_.PointerDown(int(e.tfinger.fingerId & 0x7FFFFFFF), {e.tfinger.x * w, (1 - e.tfinger.y) * h});
            break;
        case SDL_FINGERMOTION:
            events_.PointerMove(int(e.tfinger.fingerId & 0x7FFFFFFF), {e.tfinger.x * w, (1 - e.tfinger.y) * h});
            break;
        case SDL_FINGERUP:
            events_.PointerUp(int(e.tfinger.fingerId & 0x7FFFFFFF), {e.tfinger.x * w, (1 - e.tfinger.y) * h});
            break;
        default: break;
    }
}

void SdlPresentation::RebuildLayout(Scene& scene) {
    // Set on each rebuild, because the window may have changed size since the last one.
    widgets_.SetScreenSize({float(renderer_->OutputWidth()), float(renderer_->OutputHeight())});
    widgets_.RebuildLayout(scene);
}

void SdlPresentation::Draw(Scene& scene) {
    // A minimised window is not painted, and an offscreen run paints here only if asked to.
    // Skipped frames count as still ones below.
    bool draw = HasWindow() ? !minimised_ : options_.renderHeadless;
    bool ambientOnly = false;
    if (draw && widgets_.Draw(scene, *renderer_, forceRedraw_)) {
        ++framesDrawn_;
        // Ambient motion asks for its own frames: its change alone calls for no more.
        ambientOnly = widgets_.LastChangeAmbient();
        // A frame changed only by ambient motion is drawn yet still counts as still, so such
        // motion does not keep NeedsFrame true.
        if (ambientOnly) ++stillFrames_;
        else stillFrames_ = 0;
    } else {
        ++stillFrames_;
    }
    // Cleared even if nothing was painted. A minimised window loses nothing by that, as restoring
    // it sets the flag again.
    forceRedraw_ = false;
    // After ambient motion alone the loop waits for the motion's next step anyway.
    if (HasWindow() && !ambientOnly) Pace();
}

bool SdlPresentation::NeedsFrame() const {
    // Two still frames: a change made in the frame after an input has shown by then.
    constexpr int kStillFrames = 2;
    // Without a window the answer is always yes, so stillness never holds up an offscreen run.
    if (!HasWindow()) return true;
    // SDL_HasEvents only looks at the queue, so whatever it finds is still there for ProcessInput.
    return forceRedraw_ || pendingBack_ || !pendingTaps_.empty() || stillFrames_ < kStillFrames ||
           SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The waits pass a null event, which makes SDL leave the event in the queue for ProcessInput to
// read.
void SdlPresentation::WaitForEvents(double seconds) {
    if (seconds <= 0) return;
    // A time too long for an int of milliseconds, from about 24.8 days up to infinity, waits
    // without a limit. Shorter ones are rounded up: 0.0161 s becomes 17 ms, where cutting to 16
    // would wake the loop before its deadline.
    if (seconds >= double(std::numeric_limits<int>::max()) / 1000) SDL_WaitEvent(nullptr);
    else waitedOut_ = SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000))) == 0;  // not a hair short of the deadline
    // The frame after a wait starts its own 60 Hz period.
    nextFrameTicks_ = 0;
}

// Sleeps out the rest of a 60 Hz frame unless presenting already waited for the display.
void SdlPresentation::Pace() {
#ifdef __EMSCRIPTEN__
    return;  // the browser's animation frames pace the loop; waiting here would only spin
#endif
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 period = frequency / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    // Zero means no schedule yet. A loop more than four periods late, about 67 ms, starts again
    // from now instead of rushing through the missed frames. Smaller delays keep the old schedule,
    // so the frames after them catch up.
    if (nextFrameTicks_ == 0 || now > nextFrameTicks_ + period * 4) nextFrameTicks_ = now;
    nextFrameTicks_ += period;
    // A minimised window runs at about ten frames a second.
    if (minimised_) nextFrameTicks_ = now + frequency / 10;
    if (now < nextFrameTicks_) {
        // Rounded down, so the sleep does not overshoot. With a frequency of 1,000,000 the period
        // is 16,666 ticks, and a full one left gives 16 ms. Less than a millisecond left is not
        // slept at all.
        Uint32 ms = Uint32((nextFrameTicks_ - now) * 1000 / frequency);
        // An event ends this sleep early and stays queued, so input does not wait for the rest of
        // the frame.
        if (ms > 0) SDL_WaitEventTimeout(nullptr, int(ms));
    }
}

// Tested at once so that the caller hears the reason for a refusal, then tested again by
// ProcessInput when the tap is made. The queue holds a NodeRef because the node may be destroyed
// in between.
AutomationResult SdlPresentation::Tap(Node& node) {
    if (!node.ActiveInHierarchy()) return AutomationResult::Refused("it is not active");
    if (auto blocker = TapBlocker(node, CentreOf(node))) return AutomationResult::Refused(std::move(*blocker));
    pendingTaps_.push_back(node.Ref());
    return AutomationResult::Done();
}

// Being covered is no reason to refuse here, as the pointer only moves there. There is one slot,
// so a second call before the next frame replaces the first.
AutomationResult SdlPresentation::PointAt(Node& node) {
    if (!node.ActiveInHierarchy()) return AutomationResult::Refused("it is not active");
    pendingPoint_ = node.Ref();
    return AutomationResult::Done();
}

// The result is in the pixels that ToScreen yields: a rect at (100, 200) sized 40x60 has its
// centre at (120, 230).
Vec2 SdlPresentation::CentreOf(const Node& node) const {
    Rect r = widgets_.ScreenRect(node);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

std::optional<std::string> SdlPresentation::TapBlocker(Node& node, Vec2 centre) {
    const float w = float(renderer_->OutputWidth()), h = float(renderer_->OutputHeight());
    if (centre.x < 0 || centre.y < 0 || centre.x > w || centre.y > h) return "its centre is off the screen";
    // hits_ is filled with what lies under the point, and its first entry is taken as the one that
    // would receive the tap.
    widgets_.RaycastAll(engine_.GetScene(), centre, hits_);
    auto inNode = [&](Node* hit) { return hit->IsChildOf(&node); };
    if (hits_.empty()) return "nothing takes pointer input at its centre";
    // A hit on something inside the node counts as a hit on the node, so a button is pressed
    // through its label.
    if (inNode(hits_.front())) return std::nullopt;
    const std::string top = "\"" + hits_.front()->Path() + "\"";
    // The node is among the hits but not first, so something lies over it. If it is not among them
    // at all, the last message applies.
    if (std::any_of(hits_.begin(), hits_.end(), inNode)) return top + " covers its centre";
    return "it takes no pointer input at its centre (" + top + " would take the tap)";
}
// A flag and not a count: several calls before the next frame make one press.
bool SdlPresentation::PressBack() {
    pendingBack_ = true;
    return true;
}

bool SdlPresentation::PressKeys(const std::vector<int>& keys) {
    // Appended, so chords queued before the same frame are pressed together and share their
    // modifiers.
    pendingKeys_.insert(pendingKeys_.end(), keys.begin(), keys.end());
    return true;
}

AutomationResult SdlPresentation::Screenshot(const std::filesystem::path& png) {
    Scene& scene = engine_.GetScene();
    widgets_.SetScreenSize({float(renderer_->OutputWidth()), float(renderer_->OutputHeight())});
    bool saved;
    if (HasWindow()) {
        // In a window the capture is asked for before drawing, because it is taken as that frame
        // ends. Offscreen the picture stays in the surface, so it is drawn first and saved after.
        // Both draws are forced, since an unchanged picture would otherwise be skipped.
        renderer_->CaptureAtEndOfFrame(png);
        widgets_.Draw(scene, *renderer_, true);
        saved = std::filesystem::exists(png);
    } else {
        widgets_.Draw(scene, *renderer_, true);
        saved = renderer_->SavePng(png);
    }
    if (saved) return AutomationResult::Done();
    std::error_code error;
    // A bare file name such as "shot.png" has an empty parent path and means the current folder.
    // Testing the empty path itself would wrongly blame a missing folder.
    const std::filesystem::path folder = png.parent_path().empty() ? "." : png.parent_path();
    if (!std::filesystem::is_directory(folder, error))
        return AutomationResult::Refused("there is no folder \"" + folder.string() + "\"");
    return AutomationResult::Refused("the file cannot be written");
}

// An input field's own text comes before a Text on the same node. No value means the node has
// neither, which differs from an empty text.
std::optional<std::string> SdlPresentation::TextOf(const Node& node) {
    if (auto* field = node.GetComponent<InputField>()) return field->GetText();
    if (auto* text = node.GetComponent<Text>()) return text->GetText();
    return std::nullopt;
}

}  // namespace engine
