/*
 * Keeps the enabled animators as plain pointers and passes each fixed step on to their DoFrameAni.
 * Animators reach the controller through This(), which reads the pointer that the constructor
 * leaves in UiState.
 */
#include "ui/FrameController.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui/FrameAnimator.h"
#include "ui/UiState.h"

FrameController* FrameController::This() { return UiState::Current().frameController; }

FrameController::FrameController() { UiState::Current().frameController = this; }

FrameController::~FrameController() {
    // A newer controller may already have taken the place, and its entry must survive the end of
    // this one.
    if (auto& current = UiState::Current().frameController; current == this) current = nullptr;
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
