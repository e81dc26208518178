/*
 * Finds pictures on disk, turns them into ARGB surfaces and holds them as kept pixels, an SDL
 * texture or both. Load and FromSource hand their surface to Adopt, which keeps it for the raster
 * or uploads and frees it; FromSurface keeps its pixels in either case. When the renderer has
 * changed, Sdl notices by the stored generation and uploads again from the kept pixels or the
 * source. Smaller copies and opacity are worked out on demand, and Update discards them.
 */
#include "engine/gfx/Texture.h"

#include <atomic>
#include <filesystem>
#include <unordered_map>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererGeneration.h"
#include "engine/gfx/SoftwareRaster.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

// The extension is appended, not swapped, so "a.b" is looked up as "a.b.png", then "a.b.jpg", then
// "a.b" itself, which lets a path carry its own extension. Empty when none is a regular file.
std::string FindPicture(std::string_view resourcePath) {
    auto base = Application::AssetsPath() / "Resources" / std::string(resourcePath);
    for (const char* ext : {".png", ".jpg", ""}) {
        auto candidate = base;
        candidate += ext;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

SDL_Surface* LoadRgba(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

// Only successes enter the cache, so a missing picture is searched for and logged again at each
// call.
std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    std::string key(resourcePath);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::string file = FindPicture(resourcePath);
    if (file.empty()) {
        Log::Error("Resources: cannot load \"{}\": no such picture", resourcePath);
        return nullptr;
    }
    SDL_Surface* surface = LoadRgba(file);
    if (!surface) {
        Log::Error("Resources: cannot load \"{}\": {}", file, IMG_GetError());
        return nullptr;
    }
    auto texture = Adopt(surface, key, [file] { return LoadRgba(file); });
    Cache()[key] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::FromSource(PixelSource make, std::string name) {
    SDL_Surface* surface = make ? make() : nullptr;
    if (!surface) return nullptr;
    return Adopt(surface, std::move(name), std::move(make));
}

// Takes the surface over: it is either stored in kept_ or freed after the upload, so callers must
// not touch it again. Without a renderer it is kept, and Sdl uploads it once there is one.
std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface, std::string name, PixelSource source) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    texture->source_ = std::move(source);
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    Renderer* renderer = Renderer::Current();
    if (!renderer || renderer->KeepsPixels()) {
        // The engine's raster reads these pixels directly; SDL gets a copy only if it draws them.
        texture->kept_ = surface;
    } else {
        texture->Upload(surface);
        SDL_FreeSurface(surface);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    texture->kept_ = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? surface
                         : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // A converted surface is a new one, so the one passed in has to be freed here; when the format
    // already matched, it is kept_ itself.
    if (texture->kept_ != surface) SDL_FreeSurface(surface);
    texture->width_ = texture->kept_->w;
    texture->height_ = texture->kept_->h;
    Renderer* renderer = Renderer::Current();
    if (renderer && !renderer->KeepsPixels()) texture->Upload(texture->kept_);
    return texture;
}

void Texture::ClearCache() { Cache().clear(); }

Texture::~Texture() {
    // A texture of an older generation went down with its renderer, so only one of the current
    // generation may be destroyed here.
    if (texture_ && generation_ == RendererGeneration()) SDL_DestroyTexture(texture_);
    if (kept_) SDL_FreeSurface(kept_);
    if (half_) SDL_FreeSurface(half_);
    if (quarter_) SDL_FreeSurface(quarter_);
}

SDL_Surface* Texture::HalfPixels() {
    if (!halfTried_ && kept_) {
        // Set before the attempt, so that a size that cannot be halved is not tried again until
        // Update.
        halfTried_ = true;
        half_ = HalveSurface(kept_);
    }
    return half_;
}

SDL_Surface* Texture::QuarterPixels() {
    // HalfPixels fills half_ first. A 12x12 picture gives 6x6 and then 3x3, while a 6x6 one stops
    // at 3x3 and has no quarter.
    if (!quarterTried_ && HalfPixels()) {
        quarterTried_ = true;
        quarter_ = HalveSurface(half_);
    }
    return quarter_;
}

bool Texture::Opaque() {
    if (!kept_ || kept_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (opaque_ < 0) {
        // Assumed opaque until a pixel's top byte, its alpha in ARGB8888, differs from 0xFF:
        // 0x80FFFFFF gives 0x80 and ends both loops.
        opaque_ = 1;
        SDL_LockSurface(kept_);
        for (int y = 0; y < kept_->h && opaque_; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(kept_->pixels) + y * kept_->pitch);
            for (int x = 0; x < kept_->w; ++x)
                if ((row[x] >> 24) != 0xFF) {
                    opaque_ = 0;
                    break;
                }
        }
        SDL_UnlockSurface(kept_);
    }
    return opaque_ == 1;
}

bool Texture::Upload(SDL_Surface* surface) {
    Renderer* renderer = Renderer::Current();
    if (!renderer) return false;
    texture_ = SDL_CreateTextureFromSurface(renderer->Sdl(), surface);
    // Recorded even when the upload failed, so Sdl answers null on this renderer instead of trying
    // and logging at each call.
    generation_ = RendererGeneration();
    if (!texture_) {
        Log::Error("Renderer: cannot make a texture of \"{}\": {}", name_, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return true;
}

SDL_Texture* Texture::Sdl() {
    if (generation_ == RendererGeneration() && texture_) return texture_;
    if (!Renderer::Current()) return nullptr;
    if (generation_ == RendererGeneration()) return nullptr;  // upload failed on this renderer
    texture_ = nullptr;  // died with its renderer
    if (kept_) {
        Upload(kept_);
    } else if (source_) {
        SDL_Surface* surface = source_();
        if (surface) {
            Upload(surface);
            SDL_FreeSurface(surface);
        } else {
            generation_ = RendererGeneration();
        }
    }
    return texture_;
}

uint64_t Texture::NextVersion() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

void Texture::Update(int x, int y, SDL_Surface* pixels) {
    if (!kept_ || !pixels) return;
    version_ = NextVersion();
    opaque_ = -1;
    SDL_Rect area{x, y, pixels->w, pixels->h};
    // Copies alpha as it is; blending would mix the new pixels with the old ones under them.
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(pixels, nullptr, kept_, &area);
    if (half_) SDL_FreeSurface(half_);  // made again from the new pixels when next asked for
    half_ = nullptr;
    halfTried_ = false;
    if (quarter_) SDL_FreeSurface(quarter_);
    quarter_ = nullptr;
    quarterTried_ = false;
    if (SDL_Texture* t = texture_ && generation_ == RendererGeneration() ? texture_ : nullptr) {
        SDL_Rect clipped{x, y, pixels->w, pixels->h};
        SDL_LockSurface(kept_);
        // First byte of the region at 4 bytes a pixel: with a pitch of 64, x 3 and y 2 give 2 * 64
        // + 3 * 4 = 140.
        const auto* start = static_cast<const uint8_t*>(kept_->pixels) + y * kept_->pitch + x * 4;
        SDL_UpdateTexture(t, &clipped, start, kept_->pitch);
        SDL_UnlockSurface(kept_);
    }
}

}  // namespace engine
