/*
 * Draws a coloured cover that leaves a hole over a target node, and lets taps through there. Each
 * Update measures the target in the mask's own space; only a changed box or scale marks the
 * vertices dirty, so a target at rest costs no new mesh. OnPopulateMesh then builds the cover from
 * up to four rectangles around the hole plus a fan in each rounded corner. Tap testing is
 * separate: it uses the target's screen rect, not the mesh.
 */
#include "ui/HollowOutMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/WidgetSystem.h"

using engine::Vec2;
using engine::Vec3;

void HollowOutMask::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Graphic::Configure(settings, context);
    if (engine::Node* target = engine::SettingsReader(settings, context, GetNode(), "HollowOutMask").FindNode("target"))
        _target = target->Ref();
    engine::SettingsReader read(settings, context, GetNode(), "HollowOutMask");
    if (settings.contains("holeInset")) {
        const auto& inset = settings["holeInset"];
        if (inset.is_array() && inset.size() == 4 && std::all_of(inset.begin(), inset.end(), [](auto& v) { return v.is_number(); }))
            SetHoleShape({inset[0].get<float>(), inset[1].get<float>()}, {inset[2].get<float>(), inset[3].get<float>()},
                         cornerRadius_);
        else
            engine::Log::Warning("HollowOutMask: \"holeInset\" must be four numbers [left, bottom, right, top]; the hole keeps the target's rect");
    }
    // Starts from the current radius and passes the insets back unchanged, because SetHoleShape
    // replaces all three values together.
    float radius = cornerRadius_;
    read.Read("cornerRadius", radius);
    SetHoleShape(insetLowerLeft_, insetUpperRight_, radius);
}

void HollowOutMask::SetHoleShape(Vec2 insetLowerLeft, Vec2 insetUpperRight, float cornerRadius) {
    insetLowerLeft_ = insetLowerLeft;
    insetUpperRight_ = insetUpperRight;
    cornerRadius_ = std::max(0.0f, cornerRadius);
    SetVerticesDirty();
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
        // A box of two zero corners stands for "no hole"; OnPopulateMesh then draws the plain
        // Graphic.
        SetTargetBox({}, {});
        SetVerticesDirty();
        return;
    }
    engine::Node& space = _cacheTrans ? *_cacheTrans : GetNode();
    engine::Rect box = engine::WidgetSystem::BoundsInSpaceOf(*target, space);
    const float width = target->Size().x;
    // A target 200 units wide that measures 100 in mask space gives 0.5, so an inset of 10 takes 5
    // mask units off. The width's ratio also serves the vertical insets and the radius; a target
    // without width counts as scale 1.
    const float scale = width > 0 ? box.width / width : 1;
    // The scale is compared on its own because it shapes the insets and corners even when the
    // target's box stays the same.
    if (scale != targetScale_) {
        targetScale_ = scale;
        SetVerticesDirty();
    }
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
    const Vec2 lowerLeft = insetLowerLeft_ * targetScale_, upperRight = insetUpperRight_ * targetScale_;
    // Clamping keeps the hole within the cover, so no rectangle reaches outside the rect. With a
    // cover from 0 to 100, a target from 20 to 60 and insets of 5, the hole runs from 25 to 55.
    float holeLeft = std::clamp(_targetMin.x + lowerLeft.x, left, right);
    float holeRight = std::clamp(_targetMax.x - upperRight.x, left, right);
    float holeBottom = std::clamp(_targetMin.y + lowerLeft.y, bottom, top);
    float holeTop = std::clamp(_targetMax.y - upperRight.y, bottom, top);
    // Edges that have crossed, say left 50 and right 40, meet at 45: the hole closes instead of
    // turning inside out.
    if (holeRight < holeLeft) holeLeft = holeRight = (holeLeft + holeRight) / 2;  // an inset past the middle
    if (holeTop < holeBottom) holeBottom = holeTop = (holeBottom + holeTop) / 2;
    auto band = [&](float x0, float y0, float x1, float y1) {
        // Empty rectangles are left out, as when the hole touches an edge of the cover.
        if (x1 > x0 && y1 > y0) mesh.AddQuad({x0, y0}, {x1, y1}, c, {0, 0}, {0, 0});
    };
    band(left, holeTop, right, top);
    band(left, bottom, right, holeBottom);
    // The side pieces span only the hole's height, since the two above already run the full width.
    // An overlap would show as a darker patch with a translucent colour.
    band(left, holeBottom, holeLeft, holeTop);
    band(holeRight, holeBottom, right, holeTop);
    // Each corner of the hole filled out to a quarter circle.
    const float r = std::min({cornerRadius_ * targetScale_, (holeRight - holeLeft) / 2, (holeTop - holeBottom) / 2});
    if (r <= 0) return;
    // Angles run counter-clockwise from the right, so the upper-left arc starts at 90 degrees and
    // ends at 180. The radius was limited to half the hole's smaller side, which keeps opposite
    // arcs from crossing.
    AddCorner(mesh, {holeLeft, holeTop}, {holeLeft + r, holeTop - r}, r, 90);
    AddCorner(mesh, {holeRight, holeTop}, {holeRight - r, holeTop - r}, r, 0);
    AddCorner(mesh, {holeRight, holeBottom}, {holeRight - r, holeBottom + r}, r, 270);
    AddCorner(mesh, {holeLeft, holeBottom}, {holeLeft + r, holeBottom + r}, r, 180);
}

// A fan from the hole's corner over the arc of the quarter circle that rounds it.
void HollowOutMask::AddCorner(engine::Mesh& mesh, Vec2 corner, Vec2 centre, float radius, float fromDegrees) {
    const auto c = engine::Color32::From(color);
    const int tip = mesh.AddVertex(corner, c, {0, 0});
    // No arc point exists yet: the first pass only records one, and each later pass closes a
    // triangle with it.
    int previous = -1;
    for (int i = 0; i <= CornerSegments; ++i) {
        // Six segments of 15 degrees give seven points; from 90 they are 90, 105 and so on up to
        // 180.
        const float a = (fromDegrees + 90.0f * float(i) / CornerSegments) * std::numbers::pi_v<float> / 180;
        const int v = mesh.AddVertex({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, c, {0, 0});
        if (previous >= 0) mesh.AddTriangle(tip, previous, v);
        previous = v;
    }
}

// True means the mask takes the tap, false lets it fall through to what lies below. Without a
// target or a widget system the whole cover takes taps.
bool HollowOutMask::IsRaycastLocationValid(Vec2 screenPoint) const {
    engine::Node* target = _target.Get();
    if (!target) return true;
    auto* widgets = engine::WidgetSystem::Current();
    if (!widgets) return true;
    return !widgets->ScreenRect(*target).Contains(screenPoint);
}
