#pragma once
// Outlined drawing without a shader. Glyphs (or any textured quads) grown for an outline
// carry their own texture rectangle; the pass draws each one once, over its grown quad,
// from its outlined copy in the OutlineAtlas (the glyph in its colour over the outline, as
// the shader would draw it). It yields plain textured geometry, so the window's GPU path
// and the offscreen rasteriser draw it alike, and a copy holds only its own glyph, so
// neighbours of the atlas never bleed in. A texture without readable pixels gets a ring of
// shifted copies in the outline colour under the glyph instead.

#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Mesh.h"

namespace engine {

class Texture;

// A vertex of a grown triangle: uv0 reaches beyond the glyph's texture rectangle
// [uv1, uv2] by as much as the position was grown; `texture` is the triangle's.
struct OutlineVertex {
    Vec2 position;
    Color32 color;
    Vec2 uv0, uv1, uv2;
    Texture* texture = nullptr;
};

// A run of the output's indices drawn with one texture.
struct TextureRun {
    Texture* texture = nullptr;
    int firstIndex = 0, indexCount = 0;
};

class OutlinePass {
public:
    // Appends the outlined drawing of `triangles` (three vertices each, grown by `width`
    // local units) and its runs. `version` names the textures' content (the glyph atlas's
    // generation), so that copies of a replaced page are made again.
    static void Append(Mesh& out, std::vector<TextureRun>& runs, std::span<const OutlineVertex> triangles,
                       Color32 outline, float width, int version);
    // Appends the triangles as they are (grown, nothing to keep the atlas from showing).
    static void AppendPlain(Mesh& out, std::vector<TextureRun>& runs, std::span<const OutlineVertex> triangles);
    // The shifted copies drawn under a glyph whose texture has no readable pixels.
    static int RingCopies(float width) { return width <= 0 ? 0 : width <= 2 ? 8 : 16; }
};

}  // namespace engine
