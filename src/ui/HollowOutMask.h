#pragma once
// A coloured cover over its whole rect with a rectangular hole over one target widget.
// Taps inside the hole reach the widget below; taps anywhere else are blocked. The hole
// follows the target every frame. The board's beginner's guide uses it.
//
// Template settings: "target" (a node path in the template), plus Graphic's "color".

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/widgets/Graphic.h"

class HollowOutMask : public engine::Graphic, public engine::RaycastFilter {
public:
    // Sets the target (none: no hole) and refreshes the hole at once.
    void SetTarget(engine::Node* target);
    engine::Node* Target() const { return _target.Get(); }
    engine::Vec3 TargetMin() const { return _targetMin; }
    engine::Vec3 TargetMax() const { return _targetMax; }

    bool IsRaycastLocationValid(engine::Vec2 screenPoint) const override;
    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(engine::Mesh& mesh, engine::Rect rect) override;

private:
    void RefreshView();
    void SetTargetBox(engine::Vec3 min, engine::Vec3 max);

    engine::NodeRef _target;
    engine::Vec3 _targetMin;
    engine::Vec3 _targetMax;
    bool _canRefresh = true;
    engine::Node* _cacheTrans = nullptr;
};
