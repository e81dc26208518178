#pragma once
// A coloured cover over its whole rect with a rectangular hole over one target widget.
// Taps inside the hole reach the widget below; taps anywhere else are blocked. The hole
// follows the target every frame. The board's beginner's guide uses it.
//
// The hole may fit the target's art more closely than its rect: "holeInset" takes that
// many units off each side of it ([left, bottom, right, top], in the target's own units,
// so they follow its scale) and "cornerRadius" rounds its corners, so that no bright
// sliver of the rect's corners shows beside a rounded picture. Taps still pass anywhere
// in the target's rect.
//
// Template settings: "target" (a node path in the template), "holeInset", "cornerRadius",
// plus Graphic's "color".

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

    // In the target's units; the hole is unchanged with the defaults (none, square).
    void SetHoleShape(engine::Vec2 insetLowerLeft, engine::Vec2 insetUpperRight, float cornerRadius);
    static constexpr int CornerSegments = 6;

    bool IsRaycastLocationValid(engine::Vec2 screenPoint) const override;
    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(engine::Mesh& mesh, engine::Rect rect) override;

private:
    void RefreshView();
    void SetTargetBox(engine::Vec3 min, engine::Vec3 max);
    void AddCorner(engine::Mesh& mesh, engine::Vec2 corner, engine::Vec2 centre, float radius, float fromDegrees);

    engine::NodeRef _target;
    engine::Vec3 _targetMin;
    engine::Vec3 _targetMax;
    bool _canRefresh = true;
    engine::Node* _cacheTrans = nullptr;
    engine::Vec2 insetLowerLeft_, insetUpperRight_;
    float cornerRadius_ = 0;
    float targetScale_ = 1;  // mask units per target unit
};
