#include "ui/FrameController.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui/FrameAnimator.h"

FrameController::FrameController() { This = this; }

FrameController::~FrameController() {
    if (This == this) This = nullptr;
}

void FrameController::RemoveFrameAni(FrameAnimator* animator) {
    auto it = std::find(frameAnimators.begin(), frameAnimators.end(), animator);
    if (it != frameAnimators.end()) frameAnimators.erase(it);
}

void FrameController::FixedUpdate() {
    float step = engine::Time::FixedDeltaTime();
    // A callback may enable or disable animators: the length is read before each call.
    for (size_t i = 0; i < frameAnimators.size(); ++i) frameAnimators[i]->DoFrameAni(step);
}
