#pragma once
// Steps every enabled FrameAnimator on each fixed-rate step, in the order they were
// enabled; one per scene (the start scene carries it).

#include <vector>

#include "engine/Component.h"

class FrameAnimator;

class FrameController : public engine::Component {
public:
    static FrameController* This();  // the last created, until it is destroyed

    FrameController();
    ~FrameController() override;

    void AddFrameAni(FrameAnimator* animator) { frameAnimators.push_back(animator); }
    void RemoveFrameAni(FrameAnimator* animator);  // its first entry

    std::vector<FrameAnimator*> frameAnimators;

protected:
    void FixedUpdate() override;
};
