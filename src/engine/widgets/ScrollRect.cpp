/*
 * Moves a content node inside a viewport by changing its anchored position. Drag and wheel events
 * and the normalized setters propose a position, CalculateOffset tells how far that leaves a gap
 * at a view edge, and SetContentPosition applies it and notifies listeners. LateUpdate springs the
 * content back or lets it coast while no drag is on, and tracks the velocity during one. Bounds
 * are measured in the viewport's space from the content's present position, so a proposed move is
 * passed on as a delta.
 */
#include "engine/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine {
namespace {

// Turns a pull past the edge into a smaller visible stretch that nears viewSize but stays below
// it. With a view of 200, a pull of 100 shows about 43. The sign is kept, and an empty view gives
// 0 instead of dividing by it.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target: it lands exactly there with zero velocity,
    // so the spring does not swing to the other side. The division needs a non-zero dt, which
    // LateUpdate ensures.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

Node* ScrollRect::Viewport() const {
    Node* v = viewport_.Get();
    return v ? v : &GetNode();
}

Rect ScrollRect::ViewRect() const { return Viewport()->LocalRect(); }

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Node* content = content_.Get();
    Rect view = ViewRect();
    // Without content the view itself is returned, so no edge shows a gap and the scroll range is
    // 0.
    if (!content) return {{view.x, view.y}, {view.x + view.width, view.y + view.height}};
    Rect r = WidgetSystem::BoundsInSpaceOf(*content, *Viewport());
    Bounds b{{r.x, r.y}, {r.x + r.width, r.y + r.height}};
    // Content smaller than the view sits at its pivot's side of the view.
    Vec2 pivot = content->rect.pivot;
    for (int a = 0; a < 2; ++a) {
        float size = Axis(b.max, a) - Axis(b.min, a), viewSize = a == 0 ? view.width : view.height;
        if (size < viewSize) {
            // Content 100 high in a view of 300 with pivot y 1 has all 200 of the excess added
            // below, so it rests against the top.
            float excess = viewSize - size;
            Axis(b.min, a) -= excess * Axis(pivot, a);
            Axis(b.max, a) += excess * (1 - Axis(pivot, a));
        }
    }
    return b;
}

// Returns the correction that closes a gap between content and view edge after moving by delta, or
// zero on an axis that is switched off. With a view from 0 to 300 and content from 20 to 420, x
// gets -20. ContentBounds is at least as large as the view, so both edges of an axis cannot have a
// real gap at once.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds b = ContentBounds();
    Rect view = ViewRect();
    Vec2 viewMin{view.x, view.y}, viewMax{view.x + view.width, view.y + view.height};
    if (horizontal) {
        float minOffset = viewMin.x - (b.min.x + delta.x), maxOffset = viewMax.x - (b.max.x + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = viewMin.y - (b.min.y + delta.y), maxOffset = viewMax.y - (b.max.y + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    Node* content = content_.Get();
    if (!content) return;
    Vec2& p = content->rect.anchoredPosition;
    // A switched-off axis keeps its position whatever the caller asks, and an unchanged position
    // sends no event.
    if (!horizontal) position.x = p.x;
    if (!vertical) position.y = p.y;
    if (position == p) return;
    p = position;
    onValueChanged_.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // Stops coasting before a drag begins; an elastic return still runs in LateUpdate until
    // dragging_ is set.
    if (e.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    WidgetSystem* widgets = WidgetSystem::Current();
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !content_ || !widgets) return;
    // If the pointer cannot be mapped into the viewport, dragging_ stays unset and OnDrag ignores
    // the moves that follow.
    if (!widgets->ScreenPointToLocal(*Viewport(), e.position, pointerStart_)) return;
    contentStart_ = content_->rect.anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    WidgetSystem* widgets = WidgetSystem::Current();
    if (!dragging_ || e.button != PointerButton::Left || !IsActiveAndEnabled() || !content_ || !widgets) return;
    Vec2 cursor;
    if (!widgets->ScreenPointToLocal(*Viewport(), e.position, cursor)) return;
    // Measured from the drag's start rather than from the last position, so the rubber-band
    // reduction below does not build up from event to event.
    Vec2 position = contentStart_ + (cursor - pointerStart_);
    Vec2 offset = CalculateOffset(position - content_->rect.anchoredPosition);
    // This puts the content exactly at the edge; Elastic then lets it back out by the reduced
    // stretch. Subtracting works because the offset points opposite to the pull.
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    Vec2 delta = e.scrollDelta;
    // Towards the player scrolls down the list, which moves the content up.
    delta.y = -delta.y;
    // A list with one axis takes the stronger of the two wheel directions, so a sideways wheel
    // also moves a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content_->rect.anchoredPosition + delta * scrollSensitivity;
    // The wheel stops at the edge even in Elastic mode; only dragging stretches past it.
    if (movementType != MovementType::Unrestricted) position = position + CalculateOffset(position - content_->rect.anchoredPosition);
    velocity_ = {};
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    Node* content = content_.Get();
    float dt = Time::UnscaledDeltaTime();
    // A zero dt would break the divisions by dt here and in SmoothDamp.
    if (!content || dt <= 0) return;
    // The content's size may change this frame (rows added): lay it out before measuring.
    WidgetSystem::LayoutSubtree(*content, layoutScratch_);
    Vec2 offset = CalculateOffset({0, 0});
    Vec2 current = content->rect.anchoredPosition;
    if (!dragging_ && (offset != Vec2{0, 0} || velocity_ != Vec2{0, 0})) {
        Vec2 position = current;
        for (int a = 0; a < 2; ++a) {
            // Elastic return takes precedence over inertia on its axis, while the other axis may
            // still coast. The spring starts from the current velocity, so a fling past the edge
            // slows down and turns back smoothly.
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float speed = Axis(velocity_, a);
                Axis(position, a) = SmoothDamp(Axis(current, a), Axis(current, a) + Axis(offset, a), speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                Axis(velocity_, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second. Below 1 unit per second it is cut
                // to 0, so the movement ends.
                Axis(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::abs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
                Axis(position, a) += Axis(velocity_, a) * dt;
            } else {
                Axis(velocity_, a) = 0;
            }
        }
        // Checked after the step, since coasting may have carried the content past the edge in
        // this frame.
        if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - current);
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        // Blends the drag's measured speed into velocity_, about a sixth per frame at 60 frames
        // per second. Holding still before release lets it fade, so the content does not fly off.
        Vec2 fresh = (content->rect.anchoredPosition - prevPosition_) * (1 / dt);
        velocity_ = {Lerp(velocity_.x, fresh.x, std::min(1.0f, dt * 10)), Lerp(velocity_.y, fresh.y, std::min(1.0f, dt * 10))};
    }
    // Must be stored every frame, dragging or not, or the first speed measured in a drag would
    // include older movement.
    prevPosition_ = content->rect.anchoredPosition;
}

float ScrollRect::VerticalNormalizedPosition() const {
    Bounds b = ContentBounds();
    Rect view = ViewRect();
    float range = (b.max.y - b.min.y) - view.height;
    // Content that fits has no range to divide by, so the result is just one end or the other.
    if (range <= 0.001f) return view.y > b.min.y ? 1.0f : 0.0f;
    // Content 500 high in a view of 300 has a range of 200; with 50 hidden below, this gives 0.25.
    return (view.y - b.min.y) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    if (!content_) return;
    Bounds b = ContentBounds();
    Rect view = ViewRect();
    float range = (b.max.y - b.min.y) - view.height;
    // The inverse of the getter: t = 0.25 with a range of 200 puts the content's lower edge 50
    // below the view's. t is not limited to 0..1.
    float wantedMin = view.y - t * range;
    Vec2 p = content_->rect.anchoredPosition;
    p.y += wantedMin - b.min.y;
    velocity_ = {};
    SetContentPosition(p);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    Bounds b = ContentBounds();
    Rect view = ViewRect();
    float range = (b.max.x - b.min.x) - view.width;
    if (range <= 0.001f) return view.x > b.min.x ? 1.0f : 0.0f;
    return (view.x - b.min.x) / range;
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    if (!content_) return;
    Bounds b = ContentBounds();
    Rect view = ViewRect();
    float range = (b.max.x - b.min.x) - view.width;
    Vec2 p = content_->rect.anchoredPosition;
    p.x += (view.x - t * range) - b.min.x;
    // Clears the speed so that coasting does not carry the content away from the position just
    // set.
    velocity_ = {};
    SetContentPosition(p);
}

void ScrollRect::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "ScrollRect");
    // Nodes are replaced only when their key is present; with no viewport set, Viewport() falls
    // back to this node.
    if (read.Has("content")) SetContent(read.FindNode("content"));
    if (read.Has("viewport")) SetViewport(read.FindNode("viewport"));
    read.Read("horizontal", horizontal);
    read.Read("vertical", vertical);
    read.ReadEnum("movementType", movementType,
                  {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
                   {"Clamped", MovementType::Clamped}});
    read.Read("elasticity", elasticity);
    read.Read("inertia", inertia);
    read.Read("decelerationRate", decelerationRate);
    read.Read("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
