/*
 * Lets the pointer carry the object and keeps the box by which it is grabbed. The engine's pointer
 * events are turned into world positions and passed to OnPointerDown(), OnDrag() and
 * OnPointerUp(), which mark the drag on the game manager. The target compares its own bounds with
 * ColliderRect() to find a hit.
 */
#include "games/Vodezuzu/VodezuzuMove.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/EventData.h"
#include "games/Vodezuzu/VodezuzuGameManager.h"

#include <cmath>

void VodezuzuMove::describe(lt::TypeBuilder<VodezuzuMove>& t) {
    t.field("Instance", &VodezuzuMove::Instance).field("sprite", &VodezuzuMove::sprite);
}

void VodezuzuMove::awake() {
    if (!sprite.get()) sprite = lt::Handle<lt::SpriteRenderer>(object().getComponent<lt::SpriteRenderer>());
}

// Call RemoveCollider() first: the handle is overwritten here, and an earlier box could no longer
// be removed through it.
void VodezuzuMove::AddCollider(lt::Vec2 size) {
    // The collider's size is local: the object's scale makes it `size` in the world.
    const lt::Vec3 s = transform().lossyScale();
    // For a world size of 2 at scale 0.5 the local size is 4. The absolute value keeps a mirrored
    // object's box positive, and a scale near 0 skips the division.
    const auto local = [](float world, float scale) { return std::abs(scale) > 1e-6f ? world / std::abs(scale) : world; };
    auto* box = object().addComponent<lt::BoxCollider2D>();
    box->setSize({local(size.x, s.x), local(size.y, s.y)});
    _collider = lt::Handle<lt::BoxCollider2D>(box);
    _colliderSize = size;
}

void VodezuzuMove::RemoveCollider() {
    if (lt::BoxCollider2D* box = _collider.get()) engine().destroy(box);
    _collider.reset();
    _colliderSize = {0, 0};
}

bool VodezuzuMove::HasCollider() const { return _collider.get() != nullptr; }

// Worked out from the kept world size and the present position, so it follows the object as it is
// dragged.
lt::Rect VodezuzuMove::ColliderRect() const {
    if (!HasCollider()) return {};
    const lt::Vec3 p = transform().position();
    return {p.x - _colliderSize.x / 2, p.y - _colliderSize.y / 2, _colliderSize.x, _colliderSize.y};
}

void VodezuzuMove::onPointerDown(lt::PointerEventData&) {
    if (VodezuzuGameManager::isGame) OnPointerDown();
}

void VodezuzuMove::onDrag(lt::PointerEventData& e) {
    if (!VodezuzuGameManager::isGame) return;
    const lt::SceneCamera* cam = lt::SceneCamera::main(engine());
    if (!cam) return;
    // The object's own screen depth is used to convert the pointer back, so the result lies on the
    // object's plane.
    const float z = cam->worldToScreenPoint(transform().position()).z;
    const lt::Vec3 w = cam->screenToWorldPoint(lt::Vec3(e.position, z));
    OnDrag({w.x, w.y});
}

void VodezuzuMove::onPointerUp(lt::PointerEventData& e) {
    // The release point counts too: a quick flick lets go where the pointer was last seen.
    onDrag(e);
    // Must come after the last move: OnDrag() ignores positions once IsMouseInput is cleared.
    OnPointerUp();
}

void VodezuzuMove::OnPointerDown() {
    if (VodezuzuGameManager* gm = Instance.get()) {
        // The press opens the chance to score; the hit itself waits until the release clears
        // IsMouseInput.
        gm->IsMouseInput = true;
        gm->IsCollision = true;
    }
}

void VodezuzuMove::OnDrag(lt::Vec2 world) {
    VodezuzuGameManager* gm = Instance.get();
    if (!gm || !gm->IsMouseInput) return;
    transform().setPosition({world.x, world.y, 0});
}

void VodezuzuMove::OnPointerUp() {
    if (VodezuzuGameManager* gm = Instance.get()) gm->IsMouseInput = false;
}
