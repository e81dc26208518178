#pragma once
// A scroll list: its content moves inside a viewport by dragging (with inertia and an
// elastic edge) and by the mouse wheel. Put a RectMask2D on the viewport to clip.
//
// Template settings: "content", "viewport" (node paths; viewport defaults to this node),
// "horizontal", "vertical", "movementType" ("Unrestricted", "Elastic", "Clamped"),
// "elasticity", "inertia", "decelerationRate", "scrollSensitivity" (reference units per
// wheel notch).

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/widgets/WidgetEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = false, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40;

    Node* Content() const { return content_.Get(); }
    void SetContent(Node* content) { content_ = content ? content->Ref() : NodeRef(); }
    Node* Viewport() const;
    void SetViewport(Node* viewport) { viewport_ = viewport ? viewport->Ref() : NodeRef(); }
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }
    // 0 at the bottom (left), 1 at the top (right), as far as the content reaches past the view.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);
    WidgetEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ContentBounds() const;  // in the viewport's space, grown to the view's size
    Rect ViewRect() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    NodeRef content_, viewport_;
    Vec2 velocity_, prevPosition_, pointerStart_, contentStart_;
    bool dragging_ = false;
    std::vector<Component*> layoutScratch_;
    WidgetEvent<Vec2> onValueChanged_;
};

}  // namespace engine
