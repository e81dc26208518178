#pragma once
// The rect transform every node carries, and the layout math around it, in one place.
//
// A node's rectangle lives in its own local space with the pivot at the origin. Its
// size is the parent's size times the anchors' spread plus sizeDelta. Its position is
// kept as anchoredPosition: the pivot's offset from the anchor reference point (the
// point the anchors give for the pivot inside the parent's rectangle). localPosition
// is derived from it, so a node keeps its place relative to its anchors when the
// parent is resized (a canvas scaled to the window, for one).
//
// World space: localToWorld = parent's localToWorld * T(localPosition) * R(z) * S(scale).
// Rotation is only about z, in degrees, and is kept as set (390 stays 390).

#include <cmath>

#include "engine/Math.h"

namespace engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};
    float localZ = 0;
    float localRotation = 0;  // degrees about z
    Vec3 localScale{1, 1, 1};
};

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty); z adds through.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;

    static Affine TRS(Vec3 t, float degrees, Vec3 s);
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec3 ApplyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, sz * v.z}; }
    Affine Inverse() const;
    friend Affine operator*(const Affine& m, const Affine& n);  // m after n
};

namespace RectLayout {

// The rectangle's size given the parent's size (a node without a parent uses sizeDelta).
Vec2 Size(const RectTransform& r, Vec2 parentSize);
// The rectangle in the node's own local space (pivot at the origin).
Rect LocalRect(const RectTransform& r, Vec2 size);
// Where the anchors place the pivot, in the parent's local space.
Vec2 AnchorReference(const RectTransform& r, Vec2 parentSize, Vec2 parentPivot);
Vec3 LocalPosition(const RectTransform& r, Vec2 parentSize, Vec2 parentPivot);
void SetLocalPosition(RectTransform& r, Vec3 local, Vec2 parentSize, Vec2 parentPivot);
Affine LocalMatrix(const RectTransform& r, Vec2 parentSize, Vec2 parentPivot);

}  // namespace RectLayout

inline float DegToRad(float degrees) { return degrees * 0.017453292f; }

}  // namespace engine
