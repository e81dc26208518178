#pragma once
// The meshes of an image: simple, nine-slice and filled, for a rect in local space.
// Without a sprite the whole rect is drawn in the colour (uv 0..1 over a white pixel).

#include "engine/Math.h"
#include "engine/gfx/Mesh.h"

namespace engine {

class Sprite;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Origins per method: Horizontal Left=0 Right=1; Vertical Bottom=0 Top=1;
// Radial90 BottomLeft=0 TopLeft=1 TopRight=2 BottomRight=3;
// Radial180 and Radial360 Bottom=0 Left=1 Top=2 Right=3.

struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

void BuildSimpleMesh(Mesh& mesh, Rect rect, const Sprite* sprite, Color32 color, bool preserveAspect = false);
// Corners keep the sprite's border at its native size (times pixelsPerUnitMultiplier), shrunk
// evenly when the rect is smaller than the borders; the centre stretches.
void BuildSlicedMesh(Mesh& mesh, Rect rect, const Sprite* sprite, Color32 color, bool fillCenter = true,
                     float pixelsPerUnitMultiplier = 1);
void BuildFilledMesh(Mesh& mesh, Rect rect, const Sprite* sprite, Color32 color, const FillSettings& fill);

}  // namespace engine
