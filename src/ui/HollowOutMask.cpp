#include "ui/HollowOutMask.h"

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/widgets/WidgetSystem.h"

using engine::Vec2;
using engine::Vec3;

void HollowOutMask::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Graphic::Configure(settings, context);
    if (engine::Node* target = context.FindNode(settings, "target")) _target = target->Ref();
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
    const Vec2 corners[8] = {{left, top},
                             {right, top},
                             {right, bottom},
                             {left, bottom},
                             {_targetMin.x, _targetMax.y},
                             {_targetMax.x, _targetMax.y},
                             {_targetMax.x, _targetMin.y},
                             {_targetMin.x, _targetMin.y}};
    for (Vec2 p : corners) mesh.AddVertex(p, c, {0, 0});
    static constexpr int triangles[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                            {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (auto& t : triangles) mesh.AddTriangle(t[0], t[1], t[2]);
}

bool HollowOutMask::IsRaycastLocationValid(Vec2 screenPoint) const {
    engine::Node* target = _target.Get();
    if (!target) return true;
    auto* widgets = engine::WidgetSystem::Current();
    if (!widgets) return true;
    return !widgets->ScreenRect(*target).Contains(screenPoint);
}
