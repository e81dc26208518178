#pragma once
// A canvas: the root of a tree of widgets. A top-level canvas is laid out at the 720x1280
// reference resolution and scaled to the window keeping its aspect (the rest of the
// window shows the background). A nested canvas with overrideSorting draws, and takes
// raycasts, in the order of its sortingOrder among all canvases.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr unsigned kKind = ComponentKind::Canvas;
    using KindOf = Canvas;
    Canvas() { AddKind(kKind); }
    Vec2 referenceResolution{720, 1280};
    bool overrideSorting = false;
    int sortingOrder = 0;

    // Screen pixels per reference unit; set by the widget system each frame.
    float ScaleFactor() const { return scaleFactor_; }
    bool IsRootCanvas() const;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

    // The scale and placement of a reference-sized canvas on a screen of the given pixels.
    static float FitScale(Vec2 reference, Vec2 screen);

protected:
    // A top-level canvas has its reference size from the start, before the first layout step.
    void Awake() override;

private:
    friend class WidgetSystem;
    float scaleFactor_ = 1;
};

}  // namespace engine
