#include "ui/HollowOutMask.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/WidgetSystem.h"

using engine::Vec2;
using engine::Vec3;

void HollowOutMask::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Graphic::Configure(settings, context);
    if (engine::Node* target = engine::SettingsReader(settings, context, GetNode(), "HollowOutMask").FindNode("target"))
        _target = target->Ref();
}

void HollowOutMask::Awake() { _cacheTrans = &GetNode(); }

void HollowOutMask::SetTarget(engine::Node* target) {
    _target = target ? target->Ref() : engine::NodeRef();
    _canRefresh = true;
    RefreshView();
}

void HollowOutMask::Update() {
    _canRefresh = true;
    RefreshView();
}

void HollowOutMask::RefreshView() {
    if (!_canRefresh) return;
    _canRefresh = false;
    engine::Node* target = _target.Get();
    if (!target) {
        SetTargetBox({}, {});
        SetVerticesDirty();
        return;
    }
    engine::Node& space = _cacheTrans ? *_cacheTrans : GetNode();
    engine::Rect box = engine::WidgetSystem::BoundsInSpaceOf(*target, space);
    SetTargetBox({box.x, box.y, 0}, {box.x + box.width, box.y + box.height, 0});
}

void HollowOutMask::SetTargetBox(Vec3 min, Vec3 max) {
    if (min == _targetMin && max == _targetMax) return;
    _targetMin = min;
    _targetMax = max;
    SetVerticesDirty();
}

void HollowOutMask::OnPopulateMesh(engine::Mesh& mesh, engine::Rect rect) {
    if (_targetMin == Vec3{} && _targetMax == Vec3{}) {
        Graphic::OnPopulateMesh(mesh, rect);
        return;
    }
    mesh.Clear();
    const auto c = engine::Color32::From(color);
    const float left = rect.x, right = rect.x + rect.width, bottom = rect.y, top = rect.y + rect.height;
    // The band around the hole as four rectangles: above, below, left and right of it.
    const float holeLeft = std::clamp(_targetMin.x, left, right), holeRight = std::clamp(_targetMax.x, left, right);
    const float holeBottom = std::clamp(_targetMin.y, bottom, top), holeTop = std::clamp(_targetMax.y, bottom, top);
    auto band = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) mesh.AddQuad({x0, y0}, {x1, y1}, c, {0, 0}, {0, 0});
    };
    band(left, holeTop, right, top);
    band(left, bottom, right, holeBottom);
    band(left, holeBottom, holeLeft, holeTop);
    band(holeRight, holeBottom, right, holeTop);
}

bool HollowOutMask::IsRaycastLocationValid(Vec2 screenPoint) const {
    engine::Node* target = _target.Get();
    if (!target) return true;
    auto* widgets = engine::WidgetSystem::Current();
    if (!widgets) return true;
    return !widgets->ScreenRect(*target).Contains(screenPoint);
}
