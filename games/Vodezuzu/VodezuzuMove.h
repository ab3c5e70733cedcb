#pragma once
// The object the child drags: a press on its box collider takes it, it follows the pointer, the release
// lets it go. The pointer reaches it through the engine's world input, so a panel over it takes a press
// first. The collider is made at run time (and made anew whenever the objects are re-placed).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventHandlers.h"

namespace lt {
class BoxCollider2D;
class SpriteRenderer;
} // namespace lt

class VodezuzuGameManager;

class VodezuzuMove final : public lt::Component,
                           public lt::IPointerDownHandler,
                           public lt::IDragHandler,
                           public lt::IPointerUpHandler {
public:
    lt::Handle<VodezuzuGameManager> Instance;
    lt::Handle<lt::SpriteRenderer> sprite;

    static void describe(lt::TypeBuilder<VodezuzuMove>& t);
    void awake() override;

    /// A box collider of `size` (world units) about the object's position.
    void AddCollider(lt::Vec2 size);
    void RemoveCollider();
    bool HasCollider() const;
    /// The collider's world rectangle (empty without a collider).
    lt::Rect ColliderRect() const;

    void OnPointerDown();
    void OnDrag(lt::Vec2 world);
    void OnPointerUp();

    void onPointerDown(lt::PointerEventData& e) override;
    void onDrag(lt::PointerEventData& e) override;
    void onPointerUp(lt::PointerEventData& e) override;

private:
    lt::Handle<lt::BoxCollider2D> _collider;
    lt::Vec2 _colliderSize{0, 0};
};
