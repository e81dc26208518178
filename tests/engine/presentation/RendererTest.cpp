// The offscreen renderer: textured triangles and quads land where they are sent.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gfx/Renderer.h"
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
    EXPECT_EQ(renderer->DrawCallsLastFrame(), 1);  // the quad goes straight to the surface
}

}  // namespace
}  // namespace engine::test
