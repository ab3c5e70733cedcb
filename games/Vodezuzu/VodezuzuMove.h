#pragma once
// The object the child drags: a press on its box collider takes it, it follows the pointer, the release
// lets it go. The collider is made at run time (and made anew whenever the objects are re-placed).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class SpriteRenderer;
}

class VodezuzuGameManager;

class VodezuzuMove final : public lt::Component {
public:
    lt::Handle<VodezuzuGameManager> Instance;
    lt::Handle<lt::SpriteRenderer> sprite;

    static void describe(lt::TypeBuilder<VodezuzuMove>& t);
    void awake() override;
    void update() override;

    /// A box collider of `size` (world units) about the object's position.
    void AddCollider(lt::Vec2 size);
    void RemoveCollider();
    bool HasCollider() const { return _hasCollider; }
    /// The collider's world rectangle (empty without a collider).
    lt::Rect ColliderRect() const;

    void OnPointerDown();
    void OnDrag(lt::Vec2 world);
    void OnPointerUp();

private:
    bool _hasCollider = false;
    lt::Vec2 _colliderSize{0, 0};
};
