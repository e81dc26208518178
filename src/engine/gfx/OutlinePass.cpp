#include "engine/gfx/OutlinePass.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/OutlineAtlas.h"
#include "engine/gfx/Texture.h"

namespace engine {
namespace {

struct Corner {
    Vec2 position, uv;
};

// One glyph of the stream: a quad (two triangles) or a lone triangle, restored to its own size.
struct Glyph {
    Corner c[4];
    int corners = 0;  // 4 or 3
    Vec2 lo, hi;      // restored position bounds
    Vec2 uvLo, uvHi;  // its texture rectangle
    Color32 color;
    Texture* texture = nullptr;
};

bool Same(const OutlineVertex& a, const OutlineVertex& b) { return a.position == b.position && a.uv0 == b.uv0; }

// Two triangles (0, 1, 2), (2, 3, 0) of one quad, as the grown stream holds them.
bool IsQuad(const OutlineVertex* v) { return Same(v[3], v[2]) && Same(v[5], v[0]); }

Vec2 Centre(const OutlineVertex* v, int count) {
    Vec2 lo = v[0].position, hi = v[0].position;
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
        hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
    }
    return (lo + hi) * 0.5f;
}

// The vertex as it was before it grew: it moved `width` away from the centre on each axis,
// and its uv moved out of its texture rectangle as far.
Corner Shrunk(const OutlineVertex& v, Vec2 centre, float width) {
    float dx = centre.x < v.position.x ? width : -width;
    float dy = centre.y < v.position.y ? width : -width;
    Vec2 lo{std::min(v.uv1.x, v.uv2.x), std::min(v.uv1.y, v.uv2.y)};
    Vec2 hi{std::max(v.uv1.x, v.uv2.x), std::max(v.uv1.y, v.uv2.y)};
    return {{v.position.x - dx, v.position.y - dy}, {std::clamp(v.uv0.x, lo.x, hi.x), std::clamp(v.uv0.y, lo.y, hi.y)}};
}

// Reads the glyph starting at v; returns how many vertices it took.
size_t ReadGlyph(const OutlineVertex* v, size_t left, float width, Glyph& g) {
    bool quad = left >= 6 && IsQuad(v);
    Vec2 centre = Centre(v, quad ? 6 : 3);
    if (quad) {
        // ll, ul, ur, lr in the stream; the mesh's order is ll, lr, ur, ul.
        const int order[4] = {0, 4, 2, 1};
        for (int k = 0; k < 4; ++k) g.c[k] = Shrunk(v[order[k]], centre, width);
    } else {
        for (int k = 0; k < 3; ++k) g.c[k] = Shrunk(v[k], centre, width);
    }
    g.corners = quad ? 4 : 3;
    g.lo = g.hi = g.c[0].position;
    for (int k = 1; k < g.corners; ++k) {
        g.lo = {std::min(g.lo.x, g.c[k].position.x), std::min(g.lo.y, g.c[k].position.y)};
        g.hi = {std::max(g.hi.x, g.c[k].position.x), std::max(g.hi.y, g.c[k].position.y)};
    }
    g.uvLo = {std::min(v[0].uv1.x, v[0].uv2.x), std::min(v[0].uv1.y, v[0].uv2.y)};
    g.uvHi = {std::max(v[0].uv1.x, v[0].uv2.x), std::max(v[0].uv1.y, v[0].uv2.y)};
    g.color = v[0].color;
    g.texture = v[0].texture;
    return quad ? 6 : 3;
}

Color32 Tinted(Color32 outline, Color32 glyph) {
    return {outline.r, outline.g, outline.b, uint8_t((outline.a * glyph.a + 127) / 255)};
}

void AddRun(std::vector<TextureRun>& runs, Texture* texture, int firstIndex, int count) {
    if (!runs.empty() && runs.back().texture == texture && runs.back().firstIndex + runs.back().indexCount == firstIndex)
        runs.back().indexCount += count;
    else
        runs.push_back({texture, firstIndex, count});
}

// Corners in the mesh's quad order, so the offscreen rasteriser takes a quad as axis-aligned.
void AddCorners(Mesh& out, std::vector<TextureRun>& runs, Texture* texture, const Corner* c, int corners, Vec2 shift,
                Color32 colour) {
    int base = int(out.vertices.size()), first = int(out.indices.size());
    for (int i = 0; i < corners; ++i) out.vertices.push_back({c[i].position + shift, colour, c[i].uv});
    out.AddTriangle(base, base + 1, base + 2);
    if (corners == 4) out.AddTriangle(base, base + 2, base + 3);
    AddRun(runs, texture, first, int(out.indices.size()) - first);
}

void AddQuad(Mesh& out, std::vector<TextureRun>& runs, Texture* texture, Vec2 lo, Vec2 hi, Vec2 uvTopLeft,
             Vec2 uvBottomRight, Color32 colour) {
    const Corner c[4] = {{lo, {uvTopLeft.x, uvBottomRight.y}},
                         {{hi.x, lo.y}, uvBottomRight},
                         {hi, {uvBottomRight.x, uvTopLeft.y}},
                         {{lo.x, hi.y}, uvTopLeft}};
    AddCorners(out, runs, texture, c, 4, {}, colour);
}

// The glyph drawn once from its outlined copy over the grown quad; false when the copy
// cannot be made (no readable pixels).
bool AddOutlined(Mesh& out, std::vector<TextureRun>& runs, const Glyph& g, Color32 outline, float width, int version) {
    Texture* t = g.texture;
    float localWidth = g.hi.x - g.lo.x;
    if (!t || !t->Pixels() || g.corners != 4 || localWidth <= 0) return false;
    int x = int(std::lround(g.uvLo.x * float(t->Width()))), y = int(std::lround(g.uvLo.y * float(t->Height())));
    int w = int(std::lround(g.uvHi.x * float(t->Width()))) - x, h = int(std::lround(g.uvHi.y * float(t->Height()))) - y;
    float texelsPerUnit = float(w) / localWidth;
    if (w <= 0 || h <= 0 || texelsPerUnit <= 0) return false;
    int radius = std::max(0, int(std::lround(width * texelsPerUnit)));
    OutlineAtlas::Entry e = OutlineAtlas::Shared().Find(t, version, x, y, w, h, radius, g.color, outline);
    if (!e.texture) return false;
    float grow = float(radius) / texelsPerUnit;
    // The colours are in the copy; the vertex keeps the glyph's alpha for fades.
    AddQuad(out, runs, e.texture, g.lo - Vec2{grow, grow}, g.hi + Vec2{grow, grow}, e.uvTopLeft, e.uvBottomRight,
            {255, 255, 255, g.color.a});
    return true;
}

// A ring of shifted copies in the outline colour, then the glyph.
void AddRinged(Mesh& out, std::vector<TextureRun>& runs, const Glyph& g, Color32 outline, float width) {
    const int copies = OutlinePass::RingCopies(width);
    for (int k = 0; k < copies; ++k) {
        float angle = 6.2831853f * float(k) / float(copies);
        AddCorners(out, runs, g.texture, g.c, g.corners, {std::cos(angle) * width, std::sin(angle) * width},
                   Tinted(outline, g.color));
    }
    AddCorners(out, runs, g.texture, g.c, g.corners, {}, g.color);
}

}  // namespace

void OutlinePass::Append(Mesh& out, std::vector<TextureRun>& runs, std::span<const OutlineVertex> triangles,
                         Color32 outline, float width, int version) {
    Glyph g;
    for (size_t i = 0; i + 3 <= triangles.size();) {
        i += ReadGlyph(triangles.data() + i, triangles.size() - i, width, g);
        if (width <= 0 || !AddOutlined(out, runs, g, outline, width, version)) AddRinged(out, runs, g, outline, width);
    }
}

void OutlinePass::AppendPlain(Mesh& out, std::vector<TextureRun>& runs, std::span<const OutlineVertex> triangles) {
    for (size_t i = 0; i + 3 <= triangles.size(); i += 3) {
        int base = int(out.vertices.size()), first = int(out.indices.size());
        for (int k = 0; k < 3; ++k) {
            const OutlineVertex& v = triangles[i + size_t(k)];
            out.vertices.push_back({v.position, v.color, v.uv0});
        }
        out.AddTriangle(base, base + 1, base + 2);
        AddRun(runs, triangles[i].texture, first, 3);
    }
}

}  // namespace engine
