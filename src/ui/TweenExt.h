#pragma once
// A toolbox for effects code: a delay tween, curved flights, clock texts for a number of
// seconds, a random point on an arc and the removal of a node's children.

#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class Component;
class Node;
}

class TweenExt {
public:
    // Does nothing for `delay` seconds, then completes (attach OnComplete).
    static engine::Tween DoDelay(engine::Node* node, float delay);
    static engine::Tween DoDelay(engine::Component* component, float delay);

    // The curved flight to `end` (world): a random side, a given side, or a given bend angle.
    static engine::Tween DoBezierMove(engine::Node* node, engine::Vec3 end, float duration);
    static engine::Tween DoBezierMove(engine::Node* node, engine::Vec3 end, float duration, bool side);
    static engine::Tween DoBezierMove(engine::Node* node, engine::Vec3 end, float duration, bool side, float degrees);

    static engine::Vec3 Copy(engine::Vec3 v) { return v; }

    // Clock texts of the absolute value: "07"; "2:05"; "01:02:05" (a field over 99 keeps all its digits).
    static std::string ToSecond(int64_t seconds);
    static std::string ToMinute(int64_t seconds);
    static std::string ToHour(int64_t seconds);

    // A point on the circle at a whole angle drawn from [lowest, highest) degrees; z stays the centre's.
    static engine::Vec3 RandomCircle(engine::Vec3 centre, float radius, int lowestDegrees, int highestDegrees);
    // Destroys every child: now for -1, at the end of the frame for 0, else after `delay` seconds.
    static void RemoveAllChild(engine::Node* node, float delay);
};
