#pragma once
// The curve maths behind the curved flights: a point turned about an axis, the flight
// itself, and the quadratic and cubic Bezier formulas. (The name is kept as the game
// spells it.)

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class Node;
}

class Besizer {
public:
    int segmentCount = 5;  // a setting nothing reads

    // `point` turned by `degrees` about `axis`, a line through the origin; a zero axis turns nothing.
    static engine::Vec3 Rotate(engine::Vec3 point, engine::Vec3 axis, float degrees);
    // The flight to `end` (world) bending to `side` by a random angle, or by `degrees`.
    engine::Tween DoBezierMov(engine::Node* node, engine::Vec3 end, float duration, bool side) const;
    engine::Tween DoBezierMov(engine::Node* node, engine::Vec3 end, float duration, bool side, float degrees) const;

    static engine::Vec3 Bezier2(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
    static engine::Vec3 Bezier3(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);

    // Shared with TweenExt: the bend angle drawn for a side (both ranges are drawn, in order),
    // the control point of a flight from `start`, and the flight through it.
    static float RandomBendAngle(bool side);
    static engine::Vec3 ControlPoint(engine::Vec3 start, engine::Vec3 end, float degrees);
    static engine::Tween CurvedFlight(engine::Node* node, engine::Vec3 end, float duration, float degrees);
};
