/*
 * Appends an image's vertices and triangles to the caller's mesh, which is not cleared here;
 * nothing is kept between calls. FrameOf gives the sprite's uv rectangle, and filled shapes map
 * their points through UvAt against the whole rect, so a partial fill crops the picture instead of
 * squeezing it. A sliced image without a usable border falls back to the simple quad. Radial fills
 * go from BuildFilledMesh to BuildRadial, which takes the centre and angles from FanFor and finds
 * the outline by casting rays with ExitDistance.
 */
#include "engine/gfx/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine {
namespace {

struct UvFrame {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 top, v1 bottom
};

UvFrame FrameOf(const Sprite* sprite) {
    if (!sprite) return {};
    return {sprite->U0(), sprite->V0(), sprite->U1(), sprite->V1()};
}

// Maps a point of the rect to the sprite region (y up in the rect, v down in the texture).
Vec2 UvAt(Rect rect, UvFrame f, Vec2 p) {
    // A rect without width or height takes the left or bottom uv edge instead of dividing by zero.
    float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {f.u0 + tx * (f.u1 - f.u0), f.v1 - ty * (f.v1 - f.v0)};
}

// Fits the sprite's proportions inside the rect and centres the result. A square sprite in a 200
// by 100 rect becomes 100 by 100, moved 50 to the right. A sprite without a positive size leaves
// the rect as it is.
Rect PreserveAspect(Rect rect, const Sprite* sprite) {
    if (!sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0) return rect;
    float aspect = sprite->Size().x / sprite->Size().y;
    if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
        float w = rect.height * aspect;
        return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
    }
    float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
}

// Distance along d from c to the nearest edge of r, or 0 when no edge lies ahead. Crossings at
// about zero are ignored because the centre of a 90 or 180 degree fan sits on the edge itself, and
// near-zero components of d are left out to avoid huge quotients.
float ExitDistance(Rect r, Vec2 c, Vec2 d) {
    constexpr float kEps = 1e-6f;
    float best = 0;
    auto consider = [&](float t) {
        if (t > kEps && (best == 0 || t < best)) best = t;
    };
    if (d.x > kEps) consider((r.x + r.width - c.x) / d.x);
    if (d.x < -kEps) consider((r.x - c.x) / d.x);
    if (d.y > kEps) consider((r.y + r.height - c.y) / d.y);
    if (d.y < -kEps) consider((r.y - c.y) / d.y);
    return best;
}

// fmod keeps the sign, so -90 stays -90 and becomes 270 here. A tiny negative can round up to 360
// itself, which BuildRadial's upper bound rejects.
float Normalize360(float degrees) {
    float v = std::fmod(degrees, 360.0f);
    return v < 0 ? v + 360.0f : v;
}

struct Fan {
    Vec2 centre;
    float startDegrees = 0;
    float sweepDegrees = 360;
};

// Angles run counter-clockwise from +x, and startDegrees is where the fill begins for either
// direction. For Radial180 from the bottom, a clockwise fill starts at 180 and passes over the top
// to 0, while a counter-clockwise one starts at 0 and ends at 180, so both cover the same half
// plane.
Fan FanFor(Rect r, const FillSettings& fill) {
    // Wraps any origin into 0..3, negatives included: -1 becomes 3 and 5 becomes 1.
    int k = ((fill.origin % 4) + 4) % 4;
    Fan fan;
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    const Vec2 edgeMid[4] = {{r.x + r.width / 2, r.y},
                             {r.x, r.y + r.height / 2},
                             {r.x + r.width / 2, r.y + r.height},
                             {r.x + r.width, r.y + r.height / 2}};
    const Vec2 cornerAt[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    switch (fill.method) {
        case FillMethod::Radial360:
            fan.centre = {r.x + r.width / 2, r.y + r.height / 2};
            fan.startDegrees = (k == 0) ? -90 : (k == 1) ? 180 : (k == 2) ? 90 : 0;
            fan.sweepDegrees = 360 * amount;
            break;
        case FillMethod::Radial180:
            fan.centre = edgeMid[k];
            fan.startDegrees = fill.clockwise ? 180.0f - 90.0f * k : -90.0f * k;
            fan.sweepDegrees = 180 * amount;
            break;
        default:
            fan.centre = cornerAt[k];
            fan.startDegrees = fill.clockwise ? 90.0f - 90.0f * k : -90.0f * k;
            fan.sweepDegrees = 90 * amount;
            break;
    }
    return fan;
}

// Builds a triangle fan whose steps are degrees travelled from the start. In a square filled
// clockwise from the bottom by a quarter, the start is -90 and the sweep 90; the lower-left corner
// at -135 gives step 45, so steps 0, 45 and 90 make two triangles. Their winding follows the fill
// direction.
void BuildRadial(Mesh& mesh, Rect r, UvFrame f, Color32 color, const FillSettings& fill) {
    Fan fan = FanFor(r, fill);
    if (fan.sweepDegrees <= 0) return;
    float sign = fill.clockwise ? -1.0f : 1.0f;
    // Steps at both ends and at every rect corner inside the sweep make the outline exact.
    float steps[8];
    int count = 0;
    steps[count++] = 0;
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (Vec2 c : corners) {
        Vec2 d = c - fan.centre;
        // The fan's own centre can be a corner, and a zero vector has no angle to sort by.
        if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) continue;
        float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        float progress = Normalize360(sign * (angle - fan.startDegrees));
        // Corners at either end are dropped, as the end steps already place a vertex there.
        if (progress > 1e-3f && progress < fan.sweepDegrees - 1e-3f) steps[count++] = progress;
    }
    steps[count++] = fan.sweepDegrees;
    for (int i = 1; i < count; ++i)  // at most six steps
        for (int k = i; k > 0 && steps[k - 1] > steps[k]; --k) std::swap(steps[k - 1], steps[k]);
    int centre = mesh.AddVertex(fan.centre, color, UvAt(r, f, fan.centre));
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        float radians = (fan.startDegrees + sign * steps[i]) * std::numbers::pi_v<float> / 180.0f;
        Vec2 d{std::cos(radians), std::sin(radians)};
        Vec2 p = fan.centre + d * ExitDistance(r, fan.centre, d);
        int index = mesh.AddVertex(p, color, UvAt(r, f, p));
        if (previous >= 0) mesh.AddTriangle(centre, previous, index);
        previous = index;
    }
}

}  // namespace

void BuildSimpleMesh(Mesh& mesh, Rect rect, const Sprite* sprite, Color32 color, bool preserveAspect) {
    if (preserveAspect) rect = PreserveAspect(rect, sprite);
    UvFrame f = FrameOf(sprite);
    mesh.AddQuad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, color, {f.u0, f.v1}, {f.u1, f.v0});
}

void BuildSlicedMesh(Mesh& mesh, Rect rect, const Sprite* sprite, Color32 color, bool fillCenter,
                     float pixelsPerUnitMultiplier) {
    if (!sprite || sprite->Border().IsZero() || !sprite->GetTexture()) {
        BuildSimpleMesh(mesh, rect, sprite, color);
        return;
    }
    SpriteBorder b = sprite->Border();
    // Borders are in texture pixels; this converts them to rect units.
    float scale = pixelsPerUnitMultiplier / sprite->PixelsPerUnit();
    float left = b.left * scale, right = b.right * scale, bottom = b.bottom * scale, top = b.top * scale;
    // Opposite borders shrink by one factor so they meet without overlapping: 20 and 40 in a width
    // of 30 become 10 and 20.
    if (left + right > rect.width && left + right > 0) {
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    UvFrame f = FrameOf(sprite);
    float texW = float(sprite->GetTexture()->Width()), texH = float(sprite->GetTexture()->Height());
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // The uv cuts use the unshrunk borders, so a squeezed corner still shows its whole border
    // region.
    const float us[4] = {f.u0, f.u0 + b.left / texW, f.u1 - b.right / texW, f.u1};
    const float vs[4] = {f.v1, f.v1 - b.bottom / texH, f.v0 + b.top / texH, f.v0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Skips strips without area, such as the middle one after shrinking or the side of a
            // zero border.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            mesh.AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, color, {us[col], vs[row]},
                         {us[col + 1], vs[row + 1]});
        }
    }
}

void BuildFilledMesh(Mesh& mesh, Rect rect, const Sprite* sprite, Color32 color, const FillSettings& fill) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    UvFrame f = FrameOf(sprite);
    Rect part = rect;
    switch (fill.method) {
        case FillMethod::Horizontal:
            part.width = rect.width * amount;
            // The part keeps its right edge: a quarter of a 200 wide rect starts 150 in.
            if (fill.origin == 1) part.x = rect.x + rect.width - part.width;
            break;
        case FillMethod::Vertical:
            part.height = rect.height * amount;
            if (fill.origin == 1) part.y = rect.y + rect.height - part.height;
            break;
        default:
            BuildRadial(mesh, rect, f, color, fill);
            return;
    }
    Vec2 ll{part.x, part.y}, ur{part.x + part.width, part.y + part.height};
    mesh.AddQuad(ll, ur, color, UvAt(rect, f, ll), UvAt(rect, f, ur));
}

}  // namespace engine
