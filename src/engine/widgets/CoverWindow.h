#pragma once
// A full-stage picture (anchored to its stage-sized parent's corners) that covers the whole
// window, not only the stage: in a window of another shape than the 720 x 1280 stage it
// grows, centred and keeping its aspect, over the bars beside or above the stage.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CoverWindow : public Component {
public:
    // The node's size beyond the stage for a window of `screen` pixels (0 when the window
    // has the stage's shape).
    static Vec2 Overflow(Vec2 stage, Vec2 screen);

protected:
    void LateUpdate() override;
};

}  // namespace engine
