#pragma once
// Axis-aligned textured quads straight into an ARGB surface: the offscreen renderer's
// fast path. SDL's software renderer draws such quads through its general triangle
// code, several times slower; widgets are almost all such quads (images, slices, glyphs).

#include <cstdint>

struct SDL_Surface;

namespace engine {

struct ClipRect;

// Below this scale of its source on both axes a quad reads the half-size copy; below the
// second, the quarter-size one (which it then shows at 1.0-1.4 of its texels, nearest).
constexpr float kHalfCopyBelow = 0.7f;
constexpr float kQuarterCopyBelow = 0.35f;

struct RasterQuad {
    float x0, y0, x1, y1;  // destination pixels, y down
    float u0, v0, u1, v1;  // 0..1 over the source
    uint8_t r, g, b, a;    // multiplies the source
};

// Blends the quad over dst (source-over, straight alpha). src null fills with the colour.
// Small scaled quads (icons) are sampled bilinearly, everything else by nearest texel.
// `half`, when given, is src at half size averaged over 2x2 texels: a quad drawn at less
// than kHalfCopyBelow of src's size reads it instead, as a mipmap; at exactly half size
// (art drawn at double resolution) texel for texel, which is what bilinear sampling of src
// gives there, at a fraction of the cost. `quarter` (half halved) likewise below
// kQuarterCopyBelow.
void RasterizeQuad(SDL_Surface* dst, const ClipRect* clip, SDL_Surface* src, const RasterQuad& quad,
                   SDL_Surface* half = nullptr, SDL_Surface* quarter = nullptr);

// A textured parallelogram: a quad turned, or sheared, by its transform. Corner `a` at uv
// (u, v); the edge to `b` adds (ux, uy) to the uv, the edge to `d` adds (vx, vy).
struct RasterParallelogram {
    float ax, ay;          // corner a, destination pixels
    float abx, aby;        // the edge a -> b
    float adx, ady;        // the edge a -> d
    float u, v;            // 0..1 over the source at a
    float ux, uy, vx, vy;  // uv change along a -> b and along a -> d
    uint8_t r, g, b, a;    // multiplies the source
};

// Blends the parallelogram over dst, sampling src bilinearly (turned pictures show their
// edges smoothly); pixels whose centres lie inside are drawn, each from its own position
// only, so that a clip never changes a pixel. src null fills with the colour.
void RasterizeParallelogram(SDL_Surface* dst, const ClipRect* clip, SDL_Surface* src, const RasterParallelogram& p);

// One corner of a triangle: destination pixels, 0..1 over the source, a colour multiplying it.
struct RasterVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// Blends a triangle over dst: any geometry that is not a quad (fans of radial fills, rounded
// corners, veils with holes). Colours and uv are interpolated, the source sampled bilinearly,
// each pixel from its own position; pixels on an edge two triangles share are drawn once.
void RasterizeTriangle(SDL_Surface* dst, const ClipRect* clip, SDL_Surface* src, const RasterVertex& a,
                       const RasterVertex& b, const RasterVertex& c);

// src at half size, each texel the mean of a 2x2 block; null for odd sizes.
SDL_Surface* HalveSurface(SDL_Surface* src);

}  // namespace engine
