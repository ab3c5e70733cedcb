#include "games/Vodezuzu/VodezuzuMove.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "games/Vodezuzu/VodezuzuGameManager.h"

void VodezuzuMove::describe(lt::TypeBuilder<VodezuzuMove>& t) {
    t.field("Instance", &VodezuzuMove::Instance).field("sprite", &VodezuzuMove::sprite);
}

void VodezuzuMove::awake() {
    if (!sprite.get()) sprite = lt::Handle<lt::SpriteRenderer>(object().getComponent<lt::SpriteRenderer>());
}

void VodezuzuMove::AddCollider(lt::Vec2 size) {
    _hasCollider = true;
    _colliderSize = size;
}

void VodezuzuMove::RemoveCollider() {
    _hasCollider = false;
    _colliderSize = {0, 0};
}

lt::Rect VodezuzuMove::ColliderRect() const {
    if (!_hasCollider) return {};
    const lt::Vec3 p = transform().position();
    return {p.x - _colliderSize.x / 2, p.y - _colliderSize.y / 2, _colliderSize.x, _colliderSize.y};
}

void VodezuzuMove::update() {
    VodezuzuGameManager* gm = Instance.get();
    if (!gm || !VodezuzuGameManager::isGame) return;
    const lt::Input& in = engine().input();
    const lt::SceneCamera* cam = lt::SceneCamera::main(engine());
    if (!cam) return;
    const float z = cam->worldToScreenPoint(transform().position()).z;
    const lt::Vec3 w = cam->screenToWorldPoint(lt::Vec3(in.mousePosition(), z));
    const lt::Vec2 world{w.x, w.y};
    if (in.getMouseButtonDown(0)) {
        // A press on a panel (settings, over) never reaches the object behind it.
        if (auto* ui = engine().service<lt::UiSystem>(); ui && ui->events().isPointerOverUI()) return;
        if (ColliderRect().contains(world)) OnPointerDown();
        return;
    }
    if (!gm->IsMouseInput) return;
    if (in.getMouseButton(0) || in.getMouseButtonUp(0)) OnDrag(world);
    if (in.getMouseButtonUp(0)) OnPointerUp();
}

void VodezuzuMove::OnPointerDown() {
    if (VodezuzuGameManager* gm = Instance.get()) {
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
