#pragma once
// Outlined drawing without a shader: glyphs (or any textured quads) that were grown for
// an outline and carry their own texture rectangle are drawn as a ring of copies in the
// outline colour, each shifted by the outline width, under the glyph itself. The result
// is plain textured geometry, so the window's GPU path and the offscreen rasteriser draw
// it alike; a copy samples only inside its own texture rectangle, so neighbouring glyphs
// of the atlas never bleed in.

#include <span>

#include "engine/Math.h"
#include "engine/gfx/Mesh.h"

namespace engine {

// A vertex of a grown triangle: uv0 reaches beyond the glyph's texture rectangle
// [uv1, uv2] by as much as the position was grown.
struct OutlineVertex {
    Vec2 position;
    Color32 color;
    Vec2 uv0, uv1, uv2;
};

class OutlinePass {
public:
    // Appends the outlined drawing of `triangles` (three vertices each, grown by `width`).
    static void Append(Mesh& out, std::span<const OutlineVertex> triangles, Color32 outline, float width);
    // Appends the triangles as they are (grown, nothing to keep the atlas from showing).
    static void AppendPlain(Mesh& out, std::span<const OutlineVertex> triangles);
    // The copies drawn under each glyph for a width.
    static int RingCopies(float width) { return width <= 0 ? 0 : width <= 2 ? 8 : 16; }
};

}  // namespace engine
