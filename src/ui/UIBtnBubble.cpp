/*
 * Moves a floating button at random: Start picks the first course, Update passes the frame time
 * through pace_, and Drift redraws velocity when time runs out or an edge is reached, then moves
 * the node.
 */
#include "ui/UIBtnBubble.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {

float Draw(float from, float to) { return engine::Random::Shared().Range(from, to); }

}  // namespace

void UIBtnBubble::Start() {
    auto& random = engine::Random::Shared();
    velocity = {static_cast<float>(random.Range(-100, 100)), static_cast<float>(random.Range(-100, 100)), 0};
}

void UIBtnBubble::Awake() { GetNode().SetAmbient(true); }

void UIBtnBubble::OnEnable() {
    GetNode().SetLocalScale({0, 0, 0});
    engine::Tween::Scale(&GetNode(), engine::Vec3{1, 1, 1}, 0.5f);
}

void UIBtnBubble::Update() {
    // A zero from Step skips the move for this frame.
    if (const float seconds = pace_.Step(static_cast<float>(engine::Time::DeltaTime()))) Drift(seconds);
}

float UIBtnBubble::SideSpeed(float x) const { return x < 0 ? Draw(20, 100) : Draw(-100, -20); }

float UIBtnBubble::UpSpeed(float y) const { return y <= 0 ? Draw(10, 50) : Draw(-50, 10); }

void UIBtnBubble::Drift(float deltaTime) {
    const engine::Vec3 at = GetNode().LocalPosition();
    if (time <= 0) {
        time = CourseSeconds;
        velocity = {SideSpeed(at.x), UpSpeed(at.y), 0};
    } else {
        // At x = -185 the x speed is drawn from 20 to 100, so a 0.1 s step moves 2 to 10 units
        // inward; if still outside, the next step draws again.
        if (at.x <= -HalfWidth) {
            time = CourseSeconds;
            velocity = {Draw(20, 100), UpSpeed(at.y), 0};
        } else if (at.x >= HalfWidth) {
            time = CourseSeconds;
            velocity = {Draw(-100, -20), UpSpeed(at.y), 0};
        }
        // Tested after the sides, so in a corner this velocity replaces theirs; SideSpeed still
        // points inward.
        if (at.y <= -HalfHeight) {
            time = CourseSeconds;
            velocity = {SideSpeed(at.x), Draw(10, 50), 0};
        } else if (at.y >= HalfHeight) {
            time = CourseSeconds;
            velocity = {SideSpeed(at.x), Draw(-50, -10), 0};
        }
    }
    GetNode().SetLocalPosition(at + velocity * deltaTime);
    time -= deltaTime;
}
