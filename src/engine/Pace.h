#pragma once
// Motion that needs fewer frames than the display gives (a slow drift, blinking lights):
// it moves at `hz` steps a second, and between steps asks the loop to wake for the next
// one, so that a resting window draws it no more often than that.
//
//   if (float seconds = pace_.Step(Time::DeltaTime())) Drift(seconds);
//
// Mark the moving node Ambient (Node::SetAmbient) too: its change then keeps no frame busy.

namespace engine {

class Pace {
public:
    explicit Pace(float hz) : period_(hz > 0 ? 1.0f / hz : 0.0f) {}
    // The seconds this frame's step covers (every second since the last step), or 0 when
    // the next step is not due yet.
    float Step(float deltaTime);
    float Period() const { return period_; }

private:
    float period_;
    float pending_ = 0;
};

}  // namespace engine
