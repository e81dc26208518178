/*
 * Helpers for delaying and moving nodes, writing durations as text, and clearing a node's
 * children. The curved moves all end in Besizer::CurvedFlight and differ only in how the bend is
 * chosen. The duration texts share Magnitude, so a negative time reads like its positive
 * counterpart.
 */
#include "ui/TweenExt.h"

#include <cmath>
#include <fmt/format.h>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "ui/Besizer.h"

namespace {

uint64_t Magnitude(int64_t seconds) {
    // The lowest int64 has no positive counterpart; unsigned arithmetic gives it one.
    return seconds < 0 ? uint64_t(0) - uint64_t(seconds) : uint64_t(seconds);
}

std::string TwoDigits(uint64_t value) { return fmt::format("{:02}", value); }

}  // namespace

engine::Tween TweenExt::DoDelay(engine::Node* node, float delay) {
    if (!node) return {};
    // The delay is a move to the z the node already has, with no duration of its own, so only the
    // waiting remains.
    return engine::Tween::LocalMoveZ(node, node->LocalPosition().z, 0).SetDelay(delay);
}

engine::Tween TweenExt::DoDelay(engine::Component* component, float delay) {
    return component ? DoDelay(&component->GetNode(), delay) : engine::Tween{};
}

engine::Tween TweenExt::DoBezierMove(engine::Node* node, engine::Vec3 end, float duration) {
    // Picks either side with about equal chance.
    bool side = engine::Random::Shared().Range(0.0f, 10000.0f) > 5000;
    return DoBezierMove(node, end, duration, side);
}

engine::Tween TweenExt::DoBezierMove(engine::Node* node, engine::Vec3 end, float duration, bool side) {
    return Besizer::CurvedFlight(node, end, duration, Besizer::RandomBendAngle(side));
}

// The given angle alone decides the bend; the side has no effect here.
engine::Tween TweenExt::DoBezierMove(engine::Node* node, engine::Vec3 end, float duration, bool /*side*/,
                                     float degrees) {
    return Besizer::CurvedFlight(node, end, duration, degrees);
}

// Gives only the seconds within the minute: 125 becomes "05".
std::string TweenExt::ToSecond(int64_t seconds) { return TwoDigits(Magnitude(seconds) % 60); }

std::string TweenExt::ToMinute(int64_t seconds) {
    uint64_t s = Magnitude(seconds);
    // Minutes are neither padded nor wrapped into hours: 3725 becomes "62:05".
    return fmt::format("{}:{}", s / 60, TwoDigits(s % 60));
}

std::string TweenExt::ToHour(int64_t seconds) {
    uint64_t s = Magnitude(seconds);
    // Hours do not wrap at a day: 3725 becomes "01:02:05" and 90000 becomes "25:00:00".
    return fmt::format("{}:{}:{}", TwoDigits(s / 3600), TwoDigits(s / 60 % 60), TwoDigits(s % 60));
}

engine::Vec3 TweenExt::RandomCircle(engine::Vec3 centre, float radius, int lowestDegrees, int highestDegrees) {
    // The angle is drawn in whole degrees and the point lies on the circle's edge, not inside it:
    // 90 degrees with radius 5 lands about 5 above the centre in y. The z is kept.
    int angle = engine::Random::Shared().Range(lowestDegrees, highestDegrees);
    float radians = float(angle) * 0.017453292f;
    return {centre.x + std::cos(radians) * radius, centre.y + std::sin(radians) * radius, centre.z};
}

void TweenExt::RemoveAllChild(engine::Node* node, float delay) {
    if (!node) return;
    // Destroying now removes children from the list being walked: walk a copy.
    std::vector<engine::Node*> children;
    for (auto& child : node->Children()) children.push_back(child.get());
    for (engine::Node* child : children) {
        // Exactly -1 asks for destruction within this call; 0 and other values go through Destroy,
        // the latter with the delay passed on.
        if (delay == -1)
            child->DestroyImmediate();
        else if (delay == 0)
            child->Destroy();
        else
            child->Destroy(delay);
    }
}
