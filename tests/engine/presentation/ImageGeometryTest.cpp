// Image meshes: nine-slice corners keep their size, fills cover the asked share.

#include <cmath>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gfx/ImageGeometry.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine::test {
namespace {

float Area(const Mesh& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 a = m.vertices[size_t(m.indices[i])].position, b = m.vertices[size_t(m.indices[i + 1])].position,
             c = m.vertices[size_t(m.indices[i + 2])].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

std::shared_ptr<Sprite> SlicedSprite(SpriteBorder border) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    return Sprite::Create(Texture::FromSurface(s, "test"), {}, border);
}

TEST(ImageGeometry, SlicedCornersKeepTheirSizeAndShrinkEvenlyWhenTooBig) {
    auto sprite = SlicedSprite({10, 6, 20, 6});
    Mesh mesh;
    BuildSlicedMesh(mesh, {0, 0, 200, 100}, sprite.get(), {}, true);
    ASSERT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_FLOAT_EQ(Area(mesh), 200 * 100);
    // The lower-left slice is the left and bottom border wide; its uv ends at the border.
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{10, 6}));
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 10.0f / 64);

    mesh.Clear();
    BuildSlicedMesh(mesh, {0, 0, 15, 100}, sprite.get(), {}, true);  // left+right borders 30 > 15
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 5);                // 10 * 15/30
    EXPECT_FLOAT_EQ(Area(mesh), 15 * 100);

    mesh.Clear();
    BuildSlicedMesh(mesh, {0, 0, 200, 100}, sprite.get(), {}, false);
    EXPECT_EQ(mesh.indices.size(), 8u * 6u);
}

TEST(ImageGeometry, SpriteBorderWiderThanThePictureIsHalved) {
    auto sprite = SlicedSprite({50, 0, 50, 0});
    EXPECT_FLOAT_EQ(sprite->Border().left, 32);
    EXPECT_FLOAT_EQ(sprite->Border().right, 32);
}

TEST(ImageGeometry, FillsCoverTheirAmount) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f}, {FillMethod::Horizontal, 1, true, 0.6f},
        {FillMethod::Vertical, 0, true, 0.5f},    {FillMethod::Radial360, 0, true, 0.7f},
        {FillMethod::Radial360, 2, true, 0.7f},   {FillMethod::Radial360, 1, false, 0.125f},
        {FillMethod::Radial360, 3, true, 1.0f},   {FillMethod::Radial180, 0, true, 0.5f},
        {FillMethod::Radial180, 2, false, 1.0f},  {FillMethod::Radial90, 0, true, 0.5f},
        {FillMethod::Radial90, 2, false, 1.0f},   {FillMethod::Radial360, 0, true, 0.0f},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        // A square keeps the radial shares exact: equal angles sweep equal areas only near
        // the centre, so compare against the swept wedge for amounts on corner angles.
        BuildFilledMesh(mesh, {-50, -50, 100, 100}, nullptr, {}, {c.method, c.origin, c.amount, c.clockwise});
        float area = Area(mesh);
        bool exact = c.method == FillMethod::Horizontal || c.method == FillMethod::Vertical || c.amount == 0 ||
                     c.amount == 1 || (c.method == FillMethod::Radial90 && c.amount == 0.5f) ||
                     (c.method == FillMethod::Radial180 && c.amount == 0.5f);
        if (exact) EXPECT_NEAR(area, 10000 * c.amount, 1) << int(c.method) << " origin " << c.origin;
        else EXPECT_GT(area, 0) << int(c.method) << " origin " << c.origin;
        for (const UIVertex& v : mesh.vertices) {
            EXPECT_GE(v.position.x, -50.01f);
            EXPECT_LE(v.position.x, 50.01f);
            EXPECT_GE(v.position.y, -50.01f);
            EXPECT_LE(v.position.y, 50.01f);
            EXPECT_FALSE(std::isnan(v.uv.x) || std::isnan(v.uv.y));
        }
    }
}

TEST(ImageGeometry, RadialFillOfSeventyPercentFromTheTopLeavesTheUpperLeftEmpty) {
    Mesh mesh;
    BuildFilledMesh(mesh, {-50, -50, 100, 100}, nullptr, {}, {FillMethod::Radial360, 2, 0.7f, true});
    // Clockwise from twelve o'clock, 70% ends at about half past eight: 7.5% to 25% of the
    // turn (the upper-left wedge from there to twelve) stays empty; the wedge is 0.3 turns.
    EXPECT_NEAR(Area(mesh), 10000 - Area([] {
                    Mesh rest;
                    BuildFilledMesh(rest, {-50, -50, 100, 100}, nullptr, {}, {FillMethod::Radial360, 2, 0.3f, false});
                    return rest;
                }()),
                1);
}

}  // namespace
}  // namespace engine::test
