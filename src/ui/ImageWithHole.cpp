/*
 * Draws a sprite as a three-by-three grid with the middle cell left out, so the picture frames an
 * empty rectangle. The hole's position and size come from SetHole or the template, and both mark
 * the vertices dirty. OnPopulateMesh pairs four position lines with four texture lines per axis
 * and emits the eight outer cells.
 */
#include "ui/ImageWithHole.h"

#include "engine/Node.h"
#include "engine/gfx/Sprite.h"
#include "engine/SettingsReader.h"

using engine::Vec2;

// Shared by all instances and refilled at the start of each mesh build; nothing in them carries
// over to the next.
Vec2 ImageWithHole::s_VertScratch[4];
Vec2 ImageWithHole::s_UVScratch[4];

void ImageWithHole::SetHole(Vec2 center, float width, float height) {
    Center = center;
    Width = width;
    Height = height;
    SetVerticesDirty();
}

void ImageWithHole::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Image::Configure(settings, context);
    engine::SettingsReader read(settings, context, GetNode(), "ImageWithHole");
    read.Read("center", Center);
    read.Read("width", Width);
    read.Read("height", Height);
    SetVerticesDirty();
}

void ImageWithHole::OnPopulateMesh(engine::Mesh& mesh, engine::Rect r) {
    // Texture lines in x and y (v grows downwards in our textures, so the lower line of
    // the picture is its larger v). Our sprites carry no packing padding.
    Vec2 outerMin{0, 0}, outerMax{0, 0}, innerMin{0, 0}, innerMax{0, 0};
    if (const auto& sprite = GetSprite()) {
        const engine::Rect region = sprite->Region();
        const engine::SpriteBorder border = sprite->Border();
        // Texture distance per unit of the sprite's region. For a region 100 wide with U from 0.2
        // to 0.7 this is 0.005, so a left border of 10 puts the inner line at 0.25. An empty
        // region gives 0 instead of a division by zero.
        const float du = region.width > 0 ? (sprite->U1() - sprite->U0()) / region.width : 0;
        const float dv = region.height > 0 ? (sprite->V1() - sprite->V0()) / region.height : 0;
        outerMin = {sprite->U0(), sprite->V1()};
        outerMax = {sprite->U1(), sprite->V0()};
        innerMin = {outerMin.x + border.left * du, outerMin.y - border.bottom * dv};
        innerMax = {outerMax.x - border.right * du, outerMax.y + border.top * dv};
    }
    const Vec2 half{0.5f * Width, 0.5f * Height};
    // Entry i holds the i-th vertical line in x and the i-th horizontal line in y. Centre (0, 0)
    // with width 100 and height 60 puts the inner lines at x -50 and 50, y -30 and 30. The
    // sprite's borders choose only the texture lines, so the frame's pieces stretch to meet the
    // hole.
    s_VertScratch[0] = {r.x, r.y};
    s_VertScratch[1] = {Center.x - half.x, Center.y - half.y};
    s_VertScratch[2] = {Center.x + half.x, Center.y + half.y};
    s_VertScratch[3] = {r.x + r.width, r.y + r.height};
    s_UVScratch[0] = outerMin;
    s_UVScratch[1] = innerMin;
    s_UVScratch[2] = innerMax;
    s_UVScratch[3] = outerMax;

    mesh.Clear();
    const auto c = engine::Color32::From(color);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            // The middle cell is the hole.
            if (x == 1 && y == 1) continue;
            const Vec2 p0{s_VertScratch[x].x, s_VertScratch[y].y}, p1{s_VertScratch[x + 1].x, s_VertScratch[y + 1].y};
            const Vec2 t0{s_UVScratch[x].x, s_UVScratch[y].y}, t1{s_UVScratch[x + 1].x, s_UVScratch[y + 1].y};
            // lower-left, upper-left, upper-right, lower-right
            const int first = mesh.AddVertex(p0, c, t0);
            mesh.AddVertex({p0.x, p1.y}, c, {t0.x, t1.y});
            mesh.AddVertex(p1, c, t1);
            mesh.AddVertex({p1.x, p0.y}, c, {t1.x, t0.y});
            mesh.AddTriangle(first, first + 1, first + 2);
            mesh.AddTriangle(first + 2, first + 3, first);
        }
    }
}
