/*
 * Computes small white images pixel by pixel from distance functions and wraps them as sprites.
 * Each public function clamps its sizes, builds a text key and looks it up in a shared map; on a
 * miss it hands Make a lambda giving the coverage at a point measured from the image's centre. The
 * map keeps strong references and has no lock.
 */
#include "engine/gfx/ProceduralSprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <SDL.h>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine {
namespace {

// Signed distance from a point to a rounded box of half-size (h, h) with corner radius r.
float RoundedBoxDistance(float px, float py, float half, float r) {
    // Measures from the centre of the nearest corner's circle. With half 5 and r 4, the point
    // (4.5, 0) gives qx 3.5 and qy -1, so the result is 3.5 - 4 = -0.5: half a pixel inside.
    float qx = std::abs(px) - (half - r), qy = std::abs(py) - (half - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

template <class Coverage>
std::shared_ptr<Sprite> Make(int size, float border, const std::string& name, Coverage coverage) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            float a = std::clamp(coverage(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f), 0.0f, 1.0f);
            // Colour stays white even at alpha 0, so filtering across the edge does not darken it.
            row[x] = (uint32_t(a * 255.0f + 0.5f) << 24) | 0x00FFFFFF;
        }
    }
    SDL_UnlockSurface(s);
    auto texture = Texture::FromSurface(s, name);
    return Sprite::Create(texture, {}, {border, border, border, border}, 1, name);
}

std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<Sprite> ProceduralSprite::RoundedRect(int radius, int outline) {
    radius = std::max(radius, 1);
    std::string key = "RoundedRect/" + std::to_string(radius) + "/" + std::to_string(outline);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    // Two pixels remain between the corners to stretch: radius 4 gives size 10 with borders of 4.
    int size = radius * 2 + 2;
    float half = size / 2.0f;
    auto sprite = Make(size, float(radius), key, [&](float x, float y) {
        float d = RoundedBoxDistance(x, y, half, float(radius));
        float fill = 0.5f - d;
        if (outline <= 0) return fill;
        // The second term cuts the inside away: with outline 2, coverage is full at d = -1 and
        // zero at d = -2.5.
        return std::min(fill, 0.5f + d + float(outline));
    });
    Cache()[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> ProceduralSprite::Disc(int radius) {
    radius = std::max(radius, 1);
    std::string key = "Disc/" + std::to_string(radius);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    int size = radius * 2 + 2;
    auto sprite = Make(size, 0, key, [&](float x, float y) { return 0.5f - (std::hypot(x, y) - radius); });
    Cache()[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> ProceduralSprite::Shadow(int radius, int blur) {
    radius = std::max(radius, 1);
    blur = std::max(blur, 1);
    std::string key = "Shadow/" + std::to_string(radius) + "/" + std::to_string(blur);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    int size = (radius + blur) * 2 + 2;
    float half = size / 2.0f - 1;
    auto sprite = Make(size, float(radius + blur), key, [&](float x, float y) {
        float d = RoundedBoxDistance(x, y, half - blur, float(radius));
        // Halfway through the blur t is 0.5, so alpha is 0.125; inside the shape it is 0.5.
        float t = std::clamp(1 - d / float(blur), 0.0f, 1.0f);
        return t * t * 0.5f;
    });
    Cache()[key] = sprite;
    return sprite;
}

}  // namespace engine
