#pragma once
// A floating bonus button that drifts slowly and at random, turning back when its local
// position leaves the box from -180 to 180 across and from -35 to 35 up and down.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Pace.h"

class UIBtnBubble : public engine::Component {
public:
    engine::Vec3 velocity;  // local units per second; z stays 0
    float time = 5;         // seconds until the next change of course

    static constexpr float HalfWidth = 180, HalfHeight = 35, CourseSeconds = 5;
    // Steps of the drift a second: 6 units (4 pixels in a phone-sized window) a step at
    // its usual speed, which a slow drift needs no more than; every step costs a resting
    // window a wake-up, a frame and a present.
    static constexpr float DriftRate = 10;

    // One frame's step of the drift (Update calls it with the frame's duration).
    void Drift(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float SideSpeed(float x) const;  // towards the middle across
    float UpSpeed(float y) const;    // the course's y speed for a change of course

    engine::Pace pace_{DriftRate};
};
