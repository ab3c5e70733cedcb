#include "games/CutFruit/CutFruitMouseControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RaycastHit.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world3d/LineRenderer.h"
#include "engine/world3d/ParticleSystem.h"
#include "games/CutFruit/CutFruitObjectKill.h"
#include "games/common/GameRandom.h"

#include <glm/geometric.hpp>

namespace CutFruit {

namespace {
constexpr float kDepth = 10;       // the trail lies this far in front of the camera
constexpr float kMinStep = 0.1f;   // world units the pointer must move to add a trail point
constexpr float kRayLength = 100;
} // namespace

void CutFruitMouseControl::describe(lt::TypeBuilder<CutFruitMouseControl>& t) {
    t.field("trail", &CutFruitMouseControl::trail)
        .field("raycastCount", &CutFruitMouseControl::raycastCount)
        .field("splashTemplates", &CutFruitMouseControl::splashTemplates)
        .field("splashFlatTemplates", &CutFruitMouseControl::splashFlatTemplates);
}

lt::Vec3 CutFruitMouseControl::worldAtDepth(lt::Vec2 screen) const {
    const lt::SceneCamera* cam = lt::SceneCamera::main(engine());
    return cam ? cam->screenToWorldPoint({screen.x, screen.y, kDepth}) : lt::Vec3(screen, 0);
}

void CutFruitMouseControl::update() {
    const lt::Input& in = engine().input();
    fire_prev = fire;
    fire = in.getMouseButton(0);
    if (fire) screenInp = in.mousePosition();
    else
        for (const lt::Touch& t : in.touches())
            if (t.phase != lt::TouchPhase::Ended && t.phase != lt::TouchPhase::Canceled) {
                fire = true;
                screenInp = t.position;
                break;
            }
    fire_down = fire && !fire_prev;
    fire_up = !fire && fire_prev;
    Control();
    if (lt::LineRenderer* line = trail.get()) {
        line->startColor = {1, 1, 0, std::max(0.f, trail_alpha)};
        line->endColor = {1, 0, 0, std::max(0.f, trail_alpha)};
    }
    if (trail_alpha > 0) trail_alpha -= engine().time().deltaTime;
}

void CutFruitMouseControl::Control() {
    const float dt = engine().time().deltaTime;
    if (fire_down) {
        // A press on a button or a panel belongs to the interface.
        lt::UiSystem* ui = engine().service<lt::UiSystem>();
        if (!(ui && ui->events().isPointerOverUI(screenInp))) {
            started = true;
            start = end = screenInp;
            linePart = 0;
            lineTimer = 0.25f;
            trail_alpha = 1;
            AddTrailPosition();
        }
    }
    if (fire && started) {
        start = screenInp;
        if (glm::distance(worldAtDepth(start), worldAtDepth(end)) > kMinStep) {
            ++linePart;
            lineTimer = 0.25f;
            AddTrailPosition();
        }
        trail_alpha = 0.75f;
        end = screenInp;
    }
    if (trail_alpha > 0.5f) cutAlongTrail();
    if (trail_alpha <= 0) linePart = 0;
    lineTimer -= dt;
    if (lineTimer <= 0) {
        // A pointer standing still: the trail shrinks onto it.
        ++linePart;
        AddTrailPosition();
        lineTimer = 0.01f;
    }
    if (fire_up) started = false;
    SendTrailPosition();
}

void CutFruitMouseControl::cutAlongTrail() {
    const lt::SceneCamera* cam = lt::SceneCamera::main(engine());
    lt::Physics3DWorld* world = engine().service<lt::Physics3DWorld>();
    if (!cam || !world || raycastCount <= 0) return;
    const std::uint32_t mask = engine().layers().mask({kCutLayer});
    // Every segment of the trail, the newest one included.
    for (int i = 0; i + 1 < kTrailPoints; ++i) {
        const lt::Vec3 a = cam->worldToScreenPoint(trailPositions[std::size_t(i)]);
        const lt::Vec3 b = cam->worldToScreenPoint(trailPositions[std::size_t(i + 1)]);
        for (int j = 0; j < raycastCount; ++j) {
            const float f = float(j) / float(raycastCount);
            const lt::Ray ray = cam->screenPointToRay({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
            for (const lt::RaycastHit& hit : world->raycastAll(ray.origin, ray.direction, kRayLength, mask))
                BlowObject(hit);
        }
    }
}

void CutFruitMouseControl::AddTrailPosition() {
    const lt::Vec3 w = worldAtDepth(start);
    if (linePart < kTrailPoints) {
        for (int i = std::max(linePart, 0); i < kTrailPoints; ++i) trailPositions[std::size_t(i)] = w;
        return;
    }
    for (int i = 1; i < kTrailPoints; ++i) trailPositions[std::size_t(i - 1)] = trailPositions[std::size_t(i)];
    trailPositions[kTrailPoints - 1] = w;
}

void CutFruitMouseControl::SendTrailPosition() {
    if (lt::LineRenderer* line = trail.get()) line->setPositions({trailPositions.begin(), trailPositions.end()});
}

void CutFruitMouseControl::BlowObject(const lt::RaycastHit& hit) {
    const lt::Collider* c = hit.collider.get();
    if (!c) return;
    lt::SceneObject& o = c->attachedRigidbody() ? c->attachedRigidbody()->object() : c->object();
    if (o.tag() == "Respawn") return; // already cut (possibly by another ray of this frame)
    ++cuts_;
    if (auto* kill = o.getComponent<CutFruitObjectKill>()) kill->OnKill();
    const bool wholeFruit = o.tag() == "Player";
    o.setTag("Respawn");
    if (wholeFruit && !splashTemplates.empty()) {
        const std::size_t a = std::size_t(GameRandom::Range(0, int(splashTemplates.size())));
        placeSplash(splashTemplates[a], {hit.point.x, hit.point.y, 4});
        if (a < splashFlatTemplates.size()) placeSplash(splashFlatTemplates[a], {hit.point.x, hit.point.y, 8});
    }
    // Last: outside a frame the engine destroys at once.
    engine().destroy(&o);
}

void CutFruitMouseControl::placeSplash(const lt::Handle<lt::SceneObject>& tmpl, lt::Vec3 at) {
    const lt::SceneObject* t = tmpl.get();
    if (!t) return;
    lt::SceneObject* s = engine().instantiate(*t);
    s->transform().setPosition(at);
    s->transform().setRotation(lt::Quat(1, 0, 0, 0));
    s->setActive(true);
    const auto* ps = s->getComponent<lt::ParticleSystem>();
    engine().destroy(s, (ps ? ps->time() : 0.f) + 0.5f);
}

} // namespace CutFruit
