#pragma once
// A picture on the renderer. Textures loaded from resources reload themselves when a new
// renderer replaces the one they were made on (tests open several); generated textures
// keep their pixels for the same reason.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture {
public:
    // "Image/Skins/0/cube_7" -> assets/Resources/Image/Skins/0/cube_7.png (or .jpg); cached.
    // Logs one error and yields null when absent or unreadable.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);
    // Takes ownership of the surface's pixels.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    // Pixels that `make` can make again (an atlas page): in a window they are uploaded and
    // freed, and made again only for a new renderer. Null when `make` yields nothing.
    using PixelSource = std::function<SDL_Surface*()>;
    static std::shared_ptr<Texture> FromSource(PixelSource make, std::string name);
    // Drops the cache's references (textures in use stay alive).
    static void ClearCache();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // The SDL texture on the current renderer; null without a renderer.
    SDL_Texture* Sdl();
    // The pixels, kept for the engine's raster (null on a GPU renderer).
    SDL_Surface* Pixels() const { return kept_; }
    // The pixels at half size (HalveSurface), made when first asked for; null for odd sizes.
    SDL_Surface* HalfPixels();
    // The half-size pixels halved again, likewise.
    SDL_Surface* QuarterPixels();
    // Every kept pixel is opaque (a picture drawn with it at full alpha hides what lies
    // under it); false without kept pixels. Found once per version of the pixels.
    bool Opaque();
    // Replaces a region of a generated texture's pixels (glyph atlas pages).
    void Update(int x, int y, SDL_Surface* pixels);
    // Unique in the process for this texture's current pixels: a new texture or an Update
    // gives a new one, so a picture drawn from the same address is known to be the same.
    uint64_t Version() const { return version_; }

private:
    Texture() = default;
    bool Upload(SDL_Surface* surface);
    // Offscreen the pixels stay for direct drawing; in a window they go once uploaded.
    static std::shared_ptr<Texture> Adopt(SDL_Surface* surface, std::string name, PixelSource source);

    std::string name_;
    PixelSource source_;            // makes the pixels again; empty for generated textures
    SDL_Surface* kept_ = nullptr;   // generated textures' pixels, and every texture's for the raster
    SDL_Surface* half_ = nullptr;
    bool halfTried_ = false;
    SDL_Surface* quarter_ = nullptr;
    bool quarterTried_ = false;
    int8_t opaque_ = -1;  // unknown
    SDL_Texture* texture_ = nullptr;
    int generation_ = -1;
    int width_ = 0, height_ = 0;
    uint64_t version_ = NextVersion();

    static uint64_t NextVersion();
};

}  // namespace engine
