#pragma once
// A widget's triangles in its node's local space (reference units, y up, origin at the
// pivot). Widgets fill one when their look changes; effects (outline, masks, text
// animation) may rewrite the vertices before drawing.

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color c);
    friend bool operator==(Color32, Color32) = default;
};

struct UIVertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;  // 0..1, v down as in the texture
};

class Mesh {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int AddVertex(Vec2 position, Color32 color, Vec2 uv) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // Corners counter-clockwise from the lower left; uv given for lower-left and upper-right.
    void AddQuad(Vec2 lowerLeft, Vec2 upperRight, Color32 color, Vec2 uvLowerLeft, Vec2 uvUpperRight);
    bool Empty() const { return indices.empty(); }

    std::vector<UIVertex> vertices;
    std::vector<int> indices;
};

}  // namespace engine
