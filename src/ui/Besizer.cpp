/*
 * Computes curved flights: a bend angle places a control point, and a tween path runs from the
 * node's position through it to the end. The Bezier formulas stand apart and are not used by the
 * flights here.
 */
#include "ui/Besizer.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Random.h"

namespace {

using engine::Vec3;

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }

}  // namespace

Vec3 Besizer::Rotate(Vec3 point, Vec3 axis, float degrees) {
    float length = Length(axis);
    // A near-zero axis has no direction, and dividing by its length would blow up.
    if (length <= 1e-12f) return point;
    Vec3 k = axis * (1 / length);
    float radians = degrees * 0.017453292f;
    float c = std::cos(radians), s = std::sin(radians);
    // Rodrigues: the part along the axis stays, the rest turns in the plane across it.
    return point * c + Cross(k, point) * s + k * (Dot(k, point) * (1 - c));
}

Vec3 Besizer::Bezier2(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

Vec3 Besizer::Bezier3(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

float Besizer::RandomBendAngle(bool side) {
    auto& random = engine::Random::Shared();
    // Both draws happen whichever side is asked for, so the shared generator advances equally for
    // either.
    float first = random.Range(-60.0f, -10.0f);
    float second = random.Range(10.0f, 60.0f);
    return side ? first : second;
}

// Turns the midpoint about the line from the origin through start. With start (0,2,0), end (4,2,0)
// and 90 degrees, the midpoint (2,2,0) becomes (0,2,-2).
Vec3 Besizer::ControlPoint(Vec3 start, Vec3 end, float degrees) {
    Vec3 delta = end - start;
    float distance = Length(delta);
    // Coinciding points would divide by zero, so start itself serves as the middle.
    Vec3 middle = distance > 0 ? start + delta * (1 / distance) * (distance * 0.5f) : start;
    return Rotate(middle, start, degrees);
}

engine::Tween Besizer::CurvedFlight(engine::Node* node, Vec3 end, float duration, float degrees) {
    if (!node) return {};
    Vec3 control = ControlPoint(node->Position(), end, degrees);
    return engine::Tween::Path(node, {control, end}, duration, 10);
}

engine::Tween Besizer::DoBezierMov(engine::Node* node, Vec3 end, float duration, bool side) const {
    return CurvedFlight(node, end, duration, RandomBendAngle(side));
}

// The explicit angle already carries its sign, so side is ignored.
engine::Tween Besizer::DoBezierMov(engine::Node* node, Vec3 end, float duration, bool /*side*/, float degrees) const {
    return CurvedFlight(node, end, duration, degrees);
}
