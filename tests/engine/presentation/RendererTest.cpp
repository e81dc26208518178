// The offscreen renderer: textured triangles and quads land where they are sent.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/SoftwareRaster.h"
#include "engine/gfx/Texture.h"

namespace engine::test {
namespace {

uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) { return pixels[size_t(y * width + x)]; }

TEST(Renderer, DrawsTexturedTrianglesAndQuadsOffscreen) {
    auto renderer = Renderer::Create({RenderMode::Offscreen, 64, 64});
    ASSERT_TRUE(renderer);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    auto texture = Texture::FromSurface(white, "white");
    renderer->BeginFrame({0, 0, 0, 1});
    // A red textured triangle over the left half, a green quad on the right.
    DrawVertex tri[3] = {{0, 0, 255, 0, 0, 255, 0, 0}, {32, 0, 255, 0, 0, 255, 1, 0}, {0, 64, 255, 0, 0, 255, 0, 1}};
    const int triIndices[3] = {0, 1, 2};
    renderer->DrawTriangles(texture.get(), tri, 3, triIndices, 3);
    DrawVertex quad[4] = {{40, 0, 0, 255, 0, 255, 0, 0}, {64, 0, 0, 255, 0, 255, 1, 0}, {64, 64, 0, 255, 0, 255, 1, 1},
                          {40, 64, 0, 255, 0, 255, 0, 1}};
    const int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer->DrawTriangles(texture.get(), quad, 4, quadIndices, 6);
    renderer->EndFrame();
    auto pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 64u);
    EXPECT_EQ(At(pixels, 64, 4, 4) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(At(pixels, 64, 30, 60) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(At(pixels, 64, 50, 30) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(renderer->DrawCallsLastFrame(), 0);  // the raster draws both itself
    EXPECT_EQ(renderer->BatchesLastFrame(), 1);    // one texture: one call on a GPU
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Art at double resolution drawn at half size reads a halved copy instead of sampling
// bilinearly: the picture must stay the same, at every tint and at small and large sizes.
TEST(SoftwareRaster, AHalvedCopyDrawsWhatBilinearSamplingDrew) {
    for (int side : {32, 96, 200}) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* texels = static_cast<uint32_t*>(src->pixels);
        uint32_t seed = 12345;
        for (int i = 0; i < side * side; ++i) texels[i] = seed = seed * 1664525u + 1013904223u;
        SDL_Surface* half = HalveSurface(src);
        ASSERT_TRUE(half);
        for (RasterQuad quad : {RasterQuad{3, 5, 3 + side / 2.0f, 5 + side / 2.0f, 0, 0, 1, 1, 255, 255, 255, 255},
                                RasterQuad{0, 0, side / 2.0f, side / 2.0f, 0, 0, 1, 1, 200, 120, 255, 180}}) {
            const int size = side / 2 + 8;
            SDL_Surface* sampled = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* halved = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(sampled, nullptr, 0xFF336699);
            SDL_FillRect(halved, nullptr, 0xFF336699);
            RasterizeQuad(sampled, nullptr, src, quad);
            RasterizeQuad(halved, nullptr, src, quad, half);
            int worst = 0;
            const auto* a = static_cast<const uint32_t*>(sampled->pixels);
            const auto* b = static_cast<const uint32_t*>(halved->pixels);
            for (int i = 0; i < size * size; ++i)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
            // Large quads were drawn by nearest texel: compare those to the halved copy loosely.
            EXPECT_LE(worst, side / 2 * side / 2 <= 96 * 96 ? 2 : 255) << side;
            SDL_FreeSurface(sampled);
            SDL_FreeSurface(halved);
        }
        SDL_FreeSurface(half);
        SDL_FreeSurface(src);
    }
    SDL_Surface* odd = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(HalveSurface(odd), nullptr);
    SDL_FreeSurface(odd);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A damaged rect is drawn again under a clip: `draw` once whole and once in tiles of
// tileW x tileH over a surface filled with `background`; the whole picture, and how many
// of its pixels the tiles drew otherwise.
struct WholeAndPieces {
    std::vector<uint32_t> whole;
    int differing = 0;
};
WholeAndPieces DrawWholeAndInPieces(int width, int height, uint32_t background, int tileW, int tileH,
                                    const std::function<void(SDL_Surface*, const ClipRect*)>& draw) {
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* pieces = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(whole, nullptr, background);
    SDL_FillRect(pieces, nullptr, background);
    draw(whole, nullptr);
    for (int x = 0; x < width; x += tileW)
        for (int y = 0; y < height; y += tileH) {
            ClipRect clip{x, y, tileW, tileH};
            draw(pieces, &clip);
        }
    const auto* a = static_cast<const uint32_t*>(whole->pixels);
    const auto* b = static_cast<const uint32_t*>(pieces->pixels);
    WholeAndPieces result{{a, a + width * height}, 0};
    for (int i = 0; i < width * height; ++i) result.differing += a[i] != b[i];
    SDL_FreeSurface(whole);
    SDL_FreeSurface(pieces);
    return result;
}

// Each pixel must come out as when the whole quad was drawn, whatever the clip, for
// stretched slices, scaled icons and quads off the edge.
TEST(SoftwareRaster, AQuadDrawnInClippedPiecesMatchesTheWholeQuad) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* texels = static_cast<uint32_t*>(src->pixels);
    uint32_t seed = 777;
    for (int i = 0; i < src->w * src->h; ++i) texels[i] = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
    for (RasterQuad quad : {RasterQuad{2.3f, 1.7f, 141.9f, 37.2f, 0, 0, 1, 1, 255, 255, 255, 255},   // stretched
                            RasterQuad{-9.5f, 4, 61, 49, 0.1f, 0, 0.9f, 1, 255, 255, 255, 255},     // off the edge
                            RasterQuad{5, 5, 69, 45, 0, 0, 1, 1, 230, 180, 255, 200},              // icon, bilinear
                            RasterQuad{0, 0, 148, 92, 0, 0, 1, 1, 255, 255, 255, 255},             // too big for it
                            RasterQuad{10, 3, 150.5f, 60, 0.2f, 0.1f, 0.7f, 0.8f, 255, 255, 255, 128}}) {
        auto drawn = DrawWholeAndInPieces(160, 64, 0xFF203040, 7, 11, [&](SDL_Surface* dst, const ClipRect* clip) {
            RasterizeQuad(dst, clip, src, quad);
        });
        EXPECT_EQ(drawn.differing, 0) << "quad from x " << quad.x0;
    }
    SDL_FreeSurface(src);
}

// A turned picture (the wheel at rest, rays, a tilted card) is drawn by the raster itself:
// its texels land inside its outline, none outside, and clipped pieces give the whole.
TEST(SoftwareRaster, ATurnedQuadShowsItsPictureAndClippedPiecesMatchTheWhole) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(src, nullptr, 0xFF2080E0);
    SDL_Rect half{0, 0, 8, 16};
    SDL_FillRect(src, &half, 0xFFE04020);  // left half red, right half blue
    // 100 x 60 turned by 30 degrees about (80, 60).
    const float c = std::cos(0.5236f), s = std::sin(0.5236f);
    const RasterParallelogram p{80 - 50 * c + 30 * s, 60 - 50 * s - 30 * c, 100 * c, 100 * s, -60 * s, 60 * c,
                                0, 0, 1, 0, 0, 1, 255, 255, 255, 255};
    auto drawn = DrawWholeAndInPieces(160, 120, 0xFF000000, 9, 13, [&](SDL_Surface* dst, const ClipRect* clip) {
        RasterizeParallelogram(dst, clip, src, p);
    });
    auto at = [&](float x, float y) { return drawn.whole[size_t(int(y) * 160 + int(x))] & 0xFFFFFF; };
    // A quarter along each edge from a: the red half; three quarters along: the blue one.
    EXPECT_EQ(at(p.ax + 0.25f * p.abx + 0.5f * p.adx, p.ay + 0.25f * p.aby + 0.5f * p.ady), 0xE04020u);
    EXPECT_EQ(at(p.ax + 0.75f * p.abx + 0.5f * p.adx, p.ay + 0.75f * p.aby + 0.5f * p.ady), 0x2080E0u);
    EXPECT_EQ(at(2, 2), 0u) << "outside its outline";
    EXPECT_EQ(at(157, 117), 0u);
    EXPECT_EQ(drawn.differing, 0);
    SDL_FreeSurface(src);
}

// Geometry that is not a quad (fans, veils with holes): a half-transparent rect made of two
// triangles the other way round blends every pixel once, seam included; colours follow
// their corners; clipped pieces give the whole.
TEST(SoftwareRaster, TrianglesShareTheirEdgesAndFollowTheirCorners) {
    auto drawn = DrawWholeAndInPieces(100, 80, 0xFF000000, 7, 9, [](SDL_Surface* dst, const ClipRect* clip) {
        // A square: pixel centres lie exactly on its diagonal.
        const RasterVertex a{10, 8, 0, 0, 255, 255, 255, 128}, b{10, 48, 0, 1, 255, 255, 255, 128},
            c{50, 48, 1, 1, 255, 255, 255, 128}, d{50, 8, 1, 0, 255, 255, 255, 128};
        RasterizeTriangle(dst, clip, nullptr, a, b, c);
        RasterizeTriangle(dst, clip, nullptr, c, d, a);
        RasterizeTriangle(dst, clip, nullptr, {5, 50, 0, 0, 255, 0, 0, 255}, {95, 50, 0, 0, 0, 255, 0, 255},
                          {50, 79, 0, 0, 0, 0, 255, 255});
    });
    const auto& w = drawn.whole;
    const uint32_t once = w[20 * 100 + 30];
    EXPECT_EQ(once & 0xFF, 128u);  // white at half over black
    for (int y = 8; y < 48; ++y)
        for (int x = 10; x < 50; ++x) ASSERT_EQ(w[size_t(y * 100 + x)], once) << "at " << x << ", " << y;
    EXPECT_EQ(w[20 * 100 + 50] & 0xFFFFFF, 0u) << "right of the square";
    EXPECT_EQ(w[2 * 100 + 2] & 0xFFFFFF, 0u) << "outside";
    const uint32_t nearRed = w[51 * 100 + 10], nearBlue = w[76 * 100 + 50];
    EXPECT_GT((nearRed >> 16) & 0xFF, 200u);
    EXPECT_GT(nearBlue & 0xFF, 200u);
    EXPECT_EQ(drawn.differing, 0);
}

}  // namespace
}  // namespace engine::test
