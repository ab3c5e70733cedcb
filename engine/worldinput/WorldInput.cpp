/*
 * Finds the world objects under a screen point and reports them to the interface event system as
 * pointer hits. raycast() visits the cameras from the top one down, and castCamera() gathers 2D
 * colliders, optional sprites and 3D colliders into one list, sorts it and appends it to the
 * shared result. An object already in that result is passed over, so one seen by two cameras keeps
 * the hit of the upper camera. screenPointOf() goes the other way, from an object to a point on
 * screen.
 */
#include "engine/worldinput/WorldInput.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

struct Candidate {
    RaycastResult hit;
    int order = 0; // found order, for a stable tie-break
};

// An object whose sprite renderer is disabled sorts at 0 and 0, just like one that has none.
void sortingOf(SceneObject& o, int& layer, int& order) {
    layer = order = 0;
    if (auto* s = o.getComponent<SpriteRenderer>(); s && s->isActiveAndEnabled()) {
        layer = s->sortingLayer;
        order = s->sortingOrder;
    }
}

// Keeps objects with a working collider out of the sprite pass: a point that misses the collider
// must not hit the object through its larger picture. Disabled colliders do not count.
bool hasCollider(SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (c->alive() && c->isActiveAndEnabled() &&
            (dynamic_cast<Collider2D*>(c) || dynamic_cast<Collider*>(c)))
            return true;
    }
    return false;
}

} // namespace

WorldInput::WorldInput(Engine& engine) : engine_(engine) {}

WorldInput::~WorldInput() = default;

std::vector<SceneCamera*> WorldInput::camerasTopFirst() {
    std::vector<SceneCamera*> cams;
    if (auto* r = engine_.service<SceneRenderer>()) cams = r->cameras();
    else cams = engine_.findObjectsOfType<SceneCamera>();
    std::erase_if(cams, [](SceneCamera* c) { return !c->alive() || !c->isActiveAndEnabled() || c->targetTexture; });
    // Drawn last is on top: highest depth first, and among equal depths the later one.
    std::stable_sort(cams.begin(), cams.end(), [](const SceneCamera* a, const SceneCamera* b) { return a->depth < b->depth; });
    // Sorting upwards and then reversing puts the later of two equal cameras first: depths 0, 1, 1
    // come out as the second 1, the first 1, then 0. A stable downward sort would leave the
    // earlier one on top.
    std::reverse(cams.begin(), cams.end());
    return cams;
}

void WorldInput::castCamera(SceneCamera& cam, Vec2 screen, std::vector<RaycastResult>& out) {
    const PixelRect view = cam.pixelRect();
    if (screen.x < float(view.x) || screen.y < float(view.y) || screen.x > float(view.x + view.width) ||
        screen.y > float(view.y + view.height))
        return;
    // A layer must be in both masks; with no layer in common the physics queries are skipped.
    const std::uint32_t mask = std::uint32_t(cam.cullingMask) & eventMask;
    if (mask == 0) return;
    const Camera math = cam.math();
    const Vec3 camPos = math.position;
    const Vec3 fwd = glm::normalize(math.forward());
    const Ray ray = cam.screenPointToRay(screen);
    // Depth is measured along the camera's forward axis, not along the ray, so hits from all three
    // sources compare on one scale.
    auto depthOf = [&](Vec3 p) { return glm::dot(p - camPos, fwd); };

    std::vector<Candidate> found;
    auto add = [&](SceneObject& o, Vec3 point, Vec3 normal) {
        const float d = depthOf(point);
        // The 2D query knows nothing of the camera's depth range, so points behind the camera or
        // past its far plane are dropped here.
        if (d < 0 || d > cam.farClipPlane) return;
        for (auto& c : found)
            if (c.hit.object == &o) {
                // An object with several colliders stays one entry and takes the nearest point; at
                // equal depth the first one found stays.
                if (d < c.hit.distance) c.hit.distance = d, c.hit.worldPosition = point, c.hit.worldNormal = normal;
                return;
            }
        Candidate c;
        c.hit.object = &o;
        c.hit.screenPosition = screen;
        c.hit.worldPosition = point;
        c.hit.worldNormal = normal;
        c.hit.distance = d;
        sortingOf(o, c.hit.sortingLayer, c.hit.sortingOrder);
        c.order = int(found.size());
        found.push_back(c);
    };

    // 2D: the point where the ray meets the z = 0 plane (for an orthographic camera looking along z,
    // the same x, y at every depth).
    if (std::abs(ray.direction.z) > 1e-6f) {
        // Solves origin.z + t * direction.z = 0: from z = -10 with direction z = 1, t is 10. The
        // test above rules out a ray parallel to the plane, for this division and for the one in
        // the sprite pass.
        const float t = -ray.origin.z / ray.direction.z;
        const Vec3 onPlane = ray.at(t);
        if (auto* world2d = engine_.service<Physics2DWorld>()) {
            for (Collider2D* c : world2d->overlapPointAll({onPlane.x, onPlane.y}, mask)) {
                SceneObject& o = c->object();
                // The overlap is tested on one plane, but the object's own z goes into the hit so
                // that overlapping 2D objects rank by distance: seen from z = -10 along +z, an
                // object at z = 2 is 12 away.
                add(o, {onPlane.x, onPlane.y, o.transform().position().z}, Vec3{0});
            }
        }
        if (pickSprites) {
            for (SpriteRenderer* s : engine_.findObjectsOfType<SpriteRenderer>()) {
                SceneObject& o = s->object();
                if (!s->isActiveAndEnabled() || !s->sprite || !(mask & LayerTable::bit(o.layer())) || hasCollider(o))
                    continue;
                // The picture lies in its object's z plane.
                const float z = o.transform().position().z;
                // With a perspective camera the ray's x and y change with depth, so the z = 0
                // point cannot stand in for this plane.
                const Vec3 p = ray.at((z - ray.origin.z) / ray.direction.z);
                if (s->bounds().contains({p.x, p.y})) add(o, p, Vec3{0});
            }
        }
    }
    // 3D: a ray test from the camera out to its far plane.
    if (auto* world3d = engine_.service<Physics3DWorld>()) {
        for (const RaycastHit& h : world3d->raycastAll(ray.origin, ray.direction, cam.farClipPlane, mask))
            if (Collider* c = h.collider.get()) add(c->object(), h.point, h.normal);
    }

    // On a full tie the found order decides: 2D colliders, then sprites, then 3D colliders.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.hit.sortingLayer != b.hit.sortingLayer) return a.hit.sortingLayer > b.hit.sortingLayer;
        if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return a.order < b.order;
    });
    for (auto& c : found) {
        const bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastResult& r) { return r.object == c.hit.object; });
        if (!seen) out.push_back(c.hit);
    }
}

void WorldInput::raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    for (SceneCamera* cam : camerasTopFirst()) castCamera(*cam, screen, out);
}

std::vector<RaycastResult> WorldInput::raycastAll(Vec2 screen) {
    std::vector<RaycastResult> out;
    raycast(screen, out);
    return out;
}

SceneObject* WorldInput::objectAt(Vec2 screen) {
    auto hits = raycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object;
}

std::optional<Vec2> WorldInput::screenPointOf(SceneObject& object) {
    Vec3 centre = object.transform().position();
    // A 2D collider takes precedence over a 3D one. The centre goes through the object's
    // transform, so its rotation and scale move the point too.
    if (auto* c = object.getComponent<Collider2D>())
        centre = object.transform().transformPoint(Vec3{c->offset(), 0});
    else if (auto* c3 = object.getComponent<Collider>())
        centre = object.transform().transformPoint(c3->center());
    // The first camera that passes every test wins, in the same top-first order that raycast()
    // uses.
    for (SceneCamera* cam : camerasTopFirst()) {
        if (!cam->seesLayer(object.layer())) continue;
        const Vec3 s = cam->worldToScreenPoint(centre);
        if (s.z < 0) continue; // behind the camera
        const PixelRect view = cam->pixelRect();
        if (s.x < float(view.x) || s.y < float(view.y) || s.x > float(view.x + view.width) || s.y > float(view.y + view.height))
            continue;
        return Vec2{s.x, s.y};
    }
    return std::nullopt;
}

WorldInput& installWorldInput(Engine& engine) {
    // Returning early keeps a second call from adding another raycaster and another shutdown hook.
    if (auto* w = engine.service<WorldInput>()) return *w;
    EventSystem& events = installUi(engine);
    auto& input = engine.ownService(std::make_shared<WorldInput>(engine));
    events.addRaycaster(&input);
    // Services die in no set order after shutdown: leave the event system before either goes.
    engine.onPhase(Phase::Shutdown, 0, [&events, &input](Engine&) { events.removeRaycaster(&input); });
    return input;
}

} // namespace lt
