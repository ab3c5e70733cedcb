#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this object when unset) along the enabled
// axes, within the content's bounds (Clamped), with a spring back (Elastic) or freely (Unrestricted);
// with inertia the content keeps moving after release and slows down. The viewport clips its children
// (a RectMask2D is added to it when it has no clipper). Disabling the component stops all of this.
#include "engine/core/EnumNames.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace lt {

enum class MovementType { Unrestricted, Elastic, Clamped };
LT_ENUM_NAMES(MovementType, Unrestricted, Elastic, Clamped)

class ScrollRect final : public UiBehaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f; ///< velocity kept after one second
    float scrollSensitivity = 1;
    /// Fires whenever the content moved.
    Event<> onValueChanged;

    static void describe(TypeBuilder<ScrollRect>& t);
    void start() override;
    void lateUpdate() override;
    void onDisable() override;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }
    /// 0 = left/bottom edge of the content in view, 1 = right/top.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;

private:
    RectTransform* view() const;
    /// Content bounds and view rectangle, both in the viewport's local space.
    bool bounds(Rect& contentBounds, Rect& viewBounds) const;
    /// How far the content must move (in viewport units) to be back inside the view for a given delta.
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentPosition(Vec2 anchored);
    bool dragging_ = false;
    Vec2 velocity_{0};
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    Vec2 prevPosition_{0};
    bool hasPrev_ = false;
};

} // namespace lt
