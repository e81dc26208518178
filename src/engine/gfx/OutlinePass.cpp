#include "engine/gfx/OutlinePass.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Corner {
    Vec2 position, uv;
};

bool Same(const OutlineVertex& a, const OutlineVertex& b) { return a.position == b.position && a.uv0 == b.uv0; }

// Two triangles (0, 1, 2), (2, 3, 0) of one quad, as the grown stream holds them.
bool IsQuad(const OutlineVertex* v) { return Same(v[3], v[2]) && Same(v[5], v[0]); }

// The vertex as it was before it grew: it moved `width` away from the triangle's centre
// on each axis, and its uv moved out of its texture rectangle as far.
Corner Shrunk(const OutlineVertex& v, Vec2 centre, float width) {
    float dx = centre.x < v.position.x ? width : -width;
    float dy = centre.y < v.position.y ? width : -width;
    Vec2 lo{std::min(v.uv1.x, v.uv2.x), std::min(v.uv1.y, v.uv2.y)};
    Vec2 hi{std::max(v.uv1.x, v.uv2.x), std::max(v.uv1.y, v.uv2.y)};
    return {{v.position.x - dx, v.position.y - dy},
            {std::clamp(v.uv0.x, lo.x, hi.x), std::clamp(v.uv0.y, lo.y, hi.y)}};
}

Vec2 Centre(const OutlineVertex* v, int count) {
    Vec2 lo = v[0].position, hi = v[0].position;
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
        hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
    }
    return (lo + hi) * 0.5f;
}

Color32 Tinted(Color32 outline, Color32 glyph) {
    return {outline.r, outline.g, outline.b, uint8_t((outline.a * glyph.a + 127) / 255)};
}

// Corners in the mesh's quad order (lower left, lower right, upper right, upper left), so
// the offscreen rasteriser takes each copy as an axis-aligned quad.
void AddQuad(Mesh& out, const Corner* c, Vec2 shift, Color32 colour) {
    int base = int(out.vertices.size());
    for (int i = 0; i < 4; ++i) out.vertices.push_back({c[i].position + shift, colour, c[i].uv});
    out.AddTriangle(base, base + 1, base + 2);
    out.AddTriangle(base, base + 2, base + 3);
}

void AddTriangle(Mesh& out, const Corner* c, Vec2 shift, Color32 colour) {
    int base = int(out.vertices.size());
    for (int i = 0; i < 3; ++i) out.vertices.push_back({c[i].position + shift, colour, c[i].uv});
    out.AddTriangle(base, base + 1, base + 2);
}

Vec2 RingShift(int k, int copies, float width) {
    float angle = 6.2831853f * float(k) / float(copies);
    return {std::cos(angle) * width, std::sin(angle) * width};
}

}  // namespace

void OutlinePass::Append(Mesh& out, std::span<const OutlineVertex> triangles, Color32 outline, float width) {
    const int copies = RingCopies(width);
    size_t i = 0;
    while (i + 3 <= triangles.size()) {
        const OutlineVertex* v = triangles.data() + i;
        bool quad = i + 6 <= triangles.size() && IsQuad(v);
        Corner c[4];
        if (quad) {
            Vec2 centre = Centre(v, 6);
            // ll, ul, ur, lr in the stream; the mesh's order is ll, lr, ur, ul.
            c[0] = Shrunk(v[0], centre, width);
            c[1] = Shrunk(v[4], centre, width);
            c[2] = Shrunk(v[2], centre, width);
            c[3] = Shrunk(v[1], centre, width);
        } else {
            Vec2 centre = Centre(v, 3);
            for (int k = 0; k < 3; ++k) c[k] = Shrunk(v[k], centre, width);
        }
        Color32 ring = Tinted(outline, v[0].color);
        for (int k = 0; k < copies; ++k) {
            if (quad) AddQuad(out, c, RingShift(k, copies, width), ring);
            else AddTriangle(out, c, RingShift(k, copies, width), ring);
        }
        if (quad) AddQuad(out, c, {}, v[0].color);
        else AddTriangle(out, c, {}, v[0].color);
        i += quad ? 6 : 3;
    }
}

void OutlinePass::AppendPlain(Mesh& out, std::span<const OutlineVertex> triangles) {
    for (size_t i = 0; i + 3 <= triangles.size(); i += 3) {
        int base = int(out.vertices.size());
        for (int k = 0; k < 3; ++k) {
            const OutlineVertex& v = triangles[i + size_t(k)];
            out.vertices.push_back({v.position, v.color, v.uv0});
        }
        out.AddTriangle(base, base + 1, base + 2);
    }
}

}  // namespace engine
