/*
 * Positions root canvases and converts between screen points and world space for them. place()
 * works out the canvas scale, sizes the rectangle in canvas units and then poses the transform,
 * either directly in screen pixels or in front of a camera. renderCamera() decides which of the
 * two applies, and screenRay() and worldToScreen() ask it too, so hit tests agree with placement.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace lt {
namespace {

// The tolerance is relative for large values and at least 1e-5: 1000 and 1000.01 count as equal,
// since the limit there is about 0.02.
bool near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::fabs(a) + std::fabs(b)); }
bool near(Vec3 a, Vec3 b) { return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z); }

// Writes a world pose only when it moved, so that an unchanged canvas keeps its transform revision.
void setPose(Transform& t, Vec3 position, Quat rotation, float scale) {
    if (!near(t.position(), position)) t.setPosition(position);
    const Quat r = t.rotation();
    // A quaternion and its negation are the same rotation, hence the absolute value of the dot
    // product.
    if (std::fabs(glm::dot(r, rotation)) < 1 - 1e-7f) t.setRotation(rotation);
    if (!near(t.localScale(), Vec3(scale, scale, scale))) t.setLocalScale({scale, scale, scale});
}

} // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode).field("sortingOrder", &Canvas::sortingOrder);
    t.field("sortingLayer", &Canvas::sortingLayer).field("overrideSorting", &Canvas::overrideSorting);
    t.field("worldCamera", &Canvas::worldCamera).field("planeDistance", &Canvas::planeDistance);
}

void Canvas::onEnable() {
    if (auto* u = ui()) u->addCanvas(this);
}
void Canvas::onDisable() {
    if (auto* u = ui()) u->removeCanvas(this);
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas higher up is skipped, so disabling a parent canvas can turn this one into
    // a root.
    for (SceneObject* p = object().parent(); p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

float Canvas::referencePixelsPerUnit() const {
    auto* s = object().getComponent<CanvasScaler>();
    return s && s->referencePixelsPerUnit > 0 ? s->referencePixelsPerUnit : 100.f;
}

SceneCamera* Canvas::renderCamera() const {
    SceneCamera* cam = worldCamera.get();
    // A disabled camera counts as none: a camera canvas then falls back to overlay, a world canvas
    // to the main camera.
    if (cam && !cam->isActiveAndEnabled()) cam = nullptr;
    switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return cam;
    case RenderMode::WorldSpace: return cam ? cam : SceneCamera::main(engine());
    }
    return nullptr;
}

void Canvas::place(Vec2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto* scaler = object().getComponent<CanvasScaler>();
    SceneCamera* cam = renderMode == RenderMode::ScreenSpaceCamera ? renderCamera() : nullptr;
    // A world canvas keeps the transform it was given; only its rectangle is refreshed, at scale
    // 1.
    if (renderMode == RenderMode::WorldSpace) {
        scale_ = 1;
        rt->setLaidOutRect(rt->rectIn(Rect{}));
        return;
    }
    Vec2 pixels = screen;
    if (cam) {
        // The camera may cover only part of the screen, so its own pixel area sets the size.
        const PixelRect pr = cam->pixelRect();
        pixels = {float(pr.width), float(pr.height)};
    }
    const Resolution ref = engine().screen().reference;
    scale_ = scaler && scaler->isActiveAndEnabled() ? scaler->computeScale(pixels, Vec2(float(ref.width), float(ref.height)))
                                                    : 1.f;
    // At scale 2, a 1080 x 2340 screen becomes 540 x 1170 units. The anchors, pivot and size set
    // below are overwritten on each call, centring the rectangle on the origin.
    const Vec2 size = pixels / scale_;
    rt->pivot = {0.5f, 0.5f};
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = size;
    rt->setLaidOutRect({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    Transform& t = transform();
    if (!cam) {
        // Makes world units equal screen pixels: in that example the left edge lands at 540 - 270
        // * 2 = 0. The overlay branches of screenRay() and worldToScreen() rely on this.
        setPose(t, {screen.x * 0.5f, screen.y * 0.5f, 0}, Quat(1, 0, 0, 0), scale_);
        return;
    }
    // In front of the camera, sized so that one canvas unit covers scale_ pixels of its view.
    const Camera m = cam->math();
    const float d = planeDistance;
    // Height of the view in world units divided by its height in pixels; perspective views take it
    // at distance d. An orthographic size of 5 over 1000 pixels gives 0.01. The max avoids
    // dividing by zero.
    const float worldPerPixel = m.orthographic ? 2 * m.orthographicSize / std::max(pixels.y, 1.f)
                                               : 2 * d * std::tan(glm::radians(m.fieldOfView) * 0.5f) / std::max(pixels.y, 1.f);
    setPose(t, m.position + m.forward() * d, m.rotation, worldPerPixel * scale_);
}

Ray Canvas::screenRay(Vec2 p) const {
    if (SceneCamera* cam = renderCamera()) return cam->screenPointToRay(p);
    // Starts far behind the overlay plane at z = 0 and points along +z towards it.
    return {{p.x, p.y, -1e5f}, {0, 0, 1}};
}

Vec2 Canvas::worldToScreen(Vec3 w) const {
    if (SceneCamera* cam = renderCamera()) return Vec2(cam->worldToScreenPoint(w));
    return {w.x, w.y};
}

} // namespace lt
