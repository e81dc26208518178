/*
 * Turns a rect transform into sizes, positions and matrices. The layout functions hold no state:
 * the parent's size and pivot come in as arguments, so a parent's size must be known before its
 * children's. LocalMatrix chains the steps: the anchors give a reference point, anchoredPosition
 * shifts it, and TRS joins the result with rotation and scale.
 */
#include "engine/RectTransform.h"

namespace engine {

Affine Affine::TRS(Vec3 t, float degrees, Vec3 s) {
    float rad = DegToRad(degrees);
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    m.tz = t.z;
    m.sz = s.z;
    return m;
}

Affine operator*(const Affine& m, const Affine& n) {
    Affine r;
    r.a = m.a * n.a + m.c * n.b;
    r.b = m.b * n.a + m.d * n.b;
    r.c = m.a * n.c + m.c * n.d;
    r.d = m.b * n.c + m.d * n.d;
    // n's translation goes through m's rotation and scale before m's own is added, so swapping the
    // factors gives another map.
    r.tx = m.a * n.tx + m.c * n.ty + m.tx;
    r.ty = m.b * n.tx + m.d * n.ty + m.ty;
    r.sz = m.sz * n.sz;
    r.tz = m.sz * n.tz + m.tz;
    return r;
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    Affine r;
    if (det == 0) {
        // A node scaled to zero has no inverse; keep points where they are rather than produce NaNs.
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Chosen so that the inverse takes (tx, ty) back to the origin; r.a to r.d must be set by now.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = sz == 0 ? 1 : 1 / sz;
    r.tz = -tz * r.sz;
    return r;
}

namespace RectLayout {

Vec2 Size(const RectTransform& r, Vec2 parentSize) {
    // With anchors 0 and 1 in a parent 800 wide, a sizeDelta.x of -20 gives 780; with equal
    // anchors the parent's size drops out.
    return {parentSize.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
            parentSize.y * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
}

Rect LocalRect(const RectTransform& r, Vec2 size) {
    return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

Vec2 AnchorReference(const RectTransform& r, Vec2 parentSize, Vec2 parentPivot) {
    // The anchors' box inside the parent's rect, then the pivot's place inside that box.
    float minX = (r.anchorMin.x - parentPivot.x) * parentSize.x;
    float minY = (r.anchorMin.y - parentPivot.y) * parentSize.y;
    float maxX = (r.anchorMax.x - parentPivot.x) * parentSize.x;
    float maxY = (r.anchorMax.y - parentPivot.y) * parentSize.y;
    // In a parent 800 wide with pivot 0.5, anchors 0 and 1 span -400 to 400, and a pivot of 0.25
    // lands at -200.
    return {Lerp(minX, maxX, r.pivot.x), Lerp(minY, maxY, r.pivot.y)};
}

Vec3 LocalPosition(const RectTransform& r, Vec2 parentSize, Vec2 parentPivot) {
    Vec2 p = AnchorReference(r, parentSize, parentPivot) + r.anchoredPosition;
    return {p.x, p.y, r.localZ};
}

void SetLocalPosition(RectTransform& r, Vec3 local, Vec2 parentSize, Vec2 parentPivot) {
    // The offset is measured against the current anchors and pivot, so changing those afterwards
    // moves the node.
    r.anchoredPosition = Vec2{local.x, local.y} - AnchorReference(r, parentSize, parentPivot);
    r.localZ = local.z;
}

Affine LocalMatrix(const RectTransform& r, Vec2 parentSize, Vec2 parentPivot) {
    return Affine::TRS(LocalPosition(r, parentSize, parentPivot), r.localRotation, r.localScale);
}

}  // namespace RectLayout
}  // namespace engine
