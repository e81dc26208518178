/*
 * Keeps a number inside a range and draws it by moving anchors or a fill amount. Setters and
 * pointer input meet in Set, which clamps, stores, redraws and then tells listeners; a drag
 * arrives there as a 0..1 position through SetNormalizedValue. Configure instead writes the fields
 * directly, then clamps and redraws without notifying. The drawn position is derived from value,
 * range and direction, so code that changes one of these must call UpdateVisuals afterwards.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/widgets/Image.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine {

float Slider::Clamp(float v) const {
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

// Redraws even when the value is unchanged, because SetRange and SetWholeNumbers come through here
// and a new range moves the handle under the same value. Listeners run last, so they read the new
// value and find the visuals up to date.
void Slider::Set(float value, bool notify) {
    float v = Clamp(value);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

// An empty range gives 0 instead of dividing by zero. A backwards range works too: 8 in 10..0 is
// (8 - 10) / (0 - 10) = 0.2.
float Slider::NormalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }
void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, std::clamp(t, 0.0f, 1.0f))); }

// Passing the current value back through Set pulls it into the new range; listeners hear about it
// if that changed it. A value of 8 becomes 5 when the range shrinks to 0..5.
void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(Node* fill) {
    fill_ = fill ? fill->Ref() : NodeRef();
    UpdateVisuals();
}

void Slider::SetHandleRect(Node* handle) {
    handle_ = handle ? handle->Ref() : NodeRef();
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    if (Node* fill = fill_.Get()) {
        auto* image = fill->GetComponent<Image>();
        // A Filled image cuts its own picture, so it takes the amount and its rect stays put; its
        // fill method decides the side it grows from, not direction_.
        if (image && image->Type() == ImageType::Filled) {
            image->SetFillAmount(t);
        } else {
            RectTransform& r = fill->rect;
            set(r.anchorMin, axis, reverse ? 1 - t : 0);
            set(r.anchorMax, axis, reverse ? 1 : t);
        }
    }
    if (Node* handle = handle_.Get()) {
        RectTransform& r = handle->rect;
        float at = reverse ? 1 - t : t;
        set(r.anchorMin, axis, at);
        set(r.anchorMax, axis, at);
    }
}

// The pointer's place along the handle's slide area (or the fill's, or the slider's own rect).
void Slider::UpdateDrag(const PointerEventData& e) {
    WidgetSystem* widgets = WidgetSystem::Current();
    if (!widgets) return;
    // The handle's parent is measured, not the handle, because the handle moves with the value
    // while its parent stays still.
    Node* area = &GetNode();
    if (Node* h = handle_.Get(); h && h->Parent()) area = h->Parent();
    else if (Node* f = fill_.Get(); f && f->Parent()) area = f->Parent();
    Vec2 local;
    if (!widgets->ScreenPointToLocal(*area, e.position, local)) return;
    Rect r = area->LocalRect();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    // Subtracting the rect's origin makes the place independent of the pivot: in a rect from x =
    // -100 and 200 wide, local x = -50 gives 0.25, or 0.75 after the flip for RightToLeft. A rect
    // without size gives 0 before that flip.
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

// A press already moves the value, so the drag that follows should not wait for the pointer to
// travel a threshold first.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Selectable::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "Slider");
    read.Read("minValue", min_);
    read.Read("maxValue", max_);
    read.Read("wholeNumbers", whole_);
    read.Read("value", value_);
    read.ReadEnum("direction", direction_,
                  {{"LeftToRight", Direction::LeftToRight}, {"RightToLeft", Direction::RightToLeft},
                   {"BottomToTop", Direction::BottomToTop}, {"TopToBottom", Direction::TopToBottom}});
    auto nodeAt = [&](const char* key) {
        Node* n = read.FindNode(key);
        return n ? n->Ref() : NodeRef();
    };
    // Has separates an absent key, which keeps the present node, from one whose path finds no
    // node, which clears the reference.
    if (read.Has("fillRect")) fill_ = nodeAt("fillRect");
    if (read.Has("handleRect")) handle_ = nodeAt("handleRect");
    // Clamped once all keys are read, so the value is judged against the final range and rounding
    // whatever the order of the reads.
    value_ = Clamp(value_);
    UpdateVisuals();
}

}  // namespace engine
