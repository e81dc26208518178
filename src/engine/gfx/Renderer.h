#pragma once
// The picture the player sees: an SDL window with its renderer, or (headless) a software
// renderer drawing into an offscreen surface of the same size. Geometry arrives as
// textured, coloured triangles in output pixels (y down) and is batched by texture and clip.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineState.h"
#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

enum class RenderMode { Window, Offscreen };

// How a window is drawn: through SDL's GPU renderer, or by the engine's own raster into the
// window's surface. Auto takes the raster when the GL driver turns out to be a software one
// (Mesa's llvmpipe under Xvfb or on a machine without a GPU), which costs more memory and CPU.
enum class WindowRaster { Auto, Gpu, Software };

struct RendererOptions {
    RenderMode mode = RenderMode::Offscreen;
    int width = 720;   // offscreen: the surface in pixels; window: the initial window in points
    int height = 1280;
    std::string title = "Morvanta";
    std::filesystem::path icon{};  // window: a PNG for the title bar and task switcher (none: SDL's)
    bool vsync = true;
    WindowRaster raster = WindowRaster::Auto;
};

// One vertex in output pixels; colours are 0..255 and multiply the texture.
struct DrawVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;  // output pixels, y down
    friend bool operator==(ClipRect, ClipRect) = default;
    bool Empty() const { return w <= 0 || h <= 0; }
    // The overlap of both; empty when they do not meet.
    ClipRect Intersect(ClipRect o) const {
        const int x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
        const int x1 = x + w < o.x + o.w ? x + w : o.x + o.w, y1 = y + h < o.y + o.h ? y + h : o.y + o.h;
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
};

class Renderer {
public:
    // Creates the window (or surface) and makes it the current engine's; logs and yields nothing on failure.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options);
    // The renderer textures are created on; null before one exists.
    static Renderer* Current();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderMode Mode() const { return mode_; }
    int OutputWidth() const { return outputW_; }   // pixels (hi-DPI aware)
    int OutputHeight() const { return outputH_; }
    // Pixels per window point: pointer positions arrive in points.
    Vec2 PixelsPerPoint() const;
    SDL_Renderer* Sdl() const { return renderer_; }
    // Drawing reads textures' pixels directly (offscreen, or a window drawn by the own raster):
    // textures keep them.
    bool KeepsPixels() const { return surface_ != nullptr; }
    SDL_Window* Window() const { return window_; }

    // Re-reads the output size after the window changed; an offscreen surface keeps its size.
    void Refresh();
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }

    // Frame: Begin clears to the background; Draw* queue; End flushes and presents.
    // A partial frame: given `damage` and the id of the picture it is drawn over, and while the
    // output still holds that picture (a raster surface keeps it until the window is resized),
    // only the damaged rect is cleared, drawn and presented. Returns whether the frame is partial.
    // `clear` false leaves the area as it is until Clear (a caller that knows it draws
    // every pixel of it opaquely skips the clear).
    bool BeginFrame(Color background, std::optional<ClipRect> damage = std::nullopt, uint64_t over = 0,
                    bool clear = true);
    // Clears the frame's area (the damaged rect of a partial frame, else everything) to the background.
    void Clear(Color background);
    // The picture the output holds after the last EndFrame, unique in the process; 0 where the
    // output does not keep its picture between frames (a GPU back buffer) or lost it.
    uint64_t PictureId() const { return pictureId_; }
    // Drawing is clipped to this rect and, in a partial frame, to the damage.
    void SetClip(std::optional<ClipRect> clip);
    // Appends triangles (indices relative to the first vertex given). texture may be null.
    // Where textures keep their pixels (offscreen, a window drawn by the raster) the engine's
    // raster draws everything: quads (a-b-c, a-c-d), axis-aligned or turned, and triangles.
    void DrawTriangles(Texture* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                       int indexCount);
    void FillRect(float x, float y, float w, float h, Color color);
    void EndFrame();
    bool VsyncEnabled() const { return vsync_; }

    // The last frame's pixels as a PNG. Offscreen any time after EndFrame; a window's
    // back buffer is only defined before it is presented, so windows use CaptureAtEndOfFrame.
    bool SavePng(const std::filesystem::path& file);
    void CaptureAtEndOfFrame(const std::filesystem::path& file);
    // Reads the last frame's pixels as 0xAARRGGBB; empty on failure.
    std::vector<uint32_t> ReadPixels();

    // SDL's draw calls in the last frame (none where the raster drew everything itself), and
    // its batches: runs of one texture and clip, which a GPU draws in one call each.
    int DrawCallsLastFrame() const { return drawCallsLast_; }
    int BatchesLastFrame() const { return batchesLast_; }

private:
    Renderer() = default;
    bool Init(const RendererOptions& options);
    void Flush();
    void UpdateOutputSize();
    bool RasterizeIfQuad(Texture* texture, const DrawVertex* v, const int* tri);
    bool RasterizeIfTurnedQuad(Texture* texture, const DrawVertex* v, const int* tri);
    void RasterizeTriangleAt(Texture* texture, const DrawVertex* v, const int* tri);
    void SurfaceUpToDate();
    bool OpenWindowRenderer(const RendererOptions& options);
    bool UseWindowSurface();

    RenderMode mode_ = RenderMode::Offscreen;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int outputW_ = 0, outputH_ = 0;
    bool fullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // before full screen
    bool vsync_ = false;

    // The batch being collected; buffers keep their capacity between frames.
    SDL_Texture* batchTexture_ = nullptr;
    bool sdlPending_ = false;  // SDL holds queued drawing the surface does not show yet
    std::optional<ClipRect> clip_;
    std::optional<ClipRect> damage_;  // a partial frame's rect
    uint64_t pictureId_ = 0;
    std::optional<ClipRect> appliedClip_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::filesystem::path pendingShot_;
    int drawCalls_ = 0;
    bool reportedDrawError_ = false;
    int drawCallsLast_ = 0;
    int batches_ = 0, batchesLast_ = 0;
    Texture* lastTexture_ = nullptr;
    std::optional<ClipRect> lastClip_;
    using Registration = CurrentSystem<Renderer, &EngineState::renderer>;
    std::optional<Registration> current_;  // once made
};

}  // namespace engine
