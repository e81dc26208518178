/*
 * Puts coloured, textured triangles on screen by one of two paths. With a surface (offscreen, or a
 * window drawn by the CPU) DrawTriangles writes pixels straight into it; otherwise, or when a
 * texture has no readable pixels, it collects a batch that Flush hands to SDL. Both paths can meet
 * on one surface, so SurfaceUpToDate empties SDL's queue before each direct write. A frame runs
 * from BeginFrame through clips and draws to EndFrame, which flushes, takes a requested screenshot
 * and presents. A process-wide generation number moves on whenever SDL frees a renderer's textures
 * along with it.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <SDL_syswm.h>
#endif

#include "engine/Log.h"
#include "engine/gfx/RendererGeneration.h"
#include "engine/gfx/SoftwareRaster.h"
#include "engine/gfx/Texture.h"

namespace engine {
namespace {

// The icon at 128 pixels: window managers scale it further for the title bar and task list.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) {
        Log::Warning("Renderer: no window icon: cannot load \"{}\": {}", png.string(), IMG_GetError());
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format, so the picture is
    // converted before it is scaled.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (icon && source && SDL_SoftStretchLinear(source, nullptr, icon, nullptr) == 0) SDL_SetWindowIcon(window, icon);
    else Log::Warning("Renderer: no window icon: {}", SDL_GetError());
    if (source) SDL_FreeSurface(source);
    if (icon) SDL_FreeSurface(icon);
    SDL_FreeSurface(loaded);
}

}  // namespace
namespace {

int g_generation = 0;

// Flush passes the DrawVertex array to SDL as SDL_Vertex without copying, so a change to either
// layout has to stop the build here.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

// Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128. Values outside 0..1 are
// clamped first, since the cast would not be defined for them.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Renderer: cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    return true;
}

// Whether GL in this window would be drawn by the CPU. Asking GL itself loads its driver
// (Mesa's llvmpipe maps tens of megabytes), so ask the X server instead: without DRI3 or
// DRI2 Mesa can only draw in software. Elsewhere (Wayland, other systems) assume a GPU.
bool GlDriverIsSoftware(SDL_Window* window) {
    // Mesa's own switch settles it before the window is asked: a value that is neither empty nor
    // "0" counts as software.
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::string(forced) != "0") return true;
#ifdef __EMSCRIPTEN__
    (void)window;
    return false;  // the browser's WebGL
#else
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks the version in the struct and fails if it was not filled in
    // beforehand.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL loads libX11 itself: borrow its query rather than link the library.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    int opcode = 0, event = 0, error = 0;
    // XQueryExtension returns zero for an extension the server lacks, so both must be missing to
    // report software. If the function was not found, the answer is false and a GPU is assumed.
    const bool software = query && !query(info.info.x11.display, "DRI3", &opcode, &event, &error) &&
                          !query(info.info.x11.display, "DRI2", &opcode, &event, &error);
    SDL_UnloadObject(x11);
    return software;
#endif
}

// A portrait window that fits the desktop: 85% of its usable height at 9:16.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    // On a desktop with 1000 usable pixels of height, a request for 1280 exceeds 900 and becomes
    // 850 high and 478 wide; the requested width is dropped. A window of 900 or less keeps both
    // its sizes.
    if (height <= usable.h * 0.9f) return;
    height = static_cast<int>(usable.h * 0.85f);
    width = height * 9 / 16;
}

// A picture shown at less than kHalfCopyBelow of its texels on both axes, evenly (art drawn at
// double resolution, tiles of a large board): the half-size copy is read instead, as a mipmap.
bool ShrunkQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, Texture* texture) {
    if (!texture) return false;
    const float du = std::abs(b.u - a.u) * texture->Width(), dv = std::abs(c.v - a.v) * texture->Height();
    const float w = std::abs(b.x - a.x), h = std::abs(c.y - a.y);
    // Keeps the divisions below defined. A quad of zero width passes here, but its ratio of 0
    // fails the evenness test.
    if (du <= 0 || dv <= 0 || h <= 0) return false;
    const float sx = w / du, sy = h / dv;
    // 100 by 100 texels shown on 40 by 44 pixels give scales 0.4 and 0.44, a ratio of about 0.91,
    // which counts as even. On 40 by 20 pixels the ratio is 2 and the full-size picture is read.
    return sx < kHalfCopyBelow && sy < kHalfCopyBelow && std::abs(sx / sy - 1) < 0.25f;
}

}  // namespace

int RendererGeneration() { return g_generation; }
void AdvanceRendererGeneration() { ++g_generation; }

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options) {
    // The constructor is private, so std::make_unique cannot be used. If Init fails, the
    // destructor releases whatever it had already made.
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->Init(options)) return nullptr;
    AdvanceRendererGeneration();
    // Registered only after Init succeeded, so Current never yields a half-built renderer.
    renderer->current_.emplace(renderer.get());
    return renderer;
}

Renderer* Renderer::Current() { return Registration::Get(); }

bool Renderer::Init(const RendererOptions& options) {
    mode_ = options.mode;
    if (!EnsureVideo()) return false;
    if (mode_ == RenderMode::Offscreen) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            Log::Error("Renderer: cannot create the offscreen renderer: {}", SDL_GetError());
            return false;
        }
    } else {
        int width = options.width, height = options.height;
        // Only the window is fitted to the desktop; an offscreen surface keeps exactly the size
        // asked for.
        FitToDisplay(width, height);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error("Renderer: cannot open a window: {}", SDL_GetError());
            return false;
        }
        if (!OpenWindowRenderer(options)) return false;
        SDL_SetWindowMinimumSize(window_, 180, 320);
        if (!options.icon.empty()) SetWindowIcon(window_, options.icon);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateOutputSize();
    return true;
}

bool Renderer::OpenWindowRenderer(const RendererOptions& options) {
    // WindowRaster::Gpu skips the driver query, and Software does not need it; only Auto pays for
    // asking.
    const bool raster = options.raster == WindowRaster::Software ||
                        (options.raster == WindowRaster::Auto && GlDriverIsSoftware(window_));
    if (raster) {
        // A window surface that cannot be used is not an error: control falls through to SDL's
        // renderers below.
        if (UseWindowSurface()) {
            if (options.raster == WindowRaster::Auto)
                Log::Info("Renderer: GL here would draw in software: the window is drawn by the engine's raster");
            return true;
        }
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // Last resort when no accelerated renderer can be made. surface_ stays null here, so geometry
    // still goes through the batch.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error("Renderer: cannot create a renderer for the window: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    // vsync_ records what the renderer really got, since a driver may refuse the flag that was
    // asked for.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

// The window's own surface with a software renderer over it (for what the raster does not
// draw itself). The surface changes when the window does: UpdateOutputSize follows it.
bool Renderer::UseWindowSurface() {
    // Else SDL opens a GL context just to ask whether GL would be faster than shared memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const Uint32 format = surface ? surface->format->format : 0;
    // Both formats keep red, green and blue in the same bits of a 32-bit pixel and differ only in
    // the top byte, which is alpha in one and unused in the other.
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) {
        Log::Info("Renderer: the window's surface ({}) does not suit the engine's raster: drawing with SDL's renderer",
                  surface ? SDL_GetPixelFormatName(format) : SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return false;
    // The old renderer goes only once its successor exists. Its textures go with it, which is why
    // UpdateOutputSize advances the generation before calling this.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = renderer;
    surface_ = surface;
    vsync_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

Renderer::~Renderer() {
    // SDL frees this renderer's textures with it: the generation tells theirs apart.
    AdvanceRendererGeneration();
    current_.reset();
    // The renderer is destroyed before the surface or window it draws on.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_ && !window_) SDL_FreeSurface(surface_);  // a window's surface is the window's
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 Renderer::PixelsPerPoint() const {
    if (!window_) return {1, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window without a size would divide by zero, so it reports one pixel per point. Normally a
    // window 400 points wide with 800 output pixels gives 2.
    if (w <= 0 || h <= 0) return {1, 1};
    return {static_cast<float>(outputW_) / w, static_cast<float>(outputH_) / h};
}

void Renderer::UpdateOutputSize() {
    // SDL_GetWindowSurface makes a new surface after a resize, so a changed pointer is the sign
    // that the renderer over the old one must be rebuilt.
    if (window_ && surface_ && SDL_GetWindowSurface(window_) != surface_) {
        // Resized: the old surface is gone, and with it the renderer over it and its textures.
        AdvanceRendererGeneration();
        // With id 0, BeginFrame refuses a partial frame until EndFrame has stored a complete
        // picture on the new surface.
        pictureId_ = 0;
        if (!UseWindowSurface()) Log::Error("Renderer: the resized window has no surface to draw on: {}", SDL_GetError());
    }
    if (SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0 && surface_) {
        outputW_ = surface_->w;
        outputH_ = surface_->h;
    }
}

void Renderer::Refresh() { UpdateOutputSize(); }

// Leaving full screen gives the window back its size and place: some window managers
// otherwise keep it at the display's size.
void Renderer::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    // Place and size are read before the switch; afterwards SDL would report those of the
    // full-screen window.
    if (fullscreen_) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    }
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_ && windowedW_ > 0) {
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    UpdateOutputSize();
}

namespace {

uint64_t NextPictureId() {
    // Shared by all renderers, so an id from one never matches a picture of another. Counting
    // starts at 1, which leaves 0 to mean no picture.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

bool Renderer::BeginFrame(Color background, std::optional<ClipRect> damage, uint64_t over, bool clear) {
    // Comes first because a resize found here clears pictureId_, which the test for a partial
    // frame below relies on.
    UpdateOutputSize();
    drawCalls_ = 0;
    batches_ = 0;
    lastTexture_ = nullptr;
    lastClip_.reset();
    clip_.reset();
    appliedClip_.reset();
    damage_.reset();
    // Has to go with the reset of appliedClip_ above: Flush skips setting a clip that equals
    // appliedClip_, so the two must agree.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (surface_) {
        SDL_RenderFlush(renderer_);
        sdlPending_ = false;
        // Damage counts only over the very picture the caller knows: if it passes id 7 while the
        // surface holds 8, the whole frame is drawn.
        if (damage && over != 0 && over == pictureId_) {
            // Damage wholly outside the surface becomes an empty rect. The frame is still partial
            // then, and DrawTriangles draws nothing into it.
            damage_ = damage->Intersect({0, 0, surface_->w, surface_->h});
            clip_ = damage_;
        }
    }
    if (clear) Clear(background);
    return damage_.has_value();
}

void Renderer::Clear(Color background) {
    const uint8_t r = ToByte(background.r), g = ToByte(background.g), b = ToByte(background.b);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    if (surface_) {
        // Geometry queued earlier has to land before the fill, or it would appear on top of the
        // cleared area.
        SurfaceUpToDate();
        std::optional<SDL_Rect> area;
        if (damage_) area = SDL_Rect{damage_->x, damage_->y, damage_->w, damage_->h};
        SDL_FillRect(surface_, area ? &*area : nullptr, SDL_MapRGB(surface_->format, r, g, b));
    } else {
        SDL_RenderClear(renderer_);
    }
}

void Renderer::SetClip(std::optional<ClipRect> clip) {
    // In a partial frame, no clip means the damaged rect, so drawing cannot touch pixels outside
    // it that EndFrame would not present.
    if (damage_) clip = (clip ? *clip : *damage_).Intersect(*damage_);
    if (clip == clip_) return;
    // The collected triangles belong to the old clip and must be sent before it is replaced.
    Flush();
    clip_ = clip;
}

// What SDL queued must reach the surface before the raster writes over it.
void Renderer::SurfaceUpToDate() {
    Flush();
    if (sdlPending_) {
        SDL_RenderFlush(renderer_);
        sdlPending_ = false;
    }
}

bool Renderer::RasterizeIfQuad(Texture* texture, const DrawVertex* v, const int* tri) {
    // Mesh::AddQuad's pattern: (a, b, c) then (a, c, d) with a-b and d-c horizontal edges.
    const DrawVertex &a = v[tri[0]], &b = v[tri[1]], &c = v[tri[2]], &d = v[tri[5]];
    // The second triangle must reuse the first one's a and c; two triangles that merely touch are
    // left to the other paths.
    if (tri[3] != tri[0] || tri[4] != tri[2]) return false;
    // Exact comparison on purpose: a quad that is even slightly turned goes on to
    // RasterizeIfTurnedQuad.
    if (a.y != b.y || c.y != d.y || a.x != d.x || b.x != c.x) return false;
    if (a.v != b.v || c.v != d.v || a.u != d.u || b.u != c.u) return false;
    auto sameColour = [&](const DrawVertex& o) { return o.r == a.r && o.g == a.g && o.b == a.b && o.a == a.a; };
    // The raster takes one colour for the whole quad, so gradients fall through to single
    // triangles.
    if (!sameColour(b) || !sameColour(c) || !sameColour(d)) return false;
    SDL_Surface* pixels = texture ? texture->Pixels() : nullptr;
    if (texture && !pixels) return false;
    SurfaceUpToDate();
    const bool shrunk = ShrunkQuad(a, b, c, texture);
    // Corners d and b lie opposite each other and so describe the whole rectangle with its texture
    // coordinates. FillRect puts a at the top, so there d brings the larger y.
    RasterizeQuad(surface_, clip_ ? &*clip_ : nullptr, pixels, {d.x, d.y, b.x, b.y, d.u, d.v, b.u, b.v, a.r, a.g, a.b, a.a},
                  shrunk ? texture->HalfPixels() : nullptr, shrunk ? texture->QuarterPixels() : nullptr);
    return true;
}

bool Renderer::RasterizeIfTurnedQuad(Texture* texture, const DrawVertex* v, const int* tri) {
    // The same pattern, turned: a parallelogram whose uv follow its edges.
    const DrawVertex &a = v[tri[0]], &b = v[tri[1]], &c = v[tri[2]], &d = v[tri[5]];
    if (tri[3] != tri[0] || tri[4] != tri[2]) return false;
    // Rotated corners carry rounding errors, so opposite edges need only agree to within 0.01.
    auto near = [](float p, float q) { return std::abs(p - q) < 0.01f; };
    // Edge a-b must equal edge d-c as a vector: a (0, 0), b (3, 4), c (-1, 7), d (-4, 3) passes,
    // as both are (3, 4).
    if (!near(b.x - a.x, c.x - d.x) || !near(b.y - a.y, c.y - d.y)) return false;
    if (!near(b.u - a.u, c.u - d.u) || !near(b.v - a.v, c.v - d.v)) return false;
    auto sameColour = [&](const DrawVertex& o) { return o.r == a.r && o.g == a.g && o.b == a.b && o.a == a.a; };
    if (!sameColour(b) || !sameColour(c) || !sameColour(d)) return false;
    SDL_Surface* pixels = texture ? texture->Pixels() : nullptr;
    if (texture && !pixels) return false;
    SurfaceUpToDate();
    // Handed over as corner a plus the edges to b and d, in position and in texture coordinates
    // alike; c follows from these.
    RasterizeParallelogram(surface_, clip_ ? &*clip_ : nullptr, pixels,
                           {a.x, a.y, b.x - a.x, b.y - a.y, d.x - a.x, d.y - a.y, a.u, a.v, b.u - a.u, b.v - a.v,
                            d.u - a.u, d.v - a.v, a.r, a.g, a.b, a.a});
    return true;
}

void Renderer::RasterizeTriangleAt(Texture* texture, const DrawVertex* v, const int* tri) {
    SurfaceUpToDate();
    // Each corner keeps its own colour, so this path takes the gradients that both quad tests turn
    // down.
    auto corner = [&](const DrawVertex& d) { return RasterVertex{d.x, d.y, d.u, d.v, d.r, d.g, d.b, d.a}; };
    RasterizeTriangle(surface_, clip_ ? &*clip_ : nullptr, texture ? texture->Pixels() : nullptr, corner(v[tri[0]]),
                      corner(v[tri[1]]), corner(v[tri[2]]));
}

void Renderer::DrawTriangles(Texture* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // SDL reads an empty clip rect as no clip at all.
    if (clip_ && clip_->Empty()) return;
    // What a GPU draws in one call: consecutive geometry of one texture and clip.
    if (texture != lastTexture_ || clip_ != lastClip_ || batches_ == 0) ++batches_;
    lastTexture_ = texture;
    lastClip_ = clip_;
    int first = 0;
    if (surface_ && (!texture || texture->Pixels())) {
        // The raster draws everything itself: quads, turned or not, then triangles one by one.
        // (SDL's software triangles drew textures white on a window's surface after a resize.)
        while (first < indexCount) {
            // If six indices form no quad, only one triangle is consumed, so a quad may start at
            // any triangle. With nine indices, a lone triangle takes 0 to 2 and the quad behind it
            // 3 to 8.
            if (first + 6 <= indexCount && (RasterizeIfQuad(texture, vertices, indices + first) ||
                                            RasterizeIfTurnedQuad(texture, vertices, indices + first))) {
                first += 6;
                continue;
            }
            // One or two indices left over make no triangle and are dropped.
            if (first + 3 > indexCount) break;
            RasterizeTriangleAt(texture, vertices, indices + first);
            first += 3;
        }
        return;
    }
    SDL_Texture* sdl = texture ? texture->Sdl() : nullptr;
    // A batch is drawn with a single texture, so a change sends what has been collected so far.
    if (sdl != batchTexture_) {
        Flush();
        batchTexture_ = sdl;
    }
    // Indices arrive relative to the caller's first vertex: with 4 vertices already in the batch,
    // index 2 is stored as 6.
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Offscreen too the batch waits: a quad written directly flushes it first, so the order holds.
    for (int i = first; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void Renderer::FillRect(float x, float y, float w, float h, Color color) {
    DrawVertex v[4];
    const float xs[4] = {x, x + w, x + w, x};
    const float ys[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a), 0, 0};
    // The same a-b-c, a-c-d pattern that RasterizeIfQuad recognises, so on a surface a rectangle
    // takes the fast path.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(nullptr, v, 4, kQuad, 6);
}

void Renderer::Flush() {
    if (!indices_.empty()) {
        // The clip reaches SDL only when it differs from the last one applied.
        if (clip_ != appliedClip_) {
            if (clip_) {
                SDL_Rect r{clip_->x, clip_->y, clip_->w, clip_->h};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
            appliedClip_ = clip_;
        }
        if (SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                               static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size())) != 0 &&
            !reportedDrawError_) {
            Log::Error("Renderer: a batch of {} triangles was not drawn: {}", indices_.size() / 3, SDL_GetError());
            reportedDrawError_ = true;  // once: a broken mesh would otherwise log every frame
        }
        ++drawCalls_;
        sdlPending_ = true;
    }
    // Emptied even when SDL rejected the batch, so bad geometry is not sent again with the next
    // one.
    vertices_.clear();
    indices_.clear();
}

void Renderer::EndFrame() {
    Flush();
    if (sdlPending_) SDL_RenderFlush(renderer_);
    sdlPending_ = false;
    // The texture may be destroyed before the next frame, so its pointer is not kept for
    // comparison.
    batchTexture_ = nullptr;
    drawCallsLast_ = drawCalls_;
    batchesLast_ = batches_;
    if (!pendingShot_.empty()) {
        // Taken before presenting, because a window's back buffer is undefined afterwards.
        SavePng(pendingShot_);
        pendingShot_.clear();
    }
    if (window_ && surface_) {
        if (damage_) {
            SDL_Rect area{damage_->x, damage_->y, damage_->w, damage_->h};
            // Empty damage presents nothing; the window already shows the right picture.
            if (area.w > 0 && area.h > 0) SDL_UpdateWindowSurfaceRects(window_, &area, 1);
        } else {
            SDL_UpdateWindowSurface(window_);
        }
    } else {
        SDL_RenderPresent(renderer_);
    }
    damage_.reset();
    // Each finished frame gets a new id, partial ones too, so damage worked out against an older
    // picture is refused.
    pictureId_ = surface_ ? NextPictureId() : 0;
}

std::vector<uint32_t> Renderer::ReadPixels() {
    std::vector<uint32_t> pixels;
    if (surface_) {
        SDL_LockSurface(surface_);
        pixels.resize(static_cast<size_t>(surface_->w) * surface_->h);
        for (int y = 0; y < surface_->h; ++y) {
            // Rows are copied one by one because pitch may be larger than four bytes times the
            // width.
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
            std::copy(row, row + surface_->w, pixels.begin() + static_cast<ptrdiff_t>(y) * surface_->w);
        }
        SDL_UnlockSurface(surface_);
        return pixels;
    }
    pixels.resize(static_cast<size_t>(outputW_) * outputH_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), outputW_ * 4) != 0) {
        Log::Error("Renderer: cannot read the frame's pixels: {}", SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

// Holds one path: a second request before EndFrame replaces the first.
void Renderer::CaptureAtEndOfFrame(const std::filesystem::path& file) { pendingShot_ = file; }

bool Renderer::SavePng(const std::filesystem::path& file) {
    std::vector<uint32_t> pixels = ReadPixels();
    if (pixels.empty()) return false;
    // The surface only borrows the vector's memory, so pixels must stay alive and unresized until
    // it is freed.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), outputW_, outputH_, 32, outputW_ * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) Log::Error("Renderer: cannot save the screenshot \"{}\": {}", file.string(), SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
