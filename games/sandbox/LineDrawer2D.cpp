/*
 * Turns pointer strokes into physics bodies. update() polls the pointer and drives begin(),
 * extend() and finish(), which share points_, the kept world points, and stroke_, the preview
 * object. The stroke_ handle is the only record that a stroke is open: while it resolves,
 * drawing() is true. On release the preview is destroyed and makeBody() builds a new object from
 * points_.
 */
#include "games/sandbox/LineDrawer2D.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/SceneCamera.h"
#include "engine/world3d/LineRenderer.h"

#include <cmath>

namespace lt {
namespace {

// World point on the z = 0 plane under a screen point.
bool screenToPlane(Engine& engine, Vec2 screen, Vec2& out) {
    SceneCamera* cam = SceneCamera::main(engine);
    if (!cam) return false;
    const Ray ray = cam->screenPointToRay(screen);
    if (std::abs(ray.direction.z) < 1e-6f) return false;
    // Solves origin.z + t * direction.z = 0: from z = -10 with direction.z = 1, t is 10.
    const float t = -ray.origin.z / ray.direction.z;
    const Vec3 p = ray.at(t);
    out = {p.x, p.y};
    return true;
}

} // namespace

void LineDrawer2D::describe(TypeBuilder<LineDrawer2D>& t) {
    t.field("width", &LineDrawer2D::width).field("color", &LineDrawer2D::color);
    t.field("minPointDistance", &LineDrawer2D::minPointDistance).field("maxPoints", &LineDrawer2D::maxPoints);
    t.field("minLength", &LineDrawer2D::minLength).field("density", &LineDrawer2D::density);
}

void LineDrawer2D::update() {
    const Input& in = engine().input();
    Vec2 world;
    if (in.getMouseButtonDown(0) && screenToPlane(engine(), in.mousePosition(), world)) begin(world);
    else if (drawing() && in.getMouseButton(0) && screenToPlane(engine(), in.mousePosition(), world)) extend(world);
    // Also ends the stroke when the button is simply no longer held, so a missed release event
    // cannot leave it open.
    if (drawing() && (in.getMouseButtonUp(0) || !in.getMouseButton(0))) {
        if (screenToPlane(engine(), in.mousePosition(), world)) extend(world);
        finish();
    }
}

void LineDrawer2D::begin(Vec2 world) {
    if (SceneObject* old = stroke_.get()) engine().destroy(old);
    points_.assign(1, world);
    SceneObject* o = engine().createObject("Stroke");
    auto* line = o->addComponent<LineRenderer>();
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = color;
    line->endCapVertices = 4;
    line->positions.assign(1, Vec3(world, 0));
    stroke_ = Handle<SceneObject>(o);
}

void LineDrawer2D::extend(Vec2 world) {
    SceneObject* o = stroke_.get();
    // The cap is at least 2, since a body needs two points; a full stroke stops growing but stays
    // open until release.
    if (!o || int(points_.size()) >= std::max(maxPoints, 2)) return;
    // Measured from the last kept point, so slow movement adds up: with 0.12, steps of 0.05 are
    // skipped at 0.05 and 0.10 and kept at 0.15.
    if (glm::distance(points_.back(), world) < minPointDistance) return;
    points_.push_back(world);
    if (auto* line = o->getComponent<LineRenderer>()) line->positions.push_back(Vec3(world, 0));
}

void LineDrawer2D::finish() {
    if (SceneObject* o = stroke_.get()) engine().destroy(o);
    stroke_ = {};
    if (SceneObject* body = makeBody(points_)) bodies_.emplace_back(body);
    points_.clear();
}

SceneObject* LineDrawer2D::makeBody(const std::vector<Vec2>& pts) {
    float length = 0;
    Vec2 centre(0);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i) length += glm::distance(pts[i - 1], pts[i]);
        centre += pts[i];
    }
    // Comes before the division, which an empty list would turn into 0 / 0.
    if (pts.size() < 2 || length < minLength) return nullptr;
    centre /= float(pts.size());
    SceneObject* o = engine().createObject("DrawnLine" + std::to_string(++made_));
    o->transform().setPosition(Vec3(centre, 0));
    auto* line = o->addComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = color;
    line->endCapVertices = 4;
    for (const Vec2& p : pts) line->positions.push_back(Vec3(p - centre, 0));
    // One convex quad per piece: a stroke may cross itself, which one outline polygon could not describe.
    const float h = width * 0.5f;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = pts[i] - centre, b = pts[i + 1] - centre;
        const Vec2 d = b - a;
        const float len = glm::length(d);
        // Coinciding points have no direction to normalise.
        if (len < 1e-4f) continue;
        // With width 0.15, a piece from (0, 0) to (1, 0) gives n = (0, 0.075) and along = (0.075,
        // 0), so the quad spans (-0.075, -0.075) to (1.075, 0.075), corners counter-clockwise.
        const Vec2 n = Vec2(-d.y, d.x) / len * h;
        const Vec2 along = d / len * h; // overlap the neighbours so the joints have no notches
        auto* c = o->addComponent<PolygonCollider2D>();
        c->setDensity(density);
        c->setPath({a - n - along, b - n + along, b + n + along, a + n - along});
    }
    auto* body = o->addComponent<Rigidbody2D>();
    body->setUseAutoMass(true);
    return o;
}

} // namespace lt
