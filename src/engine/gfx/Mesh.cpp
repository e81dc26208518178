/*
 * Converts float colours to bytes and builds indexed quads.
 */
#include "engine/gfx/Mesh.h"

#include <algorithm>

namespace engine {

Color32 Color32::From(Color c) {
    // Clamping comes first because an out-of-range float cast is undefined; adding 0.5 rounds, so
    // 0.5 gives 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void Mesh::AddQuad(Vec2 ll, Vec2 ur, Color32 color, Vec2 uvLL, Vec2 uvUR) {
    int a = AddVertex(ll, color, uvLL);
    int b = AddVertex({ur.x, ll.y}, color, {uvUR.x, uvLL.y});
    int c = AddVertex(ur, color, uvUR);
    int d = AddVertex({ll.x, ur.y}, color, {uvLL.x, uvUR.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace engine
