/*
 * Ties a camera component to the scene render pass and converts between viewport, target pixels
 * and world. Enabling and disabling add it to and remove it from the pass's list, which main()
 * searches; with no pass installed they do nothing and main() asks the engine for its objects
 * instead. The conversions build a fresh Camera from the current fields and transform, so no cache
 * needs refreshing after a change.
 */
#include "engine/scene/SceneCamera.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneRenderer.h"

namespace lt {

void SceneCamera::describe(TypeBuilder<SceneCamera>& t) {
    t.field("clearFlags", &SceneCamera::clearFlags).field("backgroundColor", &SceneCamera::backgroundColor);
    t.field("orthographic", &SceneCamera::orthographic).field("orthographicSize", &SceneCamera::orthographicSize);
    t.field("fieldOfView", &SceneCamera::fieldOfView).field("nearClipPlane", &SceneCamera::nearClipPlane);
    t.field("farClipPlane", &SceneCamera::farClipPlane).field("rect", &SceneCamera::rect);
    t.field("depth", &SceneCamera::depth).field("cullingMask", &SceneCamera::cullingMask);
}

void SceneCamera::onEnable() {
    if (auto* r = engine().service<SceneRenderer>()) r->addCamera(this);
}
void SceneCamera::onDisable() {
    if (auto* r = engine().service<SceneRenderer>()) r->removeCamera(this);
}

Camera SceneCamera::math() const {
    Camera c;
    c.orthographic = orthographic;
    c.orthographicSize = orthographicSize;
    c.fieldOfView = fieldOfView;
    c.nearClip = nearClipPlane;
    c.farClip = farClipPlane;
    c.viewportRect = rect;
    c.position = transform().position();
    c.rotation = transform().rotation();
    return c;
}

IVec2 SceneCamera::targetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return {engine().screen().width, engine().screen().height};
}

// Scales x and y into the camera's own pixel rectangle and keeps z as the distance: with r.x = 100
// and r.width = 200, v.x = 0.5 gives screen x 200.
Vec3 SceneCamera::viewportToWorldPoint(Vec3 v) const {
    const PixelRect r = pixelRect();
    return screenToWorldPoint({r.x + v.x * r.width, r.y + v.y * r.height, v.z});
}

SceneCamera* SceneCamera::main(Engine& engine) {
    std::vector<SceneCamera*> found;
    const std::vector<SceneCamera*>* list = nullptr;
    if (auto* r = engine.service<SceneRenderer>()) list = &r->cameras();
    else {
        found = engine.findObjectsOfType<SceneCamera>();
        list = &found;
    }
    SceneCamera* first = nullptr;
    for (SceneCamera* c : *list) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, wherever it stands in the list; the first enabled one is
        // kept as the fallback.
        if (c->object().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

} // namespace lt
