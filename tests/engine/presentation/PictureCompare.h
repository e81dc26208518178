#pragma once
// Two pictures compared as the screenshot tests compare them: the mean channel difference
// and the share of pixels with a channel off by more than 48.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::test {

struct Difference {
    double meanAbs = 0;        // per channel, 0..255
    double farFraction = 0;    // pixels with a channel off by more than 48
};

inline Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long long sum = 0, far = 0;
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                int diff = std::abs(int((ra[x] >> shift) & 0xFF) - int((rb[x] >> shift) & 0xFF));
                sum += diff;
                worst = std::max(worst, diff);
            }
            if (worst > 48) ++far;
        }
    }
    SDL_UnlockSurface(a);
    SDL_UnlockSurface(b);
    double pixels = double(a->w) * a->h;
    d.meanAbs = sum / (pixels * 3);
    d.farFraction = far / pixels;
    return d;
}

inline SDL_Surface* LoadArgb(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

}  // namespace engine::test
